// The interactive page's writer: the template filled once per placeholder,
// list texts as data only (nothing that could end the data script), the
// teacher's character references decoded, and the multiple-choice quiz of
// the page written in the same run.
#include "interactive/PlayPage.h"
#include "base/TextFile.h"
#include "core/PageSampleCases.h"
#include "interactive/PageJson.h"
#include "pages/HtmlText.h"
#include "pages/WritePages.h"
#include "text/CharacterReferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <algorithm>
#include <set>

namespace lq {
namespace {

namespace fs = std::filesystem;

// Checks the page writer by calling it directly. WriteCase() sets up a sample activity, writes its
// ordinary pages with the same random source and keeps the state, lists and draws;
// FillPlayTemplate() or PlayPageData() then gets those three, and the tests compare the result
// with the lists and the written page. Other tests use hand-made texts that try to break out of
// the data script, and pictures inside and outside the folder. Between() and ParseData() take the
// data back out of a filled page, so they depend on the data script's opening tag staying as it
// is.
const char* const kPlaceholders[] = {"@TITLE@", "@LANG@", "/*@STYLE@*/", "@DATA@", "/*@SCRIPT@*/"};

// A skeleton of our own, each placeholder once, as the real one has them.
const PlayTemplate kSkeleton{
    "<!DOCTYPE html><html lang=\"@LANG@\"><head><meta charset=\"utf-8\"><title>@TITLE@</title>"
    "<style>/*@STYLE@*/</style></head><body><main id=\"lq-app\"></main>"
    "<script type=\"application/json\" id=\"lq-data\">@DATA@</script>"
    "<script>/*@SCRIPT@*/</script></body></html>",
    "main{}", "/* scripts */"};

// Takes the first opening mark and the first closing mark after it. A missing mark and an empty
// middle both give an empty string, so callers that need to know the text was there must check its
// content too.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t start = text.find(open);
    if (start == std::string::npos)
        return {};
    const std::size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? std::string()
                                    : text.substr(start + open.size(), end - start - open.size());
}

// Reports bad JSON but goes on, returning an empty object. A page without the data script gives an
// empty text, which is no valid JSON and so is reported here as well.
QJsonObject ParseData(const std::string& page) {
    const std::string data =
        Between(page, "<script type=\"application/json\" id=\"lq-data\">", "</script>");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(data), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << data;
    return doc.object();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Written {
    std::unique_ptr<ActivityState> state = std::make_unique<ActivityState>();
    HandOverLists lists;
    PageDraws draws;
    std::string mainPage;
};

Written WriteCase(const samples::PageCase& pc, const fs::path& folder) {
    Written w;
    // One random source serves both the set-up and the writing, in this order; the seed then fixes
    // the whole case.
    Random random(pc.Seed);
    pc.Setup(*w.state, w.lists, random);
    EXPECT_TRUE(WritePages(*w.state, w.lists, random, folder, &w.draws).ok());
    // Read at once, since the next case writes its temp.htm into the same folder.
    w.mainPage = ReadAll(folder / "temp.htm");
    return w;
}

std::vector<samples::PageCase> AllCases() {
    auto cases = samples::PageCases();
    for (auto* more : {&samples::AccentCases, &samples::HostileCases})
        for (auto& c : more())
            cases.push_back(std::move(c));
    return cases;
}

TEST(PlayPage, EveryCaseFillsEachPlaceholderAndKeepsTheDataInsideItsScript) {
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    for (const auto& pc : AllCases()) {
        SCOPED_TRACE(pc.Name);
        Written w = WriteCase(pc, folder);
        for (const PlayTemplate& page : {kSkeleton, LoadPlayTemplate(w.state->ActivityKind)}) {
            // The template is compiled in only when its files are there; the
            // program's pages cannot do without it.
            ASSERT_FALSE(page.Html.empty()) << "no template compiled in";
            ASSERT_FALSE(page.Style.empty());
            const std::string text = FillPlayTemplate(page, *w.state, w.lists, w.draws, folder);
            for (const char* placeholder : kPlaceholders)
                EXPECT_EQ(text.find(placeholder), std::string::npos) << placeholder;
            // Exactly one data script, and nothing in it a browser would take
            // for markup or a line end.
            const std::string data = Between(text, "id=\"lq-data\">", "</script>");
            EXPECT_EQ(data.find_first_of("<>&"), std::string::npos);
            // These three bytes are U+2028 in UTF-8, and the next line looks for U+2029; JSON
            // allows both raw, but older JavaScript takes them for line ends.
            EXPECT_EQ(data.find("\xE2\x80\xA8"), std::string::npos);
            EXPECT_EQ(data.find("\xE2\x80\xA9"), std::string::npos);
            const QJsonObject json = ParseData(text);
            EXPECT_EQ(json.value("title").toString(), DecodedText(w.state->HeadingText));
            // The heading is decoded first and then encoded for HTML, so a reference the teacher
            // typed is not encoded twice.
            EXPECT_EQ(Between(text, "<title>", "</title>"),
                      HtmlDecodedText(DecodedText(w.state->HeadingText).toStdString()));
        }
    }
}

TEST(PlayPage, TheScriptsMayNameAPlaceholderWithoutItBeingFilled) {
    ActivityState state;
    state.ActivityKind = kStudyGuide;
    state.HeadingText = "Head";
    PlayTemplate page = kSkeleton;
    // A fill that searched the already filled text again would put the data and title into this
    // script comment.
    page.Script = "/* scripts @DATA@ @TITLE@ */";
    const std::string text = FillPlayTemplate(page, state, {}, {}, {});
    EXPECT_NE(text.find("<script>/* scripts @DATA@ @TITLE@ */</script>"), std::string::npos);
    EXPECT_NE(text.find("<title>Head</title>"), std::string::npos);
    EXPECT_NE(text.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(text.find("<style>main{}</style>"), std::string::npos);
}

TEST(PlayPage, HostileTextsStayDataAndReferencesAreDecoded) {
    auto state = std::make_unique<ActivityState>();
    state->ActivityKind = kStudyGuide;
    // The heading tries to leave the title element, and it ends with a reference encoded twice,
    // which may be decoded only once.
    state->HeadingText = "</title><script>x()</script> &amp;lt;b&gt;";
    HandOverLists lists;
    lists.WBank1 = {"</script><script>window.pwned=1</script>", "<!--", "caf&eacute;",
                    "Tom & Jerry"};
    // Decimal 8232 and hex 2029 are the line and paragraph separators. In the fourth text 0, D800
    // (a surrogate) and 1114112 (hex 110000, one past the last code point) give no usable
    // character, so they must stay as typed, like the unknown names in the third and fourth.
    lists.WBank2 = {"line&#8232;break&#x2029;", "&#233;l&#xE8;ve", "na\xEFve &amp; &nosuch;",
                    "&#0; &#xD800; &#1114112; AT&T;"};
    const std::string text = FillPlayTemplate(kSkeleton, *state, lists, {}, {});
    const std::string data = Between(text, "id=\"lq-data\">", "</script>");
    EXPECT_EQ(data.find_first_of("<>&"), std::string::npos) << data;
    EXPECT_NE(data.find("\\u003c/script\\u003e"), std::string::npos);
    EXPECT_NE(data.find("\\u003c!--"), std::string::npos);
    EXPECT_NE(data.find("line\\u2028break\\u2029"), std::string::npos);
    // The twice-encoded less-than sign decodes to its single reference, whose ampersand is then
    // encoded for HTML, so the reader sees the reference and not a tag.
    EXPECT_EQ(Between(text, "<title>", "</title>"),
              "&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt; &amp;lt;b&gt;");

    // Parsing removes the JSON escapes, so from here the texts are those a reader sees. Card i
    // pairs WBank1[i] as the word with WBank2[i] as the meaning.
    const QJsonArray cards = ParseData(text).value("cards").toArray();
    ASSERT_EQ(cards.size(), 4);
    const auto card = [&](int i, const char* field) {
        return cards[i].toObject().value(field).toString();
    };
    EXPECT_EQ(card(0, "word"), "</script><script>window.pwned=1</script>");
    EXPECT_EQ(card(2, "word"), QString::fromUtf8("café"));
    EXPECT_EQ(card(3, "word"), "Tom & Jerry");
    EXPECT_EQ(card(0, "meaning"), QString::fromUtf8("line\u2028break\u2029"));
    EXPECT_EQ(card(1, "meaning"), QString::fromUtf8("élève"));
    EXPECT_EQ(card(2, "meaning"), QString::fromUtf8("naïve & &nosuch;"));
    EXPECT_EQ(card(3, "meaning"), "&#0; &#xD800; &#1114112; AT&T;");
}

TEST(PlayPage, TheQuizHasTheChoicesOfThePageWrittenInTheSameRun) {
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    // Counted so that the test cannot pass by skipping every case; at least four must be quizzes.
    int quizzes = 0;
    for (const auto& pc : AllCases()) {
        Written w = WriteCase(pc, folder);
        if (w.state->ActivityKind != kMultipleChoice)
            continue;
        SCOPED_TRACE(pc.Name);
        ++quizzes;
        const QJsonArray questions =
            PlayPageData(*w.state, w.lists, w.draws).value("questions").toArray();
        ASSERT_EQ(static_cast<std::size_t>(questions.size()), w.lists.WBank1.size());
        ASSERT_EQ(w.draws.Choices.size(), w.lists.WBank1.size());
        // Carried over all choices and questions of a case, so each hit must come at or after the
        // one before. The letters differ from one choice to the next, so the same hit is not found
        // twice.
        std::size_t from = 0;
        for (qsizetype q = 0; q < questions.size(); ++q) {
            const QJsonObject question = questions[q].toObject();
            const auto& drawn = w.draws.Choices[static_cast<std::size_t>(q)];
            EXPECT_EQ(question.value("prompt").toString(),
                      DecodedText(w.lists.WBank1[static_cast<std::size_t>(q)]));
            const QJsonArray choices = question.value("choices").toArray();
            ASSERT_EQ(choices.size(), 4);
            static const char* const kLetters[] = {"A", "B", "C", "D"};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(choices[i].toString(), DecodedText(drawn[static_cast<std::size_t>(i)]));
                // In the page, in this order.
                const std::string shown = std::string("> ") + kLetters[i] + ")  &nbsp;" +
                                          HtmlText(drawn[static_cast<std::size_t>(i)]) + "<br>";
                from = w.mainPage.find(shown, from);
                ASSERT_NE(from, std::string::npos) << shown;
            }
            // An index from 0, so 2 stands for the letter C. A missing field also reads as 0,
            // which is why the chosen text is compared too: it must be the WBank2 entry of the
            // same question.
            const int answer = question.value("answer").toInt();
            EXPECT_EQ(w.lists.AnswerList[static_cast<std::size_t>(q)],
                      std::string(1, static_cast<char>('A' + answer)));
            EXPECT_EQ(choices[answer].toString(),
                      DecodedText(w.lists.WBank2[static_cast<std::size_t>(q)]));
        }
    }
    EXPECT_GE(quizzes, 4);
}

// The list the accent cases are made from, as the student should read it:
// word as in the grid (capitals), word, meaning.
struct ListPair {
    QString grid, word, meaning;
};
std::vector<ListPair> FrenchList() {
    static const char* const kPairs[][2] = {
        {"élève", "un élève de l'école"},  {"garçon", "un jeune garçon"},
        {"forêt", "une forêt de chênes"},  {"château", "un château fort"},
        {"fenêtre", "la fenêtre ouverte"}, {"Noël", "le jour de Noël"},
        {"hôpital", "un hôpital"},         {"crème", "la crème fraîche"},
    };
    std::vector<ListPair> pairs;
    // Upper case is taken from the QString, since the single bytes of an accented UTF-8 letter
    // have no case of their own.
    for (const auto& [word, meaning] : kPairs)
        pairs.push_back({QString::fromUtf8(word).toUpper(), QString::fromUtf8(word),
                         QString::fromUtf8(meaning)});
    return pairs;
}

// The pointer leads into the given list, so it is good only while that vector stays alive and
// unchanged. No match gives null.
const ListPair* Find(const std::vector<ListPair>& list, const QString& grid) {
    for (const ListPair& pair : list)
        if (pair.grid == grid)
            return &pair;
    return nullptr;
}

TEST(PlayPage, PuzzleAnswersSitInTheGridWhereTheDataSaysTheyStart) {
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    for (const auto& pc : samples::AccentCases()) {
        Written w = WriteCase(pc, folder);
        SCOPED_TRACE(pc.Name);
        const QJsonObject data = PlayPageData(*w.state, w.lists, w.draws);
        const QJsonArray grid = data.value("grid").toArray();
        const std::vector<ListPair> list = FrenchList();
        // Each grid word goes in once; insert() reporting false exposes a word placed twice.
        std::set<QString> found;
        if (w.state->ActivityKind == kWordSearch) {
            const QJsonArray words = data.value("words").toArray();
            ASSERT_EQ(words.size(), 8);
            for (const auto& entry : words) {
                const QJsonObject word = entry.toObject();
                QString spelled;
                // Each cell is a pair, row first and then column, so the word is read from the
                // grid in the order the data lists, in whatever direction it runs.
                for (const auto& cell : word.value("cells").toArray())
                    spelled += grid[cell.toArray()[0].toInt()]
                                   .toArray()[cell.toArray()[1].toInt()]
                                   .toString();
                EXPECT_EQ(spelled, word.value("word").toString());
                // A word of the list, each once, with its own word or meaning
                // in the bank.
                const ListPair* pair = Find(list, spelled);
                ASSERT_NE(pair, nullptr) << spelled.toStdString() << " is no word of the list";
                EXPECT_TRUE(found.insert(spelled).second) << spelled.toStdString();
                // Bank kind 2 shows meanings, and any other kind shows the words, so for CHÂTEAU
                // the bank must hold un château fort or château.
                EXPECT_EQ(word.value("bank").toString().toStdString(),
                          (w.state->WordBankKind == 2 ? pair->meaning : pair->word).toStdString());
            }
        } else if (w.state->ActivityKind == kCrossword) {
            int answers = 0;
            for (const char* direction : {"across", "down"}) {
                for (const auto& entry : data.value(direction).toArray()) {
                    const QJsonObject clue = entry.toObject();
                    const int row = clue.value("row").toInt(), col = clue.value("col").toInt();
                    // The cell where an answer starts must carry the number its clue has. Rows and
                    // columns count from 0.
                    EXPECT_EQ(grid[row].toArray()[col].toObject().value("number").toInt(),
                              clue.value("number").toInt());
                    const QString answer = clue.value("answer").toString();
                    for (int k = 0; k < answer.size(); ++k) {
                        // Down moves the row and across the column: for a down answer from row 2,
                        // column 5, the letter at k = 3 sits in row 5, column 5.
                        const int r = row + (direction[0] == 'd' ? k : 0);
                        const int c = col + (direction[0] == 'a' ? k : 0);
                        EXPECT_EQ(grid[r].toArray()[c].toObject().value("letter").toString(),
                                  answer.mid(k, 1));
                    }
                    // A word of the list, each once, clued by its own meaning.
                    const ListPair* pair = Find(list, answer);
                    ASSERT_NE(pair, nullptr) << answer.toStdString() << " is no word of the list";
                    EXPECT_TRUE(found.insert(answer).second) << answer.toStdString();
                    EXPECT_EQ(clue.value("clue").toString().toStdString(),
                              pair->meaning.toStdString());
                    ++answers;
                }
            }
            // Not all eight list words have to be placed, but at least four do, so an empty puzzle
            // cannot pass.
            EXPECT_GE(answers, 4);
            // The page builds its bar of special letters from the answers:
            // the list's capital accented letters are there as themselves.
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const QString& a) {
                // ÉLÈVE is the one grid word with É, so it has to be among those placed.
                return a.contains(QString::fromUtf8("É"));
            }));
        }
    }
}

