// The paper at its limits, on layouts no short list gives: a crossword over
// every row and column, its clues running on over further pages, read back
// with poppler's pdftotext.
#include "PdfWords.h"
#include "print/PrintActivity.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lq {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The single letters of a page as rows of text, top to bottom, each row's
// letters left to right and a "." for each empty column between them, by
// the spacing of the letters themselves.
std::vector<std::string> GridRows(const Page& page) {
    const std::vector<const Word*> letters = page.letters();
    if (letters.size() < 2)
        return {};
    double step = 1e9, left = 1e9, top = 1e9;
    for (const Word* a : letters) {
        left = std::min(left, a->box.center().x());
        top = std::min(top, a->box.center().y());
        for (const Word* b : letters) {
            const double dx = std::abs(a->box.center().x() - b->box.center().x());
            if (dx > 2)
                step = std::min(step, dx);
        }
    }
    std::map<int, std::map<int, std::string>> cells;
    for (const Word* w : letters)
        cells[static_cast<int>(std::lround((w->box.center().y() - top) / step))]
             [static_cast<int>(std::lround((w->box.center().x() - left) / step))] +=
            w->text.toStdString();
    int columns = 0;
    for (const auto& [r, row] : cells)
        columns = std::max(columns, row.rbegin()->first + 1);
    std::vector<std::string> rows(static_cast<std::size_t>(cells.rbegin()->first + 1),
                                  std::string(static_cast<std::size_t>(columns), '.'));
    for (const auto& [r, row] : cells)
        for (const auto& [c, text] : row)
            rows[static_cast<std::size_t>(r)].replace(static_cast<std::size_t>(c), 1, text);
    return rows;
}

// Across words in the odd rows, columns 1 to 23, and a down word in column
// 25, rows 1 to 24: every row and column of the grid holds a letter.
TEST(PrintLimits, AFullCrosswordOnOnePageAndItsCluesRunningOn) {
    // Clues of three sentences and of two.
    for (const int sentences : {3, 2}) {
        SCOPED_TRACE(std::to_string(sentences) + " sentences a clue");
        auto state = std::make_unique<ActivityState>();
        state->ActivityKind = kCrossword;
        state->HeadingText = "Full Crossword";
        HandOverLists lists;
        const auto clue = [sentences](int n) {
            const std::string sentence = "a meaning that runs over several lines of its column, as "
                                         "some teachers write them, with more words to come; ";
            std::string text = std::to_string(n) + ") Clue " + std::to_string(n) + " is ";
            for (int i = 0; i < sentences; ++i)
                text += sentence;
            return text + "the end of clue " + std::to_string(n) + ".";
        };
        std::int16_t number = 0;
        for (int r = 1; r <= 25; r += 2) {
            for (int c = 1; c <= 23; ++c)
                state->CrossLetters[r][c] = std::string(1, static_cast<char>('a' + (r + c) % 26));
            state->CrossNumbers[r][1] = ++number;
            lists.WBank2.push_back(clue(number));
            if (r == 1) {
                state->CrossNumbers[1][25] = ++number;
                lists.WBank1.push_back(clue(number));
            }
        }
        for (int r = 1; r <= 24; ++r)
            state->CrossLetters[r][25] = std::string(1, static_cast<char>('a' + r % 26));
        std::vector<std::string> expected;
        for (int r = 1; r <= 25; ++r) {
            expected.emplace_back();
            for (int c = 1; c <= 25; ++c)
                expected.back() += state->CrossLetters[r][c].empty()
                                       ? '.'
                                       : static_cast<char>(std::toupper(state->CrossLetters[r][c][0]));
        }

        QTemporaryDir dir;
        const QString pdf = dir.path() + QStringLiteral("/full.pdf");
        ASSERT_TRUE(WriteActivityPdf(*state, lists, {}, {}, fs::path(pdf.toStdString())).ok());

        const std::vector<Page> pages = ReadPages(pdf);
        const QStringList texts = Tool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"})
                                      .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(static_cast<std::size_t>(texts.size()), pages.size());
        // The worksheet over three pages at least (two with the shorter clues),
        // then the key on a page of its own, its grid whole.
        ASSERT_GE(pages.size(), sentences == 3 ? 4u : 3u);
        const std::size_t keyPage = pages.size() - 1;
        EXPECT_TRUE(texts.back().contains(QStringLiteral("Answer Key")));
        EXPECT_EQ(GridRows(pages[keyPage]), expected);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            for (const Word& w : pages[p].words)
                EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(w.box))
                    << w.text.toStdString();
            // The across clues carry on under their title (the grid is
            // alone on the first page when that leaves a fair share on each).
            if (p < keyPage && p > 0)
                EXPECT_TRUE(texts[static_cast<qsizetype>(p)].contains(QStringLiteral("Across")));
        }
        // The worksheet's grid on the first page: every clue number in a square.
        for (int n = 1; n <= number; ++n)
            EXPECT_TRUE(std::any_of(pages[0].words.begin(), pages[0].words.end(), [&](const Word& w) {
                return w.text == QString::number(n);
            })) << n;
        // No worksheet page holds fewer than a third of the clues, and a clue's
        // later lines hang to the right of the numbers: on each page's Across
        // column, a line that begins with no number begins after them.
        static const QRegularExpression kNumber(QStringLiteral("^\\d+\\)$"));
        const std::size_t total = lists.WBank1.size() + lists.WBank2.size();
        for (std::size_t p = 0; p < keyPage; ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const Page& page = pages[p];
            std::map<int, const Word*> lineStarts; // by the line's top
            double across = 1e9, numbersEnd = 0;
            for (const Word& w : page.words)
                if (w.text == QStringLiteral("Across"))
                    across = w.box.bottom();
            std::size_t clues = 0;
            for (const Word& w : page.words) {
                if (w.box.top() < across || w.box.center().x() > page.width / 2 ||
                    w.text.startsWith(QStringLiteral("Page")))
                    continue;
                if (kNumber.match(w.text).hasMatch())
                    numbersEnd = std::max(numbersEnd, w.box.right()), ++clues;
                const int top = static_cast<int>(std::lround(w.box.top()));
                if (!lineStarts.count(top) || lineStarts[top]->box.left() > w.box.left())
                    lineStarts[top] = &w;
            }
            for (const Word& w : page.words)
                if (kNumber.match(w.text).hasMatch() && w.box.center().x() > page.width / 2)
                    ++clues;
            // Where the clues allow it (a page holds fewer than a third of
            // the three-sentence ones).
            if (sentences == 2 && clues > 0)
                EXPECT_GE(clues * 3, total);
            std::size_t hanging = 0;
            for (const auto& [top, start] : lineStarts)
                if (!kNumber.match(start->text).hasMatch()) {
                    EXPECT_GT(start->box.left(), numbersEnd) << start->text.toStdString();
                    ++hanging;
                }
            EXPECT_EQ(hanging > 0, clues > 0);
        }
        // Each clue whole on one worksheet page, in order.
        for (const auto* clues : {&lists.WBank2, &lists.WBank1}) {
            std::size_t lastPage = 0;
            for (const std::string& text : *clues) {
                std::size_t on = 0, found = 0;
                for (std::size_t p = 0; p < keyPage; ++p)
                    if (texts[static_cast<qsizetype>(p)].simplified().contains(
                            QString::fromStdString(text)))
                        on = p, ++found;
                EXPECT_EQ(found, 1u) << text;
                EXPECT_GE(on, lastPage) << text;
                lastPage = on;
            }
        }
    }
}

