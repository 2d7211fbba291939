// --make ... --pdf as a teacher runs it, read back with poppler's tools: the
// paper, the embedded fonts, every text of the pages and, for the puzzles,
// the grid letter by letter where it was printed.
#include "ProgramCopy.h"

#include "lists/ListStore.h"
#include "text/Cp1252Text.h"
#include "wizard/MakeActivity.h"

#include <QDir>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lq::test;

// Accented words, a word with "ff" (no ligature may hide it), and meanings
// with character references the teacher typed.
const std::string kLists = "Accents\r\n"
                           "caf\xe9\r\ncoffee shop\r\n"
                           "na\xefve\r\ninnocent &amp; trusting\r\n"
                           "ni\xf1o\r\nchild\r\n"
                           "\xe9l\xe8ve\r\npupil\r\n"
                           "gar\xe7on\r\nboy\r\n"
                           "r\xe9sum\xe9\r\nsummary of a career\r\n"
                           "fa\xe7\x61\x64\x65\r\nfront of a building\r\n"
                           "jalape\xf1o\r\nhot pepper\r\n"
                           "se\xf1or\r\nsir, mister\r\n"
                           "stra\xdf\x65\r\nstreet in German\r\n"
                           "tiger\r\nstriped hunter in &eacute;t&#233;\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "\xfc\x62\x65r\r\nover, above\r\n";

// The meanings as printed: the references decoded.
QString Printed(const std::string& cp1252) {
    // The ampersand goes last: a typed "&amp;eacute;" then comes out as the plain text "&eacute;".
    // Decoded first, it would turn into an accented letter that nobody typed.
    QString text = lq::FromCp1252(cp1252).trimmed();
    text.replace(QStringLiteral("&eacute;"), QStringLiteral("\u00e9"));
    text.replace(QStringLiteral("&#233;"), QStringLiteral("\u00e9"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

struct Tool {
    int exitCode = -1;
    QString out;
};

// Runs one of poppler's tools and hands back what it wrote to standard output. A tool that is
// missing, or not done within 60 seconds, fails the expectation but does not stop the caller,
// since a function that returns a value cannot use gtest's ASSERT macros; the caller then works on
// whatever output there is.
Tool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// The program run as from a shell in the locale `lang` (LC_ALL and LANG,
// unless `paperLocale` names LC_PAPER's and LC_ALL is left unset).
ProgramCopy::Run RunIn(const ProgramCopy& program, const QString& lang,
                       const QStringList& arguments, const QString& paperLocale = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An LC_PAPER inherited from the tester's own shell must not choose the paper once LC_ALL is
    // taken away; the one wanted, if any, is put in below.
    env.remove(QStringLiteral("LC_PAPER"));
    env.insert(QStringLiteral("LC_ALL"), lang);
    env.insert(QStringLiteral("LANG"), lang);
    if (!paperLocale.isEmpty()) {
        // LC_ALL overrides every single LC_ category, so with it still set the LC_PAPER given here
        // would have no effect. LANG stays and answers for the other categories.
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LC_PAPER"), paperLocale);
    }
    // A platform plugin chosen for the test run is not handed on: the program has to start as it
    // would from a plain shell.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(Path(program.Folder()));
    process.start(Path(program / "lexiquill"), arguments);
    return ProgramCopy::Finish(process);
}

// One word as pdftotext separates them, not always one letter. Letters of a puzzle grid stand far
// enough apart to come out as words of their own, which is what ReadGrid builds on.
struct Glyph {
    QString text;
    double x, y; // centre, in points
};
// Sizes and positions are in points, with y growing down the page. The two vectors run in step:
// boxes[i] is the box whose text and centre are in words[i].
struct PdfPage {
    double width = 0, height = 0;
    std::vector<Glyph> words;
    std::vector<QRectF> boxes;
};

// Reads pdftotext's -bbox listing line by line: a page line opens a new PdfPage, and each word
// line after it goes to the page opened last. If the tool gives nothing, the result is empty, so
// callers check the number of pages before they index into it.
std::vector<PdfPage> ReadBoxes(const QString& pdf) {
    static const QRegularExpression kPage(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    // The coordinates may carry a minus sign, so a word that runs off the left or top edge is
    // still read and can fail the callers' edge checks instead of dropping out of sight.
    static const QRegularExpression kWord(
        QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                       "yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    const QString html = RunTool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}).out;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (const auto m = kPage.match(line); m.hasMatch())
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}, {}});
        else if (const auto w = kWord.match(line); w.hasMatch() && !pages.empty()) {
            const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
            pages.back().boxes.push_back(box);
            pages.back().words.push_back({w.captured(5), box.center().x(), box.center().y()});
        }
    }
    return pages;
}

using Grid = std::vector<std::vector<QString>>; // "" where no letter is printed

// The single letters of a page, each mapped to its cell by the spacing of
// the outermost ones, which stand where the outermost letters of `expected`
// stand: the grid as printed, the size of `expected`.
Grid ReadGrid(const PdfPage& page, const Grid& expected) {
    // Nothing in the PDF says which cell a letter belongs to, so it is worked out from positions.
    // The first and last used row and column of `expected` are matched with the outermost printed
    // letters, and the cells between follow from even spacing.
    const int rows = static_cast<int>(expected.size());
    const int columns = rows > 0 ? static_cast<int>(expected.front().size()) : 0;
    // Each bound starts beyond the far side of its range, so the first letter found replaces it.
    // With no letter at all bottom stays below top, which the early return further down catches.
    int top = rows, bottom = -1, left = columns, right = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!expected[r][c].isEmpty()) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
    std::vector<const Glyph*> letters;
    // Only words of a single letter count, which leaves out clue numbers, headings and the word
    // bank. The page should hold no other lone letter: one outside the grid would be taken for its
    // edge and shift all the spacing.
    for (const Glyph& g : page.words)
        if (g.text.size() == 1 && g.text[0].isLetter())
            letters.push_back(&g);
    Grid grid(rows, std::vector<QString>(columns));
    // At least two rows and two columns must be in use, or the spacing below would be divided by
    // zero. The grid returned here is blank, so a comparison with real letters fails.
    if (letters.empty() || bottom <= top || right <= left)
        return grid;
    const auto [first, last] = std::minmax_element(letters.begin(), letters.end(),
                                                   [](auto* a, auto* b) { return a->x < b->x; });
    const auto [high, low] = std::minmax_element(letters.begin(), letters.end(),
                                                 [](auto* a, auto* b) { return a->y < b->y; });
    // The spacing is the span divided by the steps between the outermost columns. With letters
    // from column 0 to 15 whose centres run from 100 to 400 points, a step is 300 / 15 = 20.
    const double across = ((*last)->x - (*first)->x) / (right - left);
    const double down = ((*low)->y - (*high)->y) / (bottom - top);
    for (const Glyph* g : letters) {
        // Rounding to the nearest step absorbs small differences in the centres: with steps of 20
        // from 100, a letter at 161 is 3.05 steps along and lands in column 3.
        const int c = left + static_cast<int>(std::lround((g->x - (*first)->x) / across));
        const int r = top + static_cast<int>(std::lround((g->y - (*high)->y) / down));
        // Letters are appended, not assigned, so two printed in the same cell give a text of two
        // characters that matches no expected cell.
        if (r >= 0 && r < rows && c >= 0 && c < columns)
            grid[r][c] += g->text;
    }
    return grid;
}