// The pictures go into the page as data: addresses of their bytes as they
// are; only bare names of files in the pictures folder are read.
TEST(PlayPage, PicturesGoInsideThePageAsTheyAre) {
    QTemporaryDir outer;
    const fs::path root(outer.path().toStdString());
    // The pictures folder lies one level down, so secret.gif beside it is a real file that
    // ../secret.gif would reach.
    const fs::path folder = root / "pages";
    fs::create_directories(folder / "sub");
    // The length is given because the bytes contain zeros; without it the string would end after 7
    // of the 13.
    const std::string owl("GIF89a\x01\x00\x01\x00\x00\xff\x00", 13);
    std::ofstream(folder / "owl.gif", std::ios::binary) << owl;
    std::ofstream(folder / "my back #1.jpg", std::ios::binary) << "jpeg bytes";
    std::ofstream(folder / "sub" / "back.jpg", std::ios::binary) << "sub back";
    std::ofstream(root / "secret.gif", std::ios::binary) << "secret";
    const QString owlAddress =
        "data:image/gif;base64," + QString::fromLatin1(QByteArray::fromStdString(owl).toBase64());
    const QString backAddress =
        "data:image/jpeg;base64," + QString::fromLatin1(QByteArray("jpeg bytes").toBase64());
    const struct {
        const char* what;
        QString clipArt, picture;     // as the data names them
        // Empty where the picture must be left out; toString() gives the same for a missing field.
        QString clipArtIn, pictureIn; // as the page holds them
        fs::path folder;
    } cases[] = {
        {"both pictures", "owl.gif", "my back #1.jpg", owlAddress, backAddress, folder},
        {"none", "", "", "", "", folder},
        {"a missing picture is left out", "gone.gif", "my back #1.jpg", "", backAddress, folder},
        {"one picture twice", "owl.gif", "owl.gif", owlAddress, owlAddress, folder},
        {"nothing from outside the folder", "../secret.gif", "sub/back.jpg", "", "", folder},
        {"not the folder itself", ".", "..", "", "", folder},
        {"no folder, no pictures", "owl.gif", "my back #1.jpg", "", "", fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject data{
            {"title", "T"},
            {"clipArt", c.clipArt},
            {"background", QJsonObject{{"color", "#ffffff"}, {"picture", c.picture}}}};
        const QJsonObject inside = WithPicturesInside(data, c.folder);
        EXPECT_EQ(inside.value("clipArt").toString(), c.clipArtIn);
        EXPECT_EQ(inside.value("background").toObject().value("picture").toString(), c.pictureIn);
        EXPECT_EQ(inside.value("background").toObject().value("color").toString(), "#ffffff");
        EXPECT_EQ(inside.value("title").toString(), "T");
    }
}

} // namespace
} // namespace lq
