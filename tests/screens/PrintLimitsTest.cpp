// The paper at its limits, on layouts no short list gives: a crossword over
// every row and column, its clues running on over further pages, read back
// with poppler's pdftotext.
#include "print/PrintActivity.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lq {
namespace {

namespace fs = std::filesystem;

QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    QRectF box; // points
};
struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};

std::vector<Page> ReadWords(const QString& pdf) {
    static const QRegularExpression kPage(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression kWord(
        QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                       "yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    std::vector<Page> pages;
    for (const QString& line : Tool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}).split('\n')) {
        if (const auto m = kPage.match(line); m.hasMatch())
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (const auto w = kWord.match(line); w.hasMatch() && !pages.empty())
            pages.back().words.push_back(
                {w.captured(5),
                 QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return pages;
}

// The single letters of a page as rows of text, top to bottom, each row's
// letters left to right and a "." for each empty column between them, by
// the spacing of the letters themselves.
std::vector<std::string> GridRows(const Page& page) {
    std::vector<const Word*> letters;
    for (const Word& w : page.words)
        if (w.text.size() == 1 && w.text[0].isLetter())
            letters.push_back(&w);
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
    auto state = std::make_unique<ActivityState>();
    state->ActivityKind = kCrossword;
    state->HeadingText = "Full Crossword";
    HandOverLists lists;
    const auto clue = [](int n) {
        const std::string sentence = "a meaning that runs over several lines of its column, as "
                                     "some teachers write them, with more words to come; ";
        return std::to_string(n) + ") Clue " + std::to_string(n) + " is " + sentence + sentence +
               sentence + "the end of clue " + std::to_string(n) + ".";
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
            expected.back() += state->CrossLetters[r][c].empty() ? "." : state->CrossLetters[r][c];
    }

    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/full.pdf");
    ASSERT_TRUE(WriteActivityPdf(*state, lists, {}, {}, fs::path(pdf.toStdString())).ok());

    const std::vector<Page> pages = ReadWords(pdf);
    const QStringList texts = Tool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"})
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(static_cast<std::size_t>(texts.size()), pages.size());
    // The worksheet over three pages at least, then the key on a page of its
    // own, its grid whole.
    ASSERT_GE(pages.size(), 4u);
    const std::size_t keyPage = pages.size() - 1;
    EXPECT_TRUE(texts.back().contains(QStringLiteral("Answer Key")));
    EXPECT_EQ(GridRows(pages[keyPage]), expected);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        for (const Word& w : pages[p].words)
            EXPECT_TRUE(QRectF(0, 0, pages[p].width, pages[p].height).contains(w.box))
                << w.text.toStdString();
        // The across clues carry on under their title.
        if (p < keyPage)
            EXPECT_TRUE(texts[static_cast<qsizetype>(p)].contains(QStringLiteral("Across")));
    }
    // The worksheet's grid on the first page: every clue number in a square.
    for (int n = 1; n <= number; ++n)
        EXPECT_TRUE(std::any_of(pages[0].words.begin(), pages[0].words.end(), [&](const Word& w) {
            return w.text == QString::number(n);
        })) << n;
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

} // namespace
} // namespace lq