// The word search's letters from the builder's rows (" L L L"); anything
// but a letter prints as no letter.
Grid SearchGrid(const std::vector<std::string>& rows) {
    Grid grid;
    for (const std::string& row : rows) {
        grid.emplace_back();
        // Each cell takes two characters, a space and then its letter, so the letters stand at the
        // odd places: " A B C" gives cells from 1, 3 and 5.
        for (std::size_t i = 1; i < row.size(); i += 2) {
            const QString cell = lq::FromCp1252(std::string(1, row[i]));
            grid.back().push_back(cell[0].isLetter() ? cell : QString());
        }
    }
    return grid;
}

// The crossword's letters as capitals, from the first to the last row and column used.
Grid CrosswordGrid(const lq::ActivityState& state) {
    // The cells of CrossLetters are counted from 1. If none holds a letter, top stays 99 and
    // bottom 0, the loop below never runs and the grid is empty. Cutting the grid to the rows and
    // columns in use gives ReadGrid letters on all four edges to line up with.
    int top = 99, bottom = 0, left = 99, right = 0;
    for (int r = 1; r <= lq::kCrossSize; ++r)
        for (int c = 1; c <= lq::kCrossSize; ++c)
            if (!state.CrossLetters[r][c].empty()) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
    Grid grid;
    for (int r = top; r <= bottom; ++r) {
        grid.emplace_back();
        for (int c = left; c <= right; ++c) {
            // ß has no capital of its own in one character.
            const QString letter = lq::FromCp1252(state.CrossLetters[r][c]);
            // Qt's toUpper turns ß into "SS", two characters for one, so the lengths differ and
            // the letter is kept as it is; é becomes É at the same length and is taken.
            grid.back().push_back(letter.toUpper().size() == letter.size() ? letter.toUpper()
                                                                            : letter);
        }
    }
    return grid;
}