// The longest texts a list holds (4096 characters): a word with no space to
// break at, a meaning that runs over pages, and a heading of 300 characters
// with none. Every character printed, none outside its page.
TEST(PrintLimits, TheLongestTextsBreakWrapAndFlowWithinThePages) {
    const std::string word(4096, 'x');
    std::string meaning;
    while (meaning.size() < 4090)
        meaning += "zebra ";
    meaning += "end.";
    const int n = 3;
    const struct {
        const char* name;
        std::int16_t kind;
        int words; // how many times each word is printed
    } kinds[] = {
        {"study guide", kStudyGuide, 1},
        {"scramble", kScramble, 2},
        {"fill-in", kFillInQuiz, 1},
        {"multiple choice", kMultipleChoice, 5},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        auto state = std::make_unique<ActivityState>();
        state->ActivityKind = k.kind;
        state->GiveDefinition = -1;
        state->HeadingText = std::string(300, 'H');
        HandOverLists lists;
        PageDraws draws;
        for (int i = 0; i < n; ++i) {
            switch (k.kind) {
            case kFillInQuiz:
                lists.WBank1.push_back(meaning);
                lists.AnswerList.push_back(word);
                break;
            case kMultipleChoice:
                lists.WBank1.push_back(meaning);
                draws.Choices.push_back({word, word, word, word});
                lists.AnswerList.push_back("A");
                lists.WBank2.push_back(word);
                break;
            default:
                lists.WBank1.push_back(word);
                lists.WBank2.push_back(meaning);
                lists.AnswerList.push_back(word);
            }
        }
        QTemporaryDir dir;
        const QString pdf = dir.path() + QStringLiteral("/long.pdf");
        ASSERT_TRUE(WriteActivityPdf(*state, lists, draws, {}, fs::path(pdf.toStdString())).ok());
        const std::vector<Page> pages = ReadPages(pdf);
        ASSERT_GT(pages.size(), 2u);
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const Word& w : pages[p].words)
                EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(w.box))
                    << "page " << p + 1 << ": " << w.text.left(20).toStdString();
        const QString text = Tool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"});
        EXPECT_EQ(text.count(QLatin1Char('x')), k.words * n * 4096);
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("zebra\\s+end\\."))), n)
            << "a meaning's end is missing";
        EXPECT_EQ(text.count(QLatin1Char('H')), 300 * static_cast<int>(pages.size()));
    }
}

} // namespace
} // namespace lq
