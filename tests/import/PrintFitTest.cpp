// Sheets that fit their paper, made with --make ... --pdf and read back with
// poppler's tools: a 30x30 word search with its 75-word bank on one page, a
// crossword and its clues on one page, and the keys at the worksheet's scale
// with every hidden word outlined.
#include "PdfWords.h"
#include "ProgramCopy.h"

#include "lists/ListStore.h"
#include "text/Cp1252Text.h"
#include "wizard/MakeActivity.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lq::test;

// The program run in the locale `lang`, which gives the paper.
ProgramCopy::Run RunIn(const ProgramCopy& program, const QString& lang,
                       const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), lang);
    env.insert(QStringLiteral("LANG"), lang);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(Path(program.Folder()));
    process.start(Path(program / "lexiquill"), arguments);
    return ProgramCopy::Finish(process);
}

// The starter lists, and "Vocab" with the first `count` words of the
// 1000-word list that a puzzle can hold, their meanings cut after a word to
// `most` characters (a classroom clue's length).
std::string ListsWithVocabulary(std::size_t count, std::size_t most = 4096) {
    std::string lists = ReadBytes(fs::path(LEXIQUILL_RESOURCES) / "TheLists.dat");
    lists += "<New List>\r\nVocab\r\n";
    std::ifstream in(fs::path(LEXIQUILL_TEST_DATA) / "vocab-1000.tsv");
    std::size_t taken = 0;
    for (std::string line; taken < count && std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        const std::string word = line.substr(0, tab);
        if (word.size() > 12 || word.find(' ') != std::string::npos)
            continue;
        std::string meaning = line.substr(tab + 1);
        if (meaning.size() > most)
            meaning.resize(meaning.rfind(' ', most));
        lists += word + "\r\n" + meaning + "\r\n";
        ++taken;
    }
    return lists;
}

struct Made {
    std::unique_ptr<lq::ActivityState> state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    std::vector<Page> pages;
    QString pdf;
};

// The PDF of `arguments` and, from the same seed in the program itself, what
// it was made of.
void Make(const ProgramCopy& program, const QTemporaryDir& dir, const char* lang,
          const std::string& list, const lq::MakeChoices& choices, const QStringList& arguments,
          Made& made) {
    made.pdf = dir.path() + QStringLiteral("/sheet-%1.pdf").arg(QLatin1String(lang));
    const auto run = RunIn(program, QLatin1String(lang),
                           QStringList{"--make", QString::fromStdString(list), "--seed", "7",
                                       "--pdf", made.pdf} +
                               arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto pairs = lq::ListStore(program.ListFile()).LoadList(list);
    ASSERT_TRUE(pairs.ok());
    lq::Random random(7);
    QTemporaryDir pagesDir;
    const lq::MakeOutcome outcome =
        lq::MakeActivity(list, *pairs, choices, *made.state, made.lists, random,
                         program.Folder() / "images", fs::path(pagesDir.path().toStdString()));
    ASSERT_EQ(outcome.refusal, "");
    made.pages = ReadPages(made.pdf);
}

// The centre of a grid's square (row, column), in points, from the outermost
// single letters of a page whose every square holds one.
struct GridPlace {
    double left = 0, top = 0, cell = 0;
    QPointF centre(double row, double column) const {
        return {left + column * cell, top + row * cell};
    }
};
GridPlace PlaceOf(const Page& page, int columns) {
    const auto letters = page.letters();
    GridPlace g;
    if (letters.empty() || columns < 2)
        return g;
    double right = -1e9;
    g.left = g.top = 1e9;
    for (const Word* w : letters) {
        g.left = std::min(g.left, w->box.center().x());
        right = std::max(right, w->box.center().x());
        g.top = std::min(g.top, w->box.center().y());
    }
    g.cell = (right - g.left) / (columns - 1);
    return g;
}

const char* const kLangs[] = {"en_GB.UTF-8", "en_US.UTF-8"}; // A4, Letter

TEST(PrintFit, ALargestWordSearchAndItsBankShareThePageAndTheKeyOutlinesEveryWord) {
    ProgramCopy program(ListsWithVocabulary(75));
    QTemporaryDir dir;
    lq::MakeChoices choices;
    choices.kind = lq::kWordSearch;
    choices.gridAcross = choices.gridDown = 30;
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        Made made;
        Make(program, dir, lang, "Vocab", choices, {"--activity", "wordsearch", "--grid", "30x30"},
             made);
        ASSERT_EQ(made.lists.WBank1.size(), 75u);
        ASSERT_EQ(made.lists.PuzzleList.size(), 30u) << "the grid grew";
        ASSERT_EQ(made.pages.size(), 2u) << "a worksheet page and a key page";
        const Page& sheet = made.pages[0];
        EXPECT_EQ(sheet.letters().size(), 900u);
        for (const std::string& word : made.lists.WBank1)
            EXPECT_NE(sheet.find(lq::FromCp1252(word)), nullptr) << word;
        EXPECT_GE(PlaceOf(sheet, 30).cell, 72 / 25.4 * 5 - 0.05) << "squares under 5 mm";

        // The key: the worksheet's capitals at its scale, and round each
        // hidden word a dark outline, which passes just beyond its first
        // and its last letter (where no letter is printed).
        const Page& key = made.pages[1];
        ASSERT_EQ(key.letters().size(), 900u);
        const GridPlace grid = PlaceOf(key, 30);
        EXPECT_NEAR(grid.cell, PlaceOf(sheet, 30).cell, 0.05);
        const double dpi = 100;
        const QString png = dir.path() + QStringLiteral("/key");
        Tool(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-gray", "-png", "-singlefile",
                                          "-f", "2", "-l", "2", made.pdf, png});
        const QImage image(png + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        const auto darkNear = [&](QPointF at) {
            const int x0 = static_cast<int>(at.x() * dpi / 72), y0 = static_cast<int>(at.y() * dpi / 72);
            for (int y = y0 - 2; y <= y0 + 2; ++y)
                for (int x = x0 - 2; x <= x0 + 2; ++x)
                    if (image.valid(x, y) && qGray(image.pixel(x, y)) < 110)
                        return true;
            return false;
        };
        ASSERT_EQ(made.lists.WordPlaces.size(), 75u);
        int outlined = 0;
        for (const lq::WordPlace& w : made.lists.WordPlaces) {
            const double step = std::hypot(w.RowStep, w.ColStep);
            const double dr = w.RowStep / step * 0.42, dc = w.ColStep / step * 0.42;
            const QPointF before = grid.centre(w.Row - dr, w.Col - dc);
            const QPointF after =
                grid.centre(w.Row + (w.Length - 1) * w.RowStep + dr,
                            w.Col + (w.Length - 1) * w.ColStep + dc);
            outlined += darkNear(before) && darkNear(after) ? 1 : 0;
        }
        EXPECT_EQ(outlined, 75);
    }
}