// Lays a grid out as text for a failure message, one line per row and a dot for a cell with no
// letter, so that the columns still line up.
std::string Show(const Grid& grid) {
    std::string out;
    for (const auto& row : grid) {
        for (const QString& cell : row)
            out += (cell.isEmpty() ? QStringLiteral(".") : cell).toStdString() + " ";
        out += "\n";
    }
    return out;
}

// One kind of activity, described twice: `options` goes to the program's command line and
// `choices` to MakeActivity in the test. The two must ask for the same thing, or the test compares
// the paper with a different activity.
struct Case {
    const char* activity;
    QStringList options;
    lq::MakeChoices choices;
    const char* lang;
    const char* paper; // as pdfinfo names it
    // Counts the whole document, the answer key's pages included.
    int pages;
};

// gtest finds this by the argument's type and uses it to name the parameter in its messages;
// without it, it would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.activity;
}

lq::MakeChoices Choices(std::int16_t kind) {
    lq::MakeChoices c;
    c.kind = kind;
    return c;
}

class PrintEveryKind : public ::testing::TestWithParam<Case> {};

// The program prints an activity, then the test makes the same one in its own process from the
// same list, choices and seed. Its lists and state say what each page has to hold, so no expected
// text is written out by hand.
TEST_P(PrintEveryKind, PrintsEveryTextAndTheGridOnThePaperOfTheLocale) {
    const Case& c = GetParam();
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    // The PDF goes to a folder outside the program's copy, because the program refuses to print
    // into its own folders.
    const QString pdf = elsewhere.path() + QStringLiteral("/activity.pdf");
    const auto run = RunIn(
        program, QLatin1String(c.lang),
        QStringList{"--make", "Accents", "--activity", c.activity, "--seed", "11", "--pdf", pdf} +
            c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The same making in the program itself gives what the paper must hold.
    QTemporaryDir pagesDir;
    const auto list = lq::ListStore(program.ListFile()).LoadList("Accents");
    ASSERT_TRUE(list.ok());
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    // Must be the number given after --seed above: only the same draws in the same order give the
    // same grid, scrambles and choices as those on paper.
    lq::Random random(11);
    const lq::MakeOutcome made =
        lq::MakeActivity("Accents", *list, c.choices, *state, lists, random,
                         program.Folder() / "images", fs::path(pagesDir.path().toStdString()));
    ASSERT_EQ(made.refusal, "");

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf}).out;
    // The line break in the pattern ends the number, so an expected 2 is not met by 21 pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(%1)").arg(QLatin1String(c.paper))))
        << info.toStdString();

    // Every font embedded, and only the two the pages are set in: no glyph
    // was missing and taken from elsewhere.
    const QStringList fonts =
        RunTool(QStringLiteral("pdffonts"), {pdf}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdffonts begins with two heading lines, so a third line means that at least one font is
    // listed. Without this check the loop would pass on an empty list.
    ASSERT_GT(fonts.size(), 2);
    for (const QString& row : fonts.mid(2)) {
        EXPECT_TRUE(row.startsWith(QStringLiteral("DejaVuSans"))) << row.toStdString();
        // The three yes or no columns are embedded, subset and Unicode map, followed by the object
        // number. Only the first has to be yes.
        EXPECT_TRUE(row.contains(
            QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))))
            << row.toStdString();
    }

    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one, which is dropped. A page without any text is dropped too and shows up in the count
    // below.
    const QStringList pageTexts = RunTool(QStringLiteral("pdftotext"), {pdf, "-"})
                                      .out.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), c.pages);
    const QString heading = lq::FromCp1252(state->HeadingText);
    // What the sheet is, said once under the heading: by the heading itself
    // or by a line beneath it.
    static const std::map<std::int16_t, QString> kNames = {
        {lq::kWordSearch, "Word Search"},  {lq::kCrossword, "Crossword"},
        {lq::kScramble, "Scramble"},       {lq::kStudyGuide, "Study Guide"},
        {lq::kFillInQuiz, "Fill-In Quiz"}, {lq::kMultipleChoice, "Multiple Choice Quiz"}};
    // The number of pages stands for "no key found". Otherwise this becomes the first page that
    // says "Answer Key", and that page and the ones after it count as the key.
    qsizetype keyPage = pageTexts.size();
    for (qsizetype p = 0; p < pageTexts.size(); ++p) {
        EXPECT_TRUE(pageTexts[p].contains(heading)) << p;
        // Only the first two lines with text are searched, and the name must occur exactly once in
        // them: a heading that already says "Word Search" with the same words again beneath it
        // counts 2 and fails.
        const QStringList top = pageTexts[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 2);
        // A kind missing from kNames makes at() throw, so a new kind needs its entry there before
        // it can be tested.
        EXPECT_EQ(top.join(QLatin1Char(' ')).count(kNames.at(c.choices.kind)), 1)
            << p << ": " << top.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
        if (keyPage == pageTexts.size() && pageTexts[p].contains(QStringLiteral("Answer Key")))
            keyPage = p;
    }
    // Runs of spaces and line breaks shrink to one space, so a meaning wrapped over two lines is
    // still found as one text. The expected texts are passed through simplified() as well, or the
    // two would not match.
    const QString sheet = pageTexts.mid(0, keyPage).join(QLatin1Char(' ')).simplified();
    const QString key = pageTexts.mid(keyPage).join(QLatin1Char(' ')).simplified();
    // Holds both ways: a study guide must have no key page, and every other kind must have one.
    EXPECT_EQ(keyPage == pageTexts.size(), c.choices.kind == lq::kStudyGuide);
    EXPECT_FALSE(sheet.contains(QStringLiteral("&eacute;")) ||
                 sheet.contains(QStringLiteral("&#")));

    // The first bank is expected on the sheet for every kind; the switch adds what else belongs
    // there and what the key must say. The two puzzles ask for no texts on the key, since their
    // letters are compared cell by cell further down.
    std::vector<std::string> onSheet = lists.WBank1, onKey;
    switch (c.choices.kind) {
    case lq::kCrossword:
        onSheet.insert(onSheet.end(), lists.WBank2.begin(), lists.WBank2.end());
        break;
    case lq::kScramble:
    case lq::kStudyGuide:
        onSheet.insert(onSheet.end(), lists.WBank2.begin(), lists.WBank2.end());
        onKey = lists.AnswerList;
        break;
    case lq::kFillInQuiz:
        onKey = lists.AnswerList;
        break;
    case lq::kMultipleChoice:
        for (const auto& choices : made.draws.Choices)
            onSheet.insert(onSheet.end(), choices.begin(), choices.end());
        // A key entry is the answer's letter joined to the text at the same index of the second
        // bank. The two spaces after the bracket shrink to one in simplified(), on both sides of
        // the comparison.
        for (std::size_t i = 0; i < lists.AnswerList.size(); ++i)
            onKey.push_back(lists.AnswerList[i] + ")  " + lists.WBank2[i]);
        break;
    default:
        break;
    }
    // The study guide shares its case with the scramble but has no key page. `key` is empty then,
    // and any text looked for in it would fail.
    if (c.choices.kind == lq::kStudyGuide)
        onKey.clear();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(onSheet.empty());
    for (const std::string& text : onSheet)
        EXPECT_TRUE(sheet.contains(Printed(text).simplified())) << text;
    for (const std::string& text : onKey)
        EXPECT_TRUE(key.contains(Printed(text).simplified())) << text;

    const std::vector<PdfPage> boxes = ReadBoxes(pdf);
    ASSERT_EQ(static_cast<int>(boxes.size()), c.pages);
    // Text found by pdftotext may still lie partly off the paper, so each word's whole box has to
    // be within the page.
    for (std::size_t p = 0; p < boxes.size(); ++p)
        for (const QRectF& box : boxes[p].boxes)
            EXPECT_TRUE(QRectF(0, 0, boxes[p].width, boxes[p].height).contains(box))
                << "page " << p + 1 << " runs over its edge";
    const auto compare = [](const PdfPage& page, const Grid& expected) {
        const Grid read = ReadGrid(page, expected);
        EXPECT_EQ(read, expected) << "printed:\n" << Show(read) << "built:\n" << Show(expected);
    };
    // The word search is read twice, on the first page and on the key page, and must show the full
    // grid in both places.
    if (c.choices.kind == lq::kWordSearch) {
        compare(boxes.front(), SearchGrid(lists.PuzzleList));
        compare(boxes[keyPage], SearchGrid(lists.PuzzleList)); // as the pupils see it
    }
    // Only the key page shows the crossword filled in, so only there can its letters be read.
    if (c.choices.kind == lq::kCrossword)
        compare(boxes[keyPage], CrosswordGrid(*state));

    // One page of each kind for a person to look at.
    const QString shots = QStringLiteral(LEXIQUILL_PRINT_SHOTS);
    // Creates missing parent folders too and is content with a folder that already exists.
    QDir().mkpath(shots);
    // With -singlefile the tool adds no page number, which gives names such as
    // "wordsearch-A4.png". Activity and paper together keep the cases' pictures apart.
    RunTool(QStringLiteral("pdftoppm"),
            {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
             shots + QLatin1Char('/') + QLatin1String(c.activity) + QLatin1Char('-') +
                 QLatin1String(c.paper)});
}

