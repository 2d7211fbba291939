/*
 * Turns an activity into one self-contained web page that can be played in a browser. The
 * activity's look and its words, grid or questions are gathered into a JSON object, and pictures
 * named in it are then replaced by their contents as data: addresses. That JSON goes into a
 * template, together with the style sheet and the scripts for the kind of activity. Stored texts
 * are decoded on the way in, so the JSON holds plain characters and not HTML references.
 * WritePlayPage runs the whole path and writes the result.
 */
#include "interactive/PlayPage.h"

#include "base/TextFile.h"
#include "format/FormatTags.h"
#include "interactive/PageJson.h"
#include "pages/HtmlText.h"
#include "pages/WritePages.h"
#include "puzzles/Cp1252Case.h"
#include "puzzles/PuzzleGrids.h"
#include "text/CharacterReferences.h"
#include "text/Cp1252Text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMimeDatabase>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace lq {

namespace {

// A template file compiled into the program; "" when it is not there.
std::string Resource(const char* name) {
    QFile file(QStringLiteral(":/interactive/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The quoted value after `attribute` (which ends with the opening quote) in
// one of the stored HTML fragments.
QString QuotedValue(const std::string& tag, const std::string& attribute) {
    // For a fragment holding face="Arial" and the attribute text face=" the search ends just after
    // the opening quote, and the value runs to the next quote: Arial. A missing attribute or
    // closing quote gives an empty string.
    const std::size_t at = tag.find(attribute);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + attribute.size();
    const std::size_t end = tag.find('"', start);
    return end == std::string::npos ? QString() : DecodedText(tag.substr(start, end - start));
}

// Lets lists of unequal length be read side by side: an index past the end gives "". The empty
// string is static so that the returned reference stays valid.
const std::string& Item(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// A stored count drives loops over the state's word tables, so it is held within 0 to kMaxWords
// first; -3, for example, becomes 0 and the loop does not run.
int UsableCount(int count) {
    return std::clamp(count, 0, kMaxWords);
}

// The web pages' quiz directions end with how to print or send the quiz;
// this page has neither, it marks itself.
std::string PlayDirections(const ActivityState& state) {
    switch (state.ActivityKind) {
    case kFillInQuiz:
        return "Directions: In each box below, type in the word that matches the definition "
               "beside it, then choose Check.";
    case kMultipleChoice:
        return "Directions: For each question, choose the best answer, then choose Check.";
    // The directions of the other kinds suit this page too and are taken over unchanged.
    default:
        return PageDirections(state);
    }
}

// Reads the look back out of the stored tags and attributes, which are what the web pages carry,
// and not from the dialog's separate fields. Bold, for example, is true when the strong tag is
// among the heading's style tags.
void AddLook(const ActivityState& state, QJsonObject& data) {
    data.insert("title", DecodedText(state.HeadingText));
    data.insert("heading",
                QJsonObject{
                    {"bold", state.HeadingStyleTags.find("<strong>") != std::string::npos},
                    {"italic", state.HeadingStyleTags.find("<em>") != std::string::npos},
                    {"underline", state.HeadingStyleTags.find("<u>") != std::string::npos},
                    {"font", QuotedValue(state.HeadingFontAttr, "face=\"")},
                    {"color", QuotedValue(state.HeadingColorAttr, "color=\"")},
                });
    // At this stage the clip art and the background picture are file names; WithPicturesInside
    // later puts the contents in their place under the same keys.
    data.insert("clipArt", FromCp1252(ClipArtNamedIn(state.ClipArtTag)));
    data.insert("background", QJsonObject{
                                  {"color", QuotedValue(state.BodyTag, "bgcolor=\"")},
                                  {"picture", FromCp1252(BackgroundNamedIn(state.BodyTag))},
                              });
    data.insert("directions", DecodedText(PlayDirections(state)));
}

// A crossword square's letter as a capital, one character as on the grid.
QString CrossLetter(const std::string& cell) {
    // One byte is one character in Windows-1252, so the first byte of the square is its whole
    // letter.
    return cell.empty()
               ? QString()
               : FromCp1252(std::string(
                     1, static_cast<char>(Cp1252UpperByte(static_cast<unsigned char>(cell[0])))));
}

// Writes the letter grid, then for each hidden word its squares and the text for the word bank.
// The answer is read from the grid along those squares, so it matches the letters the player sees.
void AddWordSearch(const ActivityState& state, const HandOverLists& lists, QJsonObject& data) {
    std::vector<std::string> letters;
    QJsonArray grid;
    for (const auto& line : lists.PuzzleList) {
        // The rows are kept in `letters` as well, because gridLetter reads the words from them
        // below.
        letters.push_back(SearchRowLetters(line));
        QJsonArray row;
        for (const char letter : letters.back())
            row.append(FromCp1252(std::string(1, letter)));
        grid.append(row);
    }
    // Squares outside the grid give an empty string. A negative row or column becomes a huge
    // unsigned number and fails the same size test, so it needs no test of its own.
    const auto gridLetter = [&](int row, int col) {
        const std::string& line = Item(letters, static_cast<std::size_t>(row));
        const auto at = static_cast<std::size_t>(col);
        return at < line.size() ? FromCp1252(std::string(1, line[at])) : QString();
    };
    data.insert("grid", grid);
    const bool meanings = state.WordBankKind == 2;
    data.insert("bankKind", meanings ? "meanings" : "words");
    QJsonArray words;
    // Takes the smaller of the two counts: with 12 words marked but 10 places handed over, 10
    // words are written.
    const int count =
        std::min<int>(UsableCount(state.MarkedCount), static_cast<int>(lists.WordPlaces.size()));
    for (int i = 0; i < count; ++i) {
        const WordPlace& place = lists.WordPlaces[static_cast<std::size_t>(i)];
        QString word;
        QJsonArray cells;
        // Steps from the first square in the word's direction. Row 2, column 3, both steps 1 and
        // length 3 give (2, 3), (3, 4) and (4, 5).
        for (int k = 0; k < place.Length; ++k) {
            const int row = place.Row + k * place.RowStep;
            const int col = place.Col + k * place.ColStep;
            word += gridLetter(row, col);
            cells.append(QJsonArray{row, col});
        }
        // WordPlaces counts from 0 but Words and Definitions count from 1, so place 0 goes with
        // word 1.
        words.append(QJsonObject{
            {"word", word},
            {"bank", DecodedText(meanings ? state.Definitions[i + 1] : state.Words[i + 1])},
            {"cells", cells},
        });
    }
    data.insert("words", words);
}

// Builds the trimmed grid and the two clue lists. A word's start is found through its clue number:
// the numbered squares are mapped first, then each word record looks up its own number.
void AddCrossword(const ActivityState& state, QJsonObject& data) {
    // Only the rows and columns that hold letters: a 25 by 25 grid of mostly
    // empty squares would not fit a phone.
    const CrossExtent extent = CrosswordExtent(state);
    const int top = extent.Top, left = extent.Left;
    // emplace keeps the first square found for a number, so if one occurred twice, the upper
    // square, or the left one in the same row, would count.
    std::map<int, std::pair<int, int>> starts; // clue number -> (row, column)
    for (int r = 1; r <= kCrossSize; ++r)
        for (int c = 1; c <= kCrossSize; ++c)
            if (!state.CrossLetters[r][c].empty() && state.CrossNumbers[r][c] > 0)
                starts.emplace(state.CrossNumbers[r][c], std::make_pair(r, c));
    QJsonArray grid;
    // An empty square becomes null, which the page can tell apart from a letter square. Rows and
    // columns in the result count from 0 at the top left of the used part.
    for (int r = top; r < top + extent.Rows; ++r) {
        QJsonArray row;
        for (int c = left; c < left + extent.Columns; ++c) {
            const std::string& letter = state.CrossLetters[r][c];
            if (letter.empty())
                row.append(QJsonValue::Null);
            else
                row.append(QJsonObject{{"letter", CrossLetter(letter)},
                                       {"number", state.CrossNumbers[r][c]}});
        }
        grid.append(row);
    }
    data.insert("grid", grid);

    struct Entry {
        int number;
        QJsonObject json;
    };
    std::vector<Entry> across, down;
    const int m = UsableCount(state.MarkedCount);
    for (int p = 1; p <= m; ++p) {
        const WordRecord& rec = state.WordRecords[p];
        // A record without a positive number, or whose number stands on no lettered square, has no
        // place on the grid and is left out.
        const auto start = starts.find(rec.NumberKey);
        if (rec.NumberKey <= 0 || start == starts.end())
            continue;
        // Record p does not belong to word p: PlacementOrder tells which word it is. If
        // PlacementOrder[1] is 4, record 1 takes its text and clue from entry 4.
        const int wordIndex = std::clamp<int>(state.PlacementOrder[p], 0, kMaxWords);
        const bool isDown = rec.Direction == kDownWord;
        // The pair is copied, so walking along the word below does not move the start kept in the
        // map, which an across and a down word may share.
        auto [r, c] = start->second;
        // The start is kept apart from the moving r and c and is shifted to the trimmed grid: a
        // word starting at (8, 5) with top 6 and left 5 is written as row 2, column 0.
        const int startRow = r, startCol = c;
        QString answer;
        // Walks at most the word's length and takes the letters from the grid. The bounds are
        // tested before the square is read, and an empty square ends the answer early.
        for (std::size_t k = 0; k < state.Words[wordIndex].size(); ++k) {
            if (r > kCrossSize || c > kCrossSize || state.CrossLetters[r][c].empty())
                break;
            answer += CrossLetter(state.CrossLetters[r][c]);
            (isDown ? r : c) += 1;
        }
        (isDown ? down : across)
            .push_back(
                {rec.NumberKey, QJsonObject{{"number", rec.NumberKey},
                                            {"clue", DecodedText(state.Definitions[wordIndex])},
                                            {"answer", answer},
                                            {"row", startRow - top},
                                            {"col", startCol - left}}});
    }
    // The records come in placement order, but clues are listed by number. Entries with equal
    // numbers keep their placement order.
    const auto toArray = [](std::vector<Entry>& entries) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.number < b.number; });
        QJsonArray out;
        for (auto& e : entries)
            out.append(e.json);
        return out;
    };
    data.insert("across", toArray(across));
    data.insert("down", toArray(down));
}

// Handles the kinds without a grid. The lists run in parallel and WBank1 sets the number of
// entries; a shorter partner supplies empty texts. The key differs by kind: "items", "cards" or
// "questions". A kind not listed here adds nothing.
void AddLists(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
              QJsonObject& data) {
    QJsonArray items;
    switch (state.ActivityKind) {
    case kScramble:
        // The key "clue" is always present, and is empty when definitions are not to be given.
        for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
            items.append(QJsonObject{
                {"scrambled", DecodedText(lists.WBank1[i])},
                {"answer", DecodedText(Item(lists.AnswerList, i))},
                {"clue",
                 state.GiveDefinition == -1 ? DecodedText(Item(lists.WBank2, i)) : QString()},
            });
        data.insert("items", items);
        break;
    case kStudyGuide:
        for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
            items.append(QJsonObject{{"word", DecodedText(lists.WBank1[i])},
                                     {"meaning", DecodedText(Item(lists.WBank2, i))}});
        data.insert("cards", items);
        break;
    case kFillInQuiz:
        for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
            items.append(QJsonObject{{"prompt", DecodedText(lists.WBank1[i])},
                                     {"answer", DecodedText(Item(lists.AnswerList, i))}});
        data.insert("items", items);
        break;
    case kMultipleChoice:
        for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
            QJsonArray choices;
            // A question with no drawn choices gets an empty array, so the questions after it keep
            // their positions.
            if (i < draws.Choices.size())
                for (const auto& choice : draws.Choices[i])
                    choices.append(DecodedText(choice));
            // The stored answer is a letter and the page wants a position in `choices`: "A" gives
            // 0 and "C" gives 2. Anything but a single capital from A to D gives 0.
            const std::string& letter = Item(lists.AnswerList, i);
            const int answer =
                letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'D' ? letter[0] - 'A' : 0;
            items.append(QJsonObject{{"prompt", DecodedText(lists.WBank1[i])},
                                     {"choices", choices},
                                     {"answer", answer}});
        }
        data.insert("questions", items);
        break;
    default:
        break;
    }
}

// Both this table and the one in ScriptName are indexed by the activity kind, so their orders have
// to stay the same.
const char* KindName(int kind) {
    static const char* const kNames[] = {"wordsearch", "crossword", "scramble",
                                         "studyguide", "fillin",    "multiplechoice"};
    return kind >= 0 && kind <= 5 ? kNames[kind] : "";
}

const char* ScriptName(int kind) {
    static const char* const kScripts[] = {"wordsearch.js", "crossword.js", "scramble.js",
                                           "studyguide.js", "fillin.js",    "multiplechoice.js"};
    return kind >= 0 && kind <= 5 ? kScripts[kind] : "";
}

// Replaces each placeholder once, in one pass over the template, so that
// nothing put in can itself be taken for a placeholder.
std::string Fill(const std::string& page,
                 const std::vector<std::pair<std::string, std::string>>& fills) {
    // Positions are found in the untouched template, at the first occurrence of each name. A
    // heading that contains the text @DATA@ therefore stays a heading. A name that is not in the
    // template is skipped.
    std::vector<std::pair<std::size_t, std::size_t>> spots; // (position, index in fills)
    for (std::size_t i = 0; i < fills.size(); ++i)
        if (const std::size_t at = page.find(fills[i].first); at != std::string::npos)
            spots.emplace_back(at, i);
    // The fills come in any order, but the copying below moves forward through the template, so
    // the spots are sorted by position.
    std::sort(spots.begin(), spots.end());
    std::string out;
    std::size_t from = 0;
    for (const auto& [at, i] : spots) {
        if (at < from)
            continue; // overlaps the one before: cannot happen with distinct names
        // Copies the template up to the placeholder, adds the fill and moves past the placeholder.
        // With "a@X@b" and the fill "1", the spot is 1 and `from` becomes 4, so the tail "b"
        // completes "a1b".
        out.append(page, from, at - from);
        out += fills[i].second;
        from = at + fills[i].first.size();
    }
    out.append(page, from, std::string::npos);
    return out;
}

// The picture `name` of `folder` as a data: address, its bytes as they are;
// "" when the name is not a bare file name there or the file cannot be read.
QString PictureAddress(const QString& name, const std::filesystem::path& folder) {
    // A separator or a dot name could lead out of the folder, so such names are turned down before
    // a path is made from them.
    if (folder.empty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    QFile file(QDir(QString::fromStdString(folder.string())).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The type is judged by the name and the contents together, since the browser gets no file
    // name with a data: address.
    const QString type = QMimeDatabase().mimeTypeForFileNameAndData(name, bytes).name();
    return QStringLiteral("data:") + type + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

} // namespace

// Works on its own copy of the object, so the caller's data keeps the file names. A picture that
// cannot be read ends as an empty string.
QJsonObject WithPicturesInside(QJsonObject data, const std::filesystem::path& picturesFolder) {
    data.insert("clipArt", PictureAddress(data.value("clipArt").toString(), picturesFolder));
    // toObject() gives a copy, so the changed background has to be inserted again to take effect.
    QJsonObject background = data.value("background").toObject();
    background.insert("picture",
                      PictureAddress(background.value("picture").toString(), picturesFolder));
    data.insert("background", background);
    return data;
}

// The result still names its pictures instead of containing them; FillPlayTemplate puts the
// contents in.
QJsonObject PlayPageData(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const PlayOptions& options) {
    QJsonObject data;
    data.insert("kind", KindName(state.ActivityKind));
    data.insert("timer", options.timer);
    AddLook(state, data);
    // The two grid kinds have their own builders, and AddLists sorts out the rest by kind.
    if (state.ActivityKind == kWordSearch)
        AddWordSearch(state, lists, data);
    else if (state.ActivityKind == kCrossword)
        AddCrossword(state, data);
    else
        AddLists(state, lists, draws, data);
    return data;
}

// The scripts are joined in the order in which they run: the shared ones, the one for the kind,
// then scorm.js. The line breaks between them keep a last line without one from running into the
// next file.
PlayTemplate LoadPlayTemplate(std::int16_t activityKind) {
    return {Resource("play.html"), Resource("play.css"),
            Resource("common.js") + "\n" + Resource("finish.js") + "\n" + Resource(ScriptName(activityKind)) + "\n" +
                Resource("scorm.js")};
}

std::string FillPlayTemplate(const PlayTemplate& page, const ActivityState& state,
                             const HandOverLists& lists, const PageDraws& draws,
                             const std::filesystem::path& picturesFolder,
                             const PlayOptions& options) {
    // The heading is decoded before it is written as HTML, so references already in the stored
    // text are not encoded a second time. The data goes through PageJson because it sits inside a
    // script element.
    return Fill(page.Html,
                {{"@TITLE@", HtmlDecodedText(DecodedText(state.HeadingText).toStdString())},
                 {"@LANG@", "en"},
                 {"/*@STYLE@*/", page.Style},
                 {"@DATA@",
                  PageJson(WithPicturesInside(PlayPageData(state, lists, draws, options), picturesFolder))},
                 {"/*@SCRIPT@*/", page.Script}});
}

// The whole page is put together in memory before the file is written, and the caller learns from
// the returned Status whether the writing worked.
Status WritePlayPage(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder,
                     const std::filesystem::path& file, const PlayOptions& options) {
    return WriteFileAtomic(file, FillPlayTemplate(LoadPlayTemplate(state.ActivityKind), state,
                                                  lists, draws, picturesFolder, options));
}

} // namespace lq