// The Weather list's best crossword and one of 30 chosen words: the grid and
// every clue on the first page, and the key at the grid's scale with the
// same numbers in the same squares.
TEST(PrintFit, CrosswordsAndTheirCluesOnOnePageAndTheKeyAtTheSameScale) {
    ProgramCopy program(ListsWithVocabulary(30, 45));
    QTemporaryDir dir;
    lq::MakeChoices weather;
    weather.kind = lq::kCrossword;
    lq::MakeChoices thirty = weather;
    thirty.wordsChosen = true;
    QStringList numbers;
    for (int i = 1; i <= 30; ++i) {
        thirty.words.push_back(i);
        numbers << QString::number(i);
    }
    const struct {
        const char* list;
        lq::MakeChoices choices;
        QStringList arguments;
    } cases[] = {
        {"Weather", weather, {"--activity", "crossword"}},
        {"Vocab", thirty, {"--activity", "crossword", "--words", numbers.join(',')}},
    };
    for (const auto& c : cases)
        for (const char* lang : kLangs) {
            SCOPED_TRACE(std::string(c.list) + " " + lang);
            Made made;
            Make(program, dir, lang, c.list, c.choices, c.arguments, made);
            ASSERT_EQ(made.pages.size(), 2u);
            const QStringList texts = Tool(QStringLiteral("pdftotext"), {"-raw", made.pdf, "-"})
                                          .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            ASSERT_EQ(texts.size(), 2);
            const QString sheet = texts[0].simplified();
            std::size_t clues = 0;
            for (const auto* list : {&made.lists.WBank1, &made.lists.WBank2})
                for (const std::string& clue : *list) {
                    EXPECT_TRUE(sheet.contains(lq::FromCp1252(clue).simplified())) << clue;
                    ++clues;
                }
            if (std::string(c.list) == "Vocab")
                EXPECT_EQ(clues, 30u);
            // Each number stands at the same place of the key's grid as of
            // the worksheet's: one shift for them all.
            const Page& front = made.pages[0];
            const Page& back = made.pages[1];
            QPointF shift;
            int numbers = 0;
            for (const auto& row : made.state->CrossNumbers)
                for (const std::int16_t n : row)
                    numbers = std::max(numbers, static_cast<int>(n));
            ASSERT_GT(numbers, 10);
            for (int n = 1; n <= numbers; ++n) {
                SCOPED_TRACE(n);
                const Word* a = front.find(QString::number(n));
                const Word* b = back.find(QString::number(n));
                ASSERT_TRUE(a && b);
                if (n == 1)
                    shift = b->box.topLeft() - a->box.topLeft();
                EXPECT_NEAR(b->box.left() - a->box.left(), shift.x(), 0.1);
                EXPECT_NEAR(b->box.top() - a->box.top(), shift.y(), 0.1);
            }
            const QString shots = QStringLiteral(LEXIQUILL_PRINT_SHOTS);
            QDir().mkpath(shots);
            Tool(QStringLiteral("pdftoppm"),
                 {"-png", "-r", "60", made.pdf,
                  shots + QStringLiteral("/crossword-%1-%2").arg(QLatin1String(c.list),
                                                                  QLatin1String(lang).left(5))});
        }
}

// A bank of 75 meanings too long for the grid's page runs on with no page
// holding fewer than a third of them.
TEST(PrintFit, ABankOfMeaningsRunsOnWithAThirdOnEachPage) {
    ProgramCopy program(ListsWithVocabulary(75));
    QTemporaryDir dir;
    lq::MakeChoices choices;
    choices.kind = lq::kWordSearch;
    choices.gridAcross = choices.gridDown = 30;
    choices.wordBankKind = 2;
    static const QRegularExpression kNumber(QStringLiteral("^\\d+\\)$"));
    for (const char* lang : kLangs) {
        SCOPED_TRACE(lang);
        Made made;
        Make(program, dir, lang, "Vocab", choices,
             {"--activity", "wordsearch", "--grid", "30x30", "--bank", "meanings"}, made);
        int counted = 0;
        for (const Page& page : made.pages) {
            if (page.find(QStringLiteral("Answer")) != nullptr)
                break;
            int held = 0;
            for (const Word& w : page.words)
                held += kNumber.match(w.text).hasMatch() ? 1 : 0;
            // A third, to a row of two: the meanings go two by two.
            if (held > 0)
                EXPECT_GE(held * 3, 75 - 3 * 2);
            counted += held;
        }
        EXPECT_EQ(counted, 75);
    }
}

} // namespace