// The counterpart of "--grid 16x14": the number across comes first, then the number down. Unequal
// sides would show up a mix-up of the two.
lq::MakeChoices WordSearchChoices() {
    auto c = Choices(lq::kWordSearch);
    c.gridAcross = 16;
    c.gridDown = 14;
    return c;
}
// The counterpart of the --clue option in the scramble's case.
lq::MakeChoices ScrambleChoices() {
    auto c = Choices(lq::kScramble);
    c.clue = true;
    return c;
}
// The counterpart of "--direction meanings".
lq::MakeChoices MultipleChoiceChoices() {
    auto c = Choices(lq::kMultipleChoice);
    c.chooseMeanings = true;
    return c;
}

// The locales are chosen so that both papers occur: the American, Canadian and Mexican ones expect
// letter, the European ones A4. The study guide has one page because it has no key. The activity
// doubles as the test's name, so it must be unique in this list and free of hyphens, which gtest
// does not accept.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintEveryKind,
    ::testing::Values(
        Case{"wordsearch", {"--grid", "16x14"}, WordSearchChoices(), "de_DE.UTF-8", "A4", 2},
        Case{"crossword", {}, Choices(lq::kCrossword), "en_US.UTF-8", "letter", 2},
        Case{"scramble", {"--clue"}, ScrambleChoices(), "fr_FR.UTF-8", "A4", 2},
        Case{"studyguide", {}, Choices(lq::kStudyGuide), "en_CA.UTF-8", "letter", 1},
        Case{"fillin", {}, Choices(lq::kFillInQuiz), "en_GB.UTF-8", "A4", 2},
        Case{"multiplechoice",
             {"--direction", "meanings"},
             MultipleChoiceChoices(),
             "es_MX.UTF-8",
             "letter",
             3}),
    [](const auto& info) { return std::string(info.param.activity); });

TEST(PrintLongList, AThousandWordStudyGuideFlowsOverPagesWithNothingCut) {
    std::string lists = "Vocab\r\n";
    std::vector<std::pair<QString, QString>> pairs;
    std::ifstream in(fs::path(LEXIQUILL_TEST_DATA) / "vocab-1000.tsv");
    // The bytes go into the list unchanged, while fromStdString reads them as UTF-8. The lists
    // hold one byte per accented letter, as kLists shows, so both readings agree only as long as
    // the data is plain ASCII.
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        lists += line.substr(0, tab) + "\r\n" + line.substr(tab + 1) + "\r\n";
        pairs.emplace_back(QString::fromStdString(line.substr(0, tab)),
                           QString::fromStdString(line.substr(tab + 1)));
    }
    // A data file that cannot be opened gives no lines and no error of its own; this is where it
    // is noticed.
    ASSERT_EQ(pairs.size(), 1000u);
    ProgramCopy program(lists);
    QTemporaryDir elsewhere;
    const QString pdf = elsewhere.path() + QStringLiteral("/guide.pdf");
    const auto run = RunIn(program, QStringLiteral("en_GB.UTF-8"),
                           {"--make", "Vocab", "--activity", "studyguide", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<PdfPage> pages = ReadBoxes(pdf);
    ASSERT_GT(pages.size(), 20u);
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const QRectF& box : pages[p].boxes)
            EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(box))
                << "page " << p + 1;
    // Raw order: each row's word, then its meaning, page after page.
    const QStringList texts = RunTool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"})
                                  .out.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(static_cast<std::size_t>(texts.size()), pages.size());
    for (qsizetype p = 0; p < texts.size(); ++p) {
        EXPECT_TRUE(texts[p].contains(QStringLiteral("Vocab Study Guide"))) << p;
        EXPECT_TRUE(texts[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    }
    // A line may end after a hyphen inside a meaning.
    static const QRegularExpression kHyphenBreak(QStringLiteral("-\\s+"));
    // Closes the gap a line break leaves after a hyphen: "long-" and "term" on two lines become
    // "long- term" and then "long-term". The meanings go through it too, so one with a hyphen
    // followed by a space still matches.
    const auto joined = [](QString text) {
        return text.simplified().replace(kHyphenBreak, QStringLiteral("-"));
    };
    const QString all = joined(texts.join(QLatin1Char(' ')));
    qsizetype from = 0;
    // The guide keeps the list's order and numbers its words from 1. Each search starts behind the
    // word found before, so a word out of its turn is not found, and the meaning is looked for
    // from its own word onwards.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const QString word = QStringLiteral("%1) %2").arg(i + 1).arg(pairs[i].first);
        const qsizetype at = all.indexOf(word, from);
        ASSERT_GE(at, 0) << word.toStdString();
        EXPECT_GE(all.indexOf(joined(pairs[i].second), at), 0) << pairs[i].second.toStdString();
        from = at + word.size();
    }
}

TEST(PrintCommand, RefusesTheProgramsOwnFoldersBeforeAnyWorkAndWritesBesideSave) {
    ProgramCopy program(kLists);
    // The folder has to exist, so that the refusal comes from the rule about the program's folders
    // and not from a path that cannot be written.
    fs::create_directory(program / "images");
    const fs::path inside = program / "images" / "quiz.pdf";
    const auto refused =
        RunIn(program, QStringLiteral("en_GB.UTF-8"),
              {"--make", "Accents", "--activity", "fillin", "--pdf", Path(inside)});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("one of Lexiquill's own folders"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(inside));

    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    // One run writes both results, the PDF and the saved folder. The folder "quiz" it leaves
    // behind is also what the last part of this test needs in order to be refused.
    const auto both = RunIn(program, QStringLiteral("en_GB.UTF-8"),
                            {"--make", "Accents", "--activity", "fillin", "--seed", "3", "--pdf",
                             Path(base / "quiz.pdf"), "--save", Path(base / "quiz")});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_TRUE(fs::exists(base / "quiz" / "temp.htm"));
    EXPECT_TRUE(ReadBytes(base / "quiz.pdf").starts_with("%PDF-"));

    // A save that would keep a folder's files is refused before the PDF is
    // written, so the refusal leaves nothing behind.
    const auto kept = RunIn(program, QStringLiteral("en_GB.UTF-8"),
                            {"--make", "Accents", "--activity", "fillin", "--pdf",
                             Path(base / "again.pdf"), "--save", Path(base / "quiz")});
    EXPECT_NE(kept.exitCode, 0);
    EXPECT_NE(kept.err.find("already holds files"), std::string::npos) << kept.err;
    EXPECT_FALSE(fs::exists(base / "again.pdf"));
}

TEST(PrintCommand, PrintChoicesAreRefusedWhereTheyDoNotApply) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    const QString pdf = Path(base / "sheet.pdf");
    // Each row has one thing wrong: a choice that does not suit the activity, a choice given
    // without --pdf, or a paper that is not offered. The last row does have --pdf, so only its
    // value can be the cause.
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"--activity", "fillin", "--cards", "--pdf", pdf},
         "--cards goes with --activity studyguide."},
        {{"--activity", "studyguide", "--large-print", "--save", Path(base / "f")},
         "--large-print goes with --pdf."},
        {{"--activity", "studyguide", "--paper", "a4", "--play", Path(base / "p.htm")},
         "--paper goes with --pdf."},
        {{"--activity", "studyguide", "--paper", "a5", "--pdf", pdf},
         "Give the paper as --paper a4 or --paper letter."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run = program.Start(QStringList{"--make", "Accents"} + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // All rows share this folder and each would write into it, so it must still be empty after
        // every one of them.
        EXPECT_TRUE(fs::is_empty(base)) << "something was written";
    }
}

// The largest word search: its grid and its bank on the first page of letter
// paper, the shorter of the two, and the grid whole on the key's.
lq::MakeChoices LargestWordSearchChoices() {
    // Must agree with "--grid 30x30" in the case below.
    auto c = Choices(lq::kWordSearch);
    c.gridAcross = 30;
    c.gridDown = 30;
    return c;
}

// A list of its own, since "wordsearch" is already taken as a name in Kinds and names may not
// repeat within one instantiation.
INSTANTIATE_TEST_SUITE_P(
    LargestGrid, PrintEveryKind,
    ::testing::Values(Case{
        "wordsearch", {"--grid", "30x30"}, LargestWordSearchChoices(), "en_US.UTF-8", "letter", 2}),
    [](const auto& info) { return std::string(info.param.activity); });

// Flash cards: the fronts and backs of two sheets, the second not full, on
// the paper --paper names or the locale's. Printed on both sides and turned
// over the long edge, each meaning lies behind its word: its box is its
// word's box mirrored about the page's upright middle.
struct CardsCase {
    const char* lang;
    // When empty, RunIn leaves LC_ALL in place and `lang` decides; otherwise LC_ALL is removed so
    // that this one can count.
    const char* paperLocale; // LC_PAPER, "" for none
    QStringList options;
    const char* paper; // as pdfinfo names it
};

void PrintTo(const CardsCase& c, std::ostream* os) {
    *os << c.lang << " " << c.paperLocale << " " << c.options.join(' ').toStdString();
}

class PrintCards : public ::testing::TestWithParam<CardsCase> {};

TEST_P(PrintCards, EachMeaningPrintsBehindItsWord) {
    const CardsCase& c = GetParam();
    // Eleven pairs at eight cards to a sheet fill one sheet and leave three cards for the second.
    // Apart from the last word, each text is a single word without spaces, so that pdftotext
    // returns it whole and it can be found by an exact match.
    const std::vector<std::pair<QString, QString>> pairs = {
        {"cat", "feline"},
        {"dog", "canine"},
        {"cow", "bovine"},
        {"horse", "equine"},
        {"sheep", "ovine"},
        {"goat", "caprine"},
        {"pig", "porcine"},
        {"wolf", "lupine"},
        {"eagle", "aquiline"},
        {"crow", "corvine"},
        {"pneumonoultramicroscopicsilicovolcanoconiosis", "lung-disease"}};
    std::string lists = "Animals\r\n";
    for (const auto& [word, meaning] : pairs)
        lists += word.toStdString() + "\r\n" + meaning.toStdString() + "\r\n";
    ProgramCopy program(lists);
    QTemporaryDir elsewhere;
    const QString pdf = elsewhere.path() + QStringLiteral("/cards.pdf");
    const auto run = RunIn(
        program, QLatin1String(c.lang),
        QStringList{"--make", "Animals", "--activity", "studyguide", "--cards", "--pdf", pdf} +
            c.options,
        QLatin1String(c.paperLocale));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf}).out;
    EXPECT_TRUE(info.contains(QStringLiteral("(%1)").arg(QLatin1String(c.paper))))
        << info.toStdString();

    const std::vector<PdfPage> pages = ReadBoxes(pdf);
    ASSERT_EQ(pages.size(), 4u) << "two sheets, each a front and a back";
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const QRectF& box : pages[p].boxes)
            EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(box))
                << "page " << p + 1 << " runs over its edge";
    // Gives the first word on the page whose text is exactly `text`, or null, which the callers
    // check before they use its position.
    const auto find = [&](std::size_t page, const QString& text) -> const Glyph* {
        for (const Glyph& g : pages[page].words)
            if (g.text == text)
                return &g;
        return nullptr;
    };
    // Stops before the last pair, whose word is broken into pieces and cannot be found whole.
    // Sheets print front then back, so "wolf" at index 7 is on page 0 and "eagle" at index 8 on
    // page 2, with their meanings on the pages after.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].first.toStdString());
        const std::size_t front = 2 * (i / 8);
        const Glyph* word = find(front, pairs[i].first);
        const Glyph* meaning = find(front + 1, pairs[i].second);
        ASSERT_NE(word, nullptr) << "not on the front page";
        ASSERT_NE(meaning, nullptr) << "not on the back page";
        // A word centred 150 points from the left of a page 595 wide needs its meaning at 445,
        // within 3 points. The height stays the same when turning over the long edge, with 6
        // points allowed.
        EXPECT_NEAR(meaning->x, pages[front].width - word->x, 3);
        EXPECT_NEAR(meaning->y, word->y, 6);
    }
    // The word longer than a card's line breaks between its letters.
    QString third;
    // The pieces are joined in the order they were read, without a gap, so the long word appears
    // again only if its parts follow one another and no letter or hyphen was added or lost.
    for (const Glyph& g : pages[2].words)
        third += g.text;
    EXPECT_TRUE(third.contains(pairs.back().first));
    EXPECT_NE(find(3, pairs.back().second), nullptr);

    const QString shots = QStringLiteral(LEXIQUILL_PRINT_SHOTS);
    QDir().mkpath(shots);
    RunTool(QStringLiteral("pdftoppm"),
            {"-png", "-r", "60", "-f", "1", "-l", "2", pdf,
             shots + QStringLiteral("/cards-") + QLatin1String(c.paper)});
}

// In turn: --paper against a locale of letter paper, LC_PAPER against LANG, and --paper against a
// locale of A4. The names use the index because locale names contain dots and hyphens, which gtest
// does not accept.
INSTANTIATE_TEST_SUITE_P(Papers, PrintCards,
                         ::testing::Values(CardsCase{"en_US.UTF-8", "", {"--paper", "a4"}, "A4"},
                                           CardsCase{"en_US.UTF-8", "en_GB.UTF-8", {}, "A4"},
                                           CardsCase{
                                               "en_GB.UTF-8", "", {"--paper", "letter"}, "letter"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Large print: the same sheet with every text half as large again and the
// word search's squares at least 10 mm; the largest grid still whole on its
// page.
TEST(PrintLargePrint, TextsHalfAsLargeAgainAndSquaresOfTenMillimetres) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    // What is measured on the first page: the height of the "Name:" box stands for the size of the
    // text, and `step`, the distance between the centres of neighbouring letters, for the side of
    // a square.
    struct Sheet {
        double nameHeight = 0, step = 0;
        std::size_t letters = 0;
    };
    // Prints one word search and measures it. Failures here are recorded without stopping the
    // test, and a PDF with no pages gives a Sheet of zeros.
    const auto print = [&](const QString& grid, bool large) {
        const QString pdf = elsewhere.path() + QStringLiteral("/%1-%2.pdf").arg(grid).arg(large);
        QStringList arguments{"--make", "Accents", "--activity", "wordsearch", "--grid",
                              grid,     "--seed",  "5",          "--pdf",      pdf};
        if (large)
            arguments << "--large-print";
        const auto run = RunIn(program, QStringLiteral("en_US.UTF-8"), arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<PdfPage> pages = ReadBoxes(pdf);
        Sheet sheet;
        if (pages.empty())
            return sheet;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const QRectF& box : pages[p].boxes)
                EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(box))
                    << "page " << p + 1;
        double left = 1e9, right = -1e9;
        // Counted by index because the text is in `words` and its box at the same place in
        // `boxes`.
        for (std::size_t i = 0; i < pages[0].words.size(); ++i) {
            const Glyph& g = pages[0].words[i];
            if (g.text == QStringLiteral("Name:"))
                sheet.nameHeight = pages[0].boxes[i].height();
            if (g.text.size() == 1 && g.text[0].isLetter()) {
                ++sheet.letters;
                left = std::min(left, g.x);
                right = std::max(right, g.x);
            }
        }
        const int columns = grid.section(QLatin1Char('x'), 0, 0).toInt();
        // Twelve columns have eleven gaps between the first and last centre, hence one less than
        // the number across.
        sheet.step = (right - left) / (columns - 1);
        return sheet;
    };
    const Sheet normal = print(QStringLiteral("12x12"), false);
    const Sheet large = print(QStringLiteral("12x12"), true);
    EXPECT_NEAR(large.nameHeight / normal.nameHeight, 1.5, 0.05);
    // Ten millimetres are 10 / 25.4 * 72, about 28.35 points. The normal sheet must stay below
    // that, or the large one would prove nothing; the large one may fall short by half a point for
    // inexact measuring.
    EXPECT_LT(normal.step, 10 / 25.4 * 72);
    EXPECT_GE(large.step, 10 / 25.4 * 72 - 0.5);
    EXPECT_EQ(large.letters, 144u);
    // 30 squares of 10 mm do not fit Letter's width: as large as fit.
    const Sheet largest = print(QStringLiteral("30x30"), true);
    EXPECT_EQ(largest.letters, 900u) << "the grid left its page";
    // Thirty squares of 10 mm need about 850 points, but Letter is 612 wide and 527 remain after
    // 15 mm off each side. The grid must fill more than nine tenths of that, about 474 points, or
    // 15.8 for each square.
    EXPECT_GT(largest.step * 30, 0.9 * (8.5 * 72 - 2 * 15 / 25.4 * 72));
}

} // namespace
