// The word search and the crossword on paper: the grid whole on one page,
// scaled down to fit, then the word bank or the clues flowing on.
#include "print/PrintSheet.h"
#include "puzzles/PuzzleGrids.h"

#include <QPen>

#include <algorithm>

namespace lq {

namespace {

// The largest square cell, at most `most` points, with which a grid of
// `columns` by `rows` fits the width and `height` device units. The sheet's
// least cell wins over `height` and `most` while the grid fits the page.
double CellSize(const PrintSheet& sheet, int columns, int rows, double height, double most) {
    const double least = sheet.leastCell();
    if (columns <= 0 || rows <= 0)
        return std::max(sheet.pt(most), least);
    const double cell = std::min({sheet.pt(most), sheet.width() / columns, height / rows});
    if (cell >= least)
        return cell;
    return std::max(
        cell, std::min({least, sheet.width() / columns, (sheet.room() - sheet.pt(16)) / rows}));
}

// The word search's letters, row by row.
std::vector<std::vector<QString>> SearchCells(const std::vector<std::string>& rows) {
    std::vector<std::vector<QString>> cells;
    for (const std::string& row : rows) {
        std::vector<QString> line;
        for (const char letter : SearchRowLetters(row))
            line.push_back(DecodedText(std::string(1, letter)));
        cells.push_back(std::move(line));
    }
    return cells;
}

void DrawSearchGrid(PrintSheet& sheet, const std::vector<std::vector<QString>>& cells,
                    double most) {
    const int rows = static_cast<int>(cells.size());
    int columns = 0;
    for (const auto& row : cells)
        columns = std::max(columns, static_cast<int>(row.size()));
    const double cell = CellSize(sheet, columns, rows, sheet.room() - sheet.pt(12), most);
    const double left = (sheet.width() - cell * columns) / 2;
    const double top = sheet.y();
    QPainter& p = sheet.painter();
    p.setFont(sheet.gridFont(cell / sheet.pt(1) * 0.55));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(cells[r].size()); ++c)
            p.drawText(QRectF(left + c * cell, top + r * cell, cell, cell), Qt::AlignCenter,
                       cells[r][c]);
    p.setPen(QPen(Qt::black, sheet.pt(1.2)));
    const double pad = cell * 0.25;
    p.drawRect(QRectF(left - pad, top - pad, cell * columns + 2 * pad, cell * rows + 2 * pad));
    p.setPen(Qt::black);
    sheet.setY(top + cell * rows + pad + sheet.pt(14));
}

// The bank in `columns` bordered columns, row by row, a row whole on a page.
void DrawBank(PrintSheet& sheet, const std::vector<QString>& items, int columns, bool centred) {
    if (items.empty())
        return;
    // Single words stand out in bold; meanings read better plain.
    const QFont font = sheet.textFont(10.5, centred);
    const double pad = sheet.pt(4);
    const double columnWidth = sheet.width() / columns;
    const std::size_t rows = (items.size() + columns - 1) / columns;
    const auto at = [&](std::size_t r, int c) { return r * columns + c; };
    sheet.ensureRoom(
        sheet.textHeight(sheet.textFont(12, true), QStringLiteral("Word Bank"), sheet.width()) +
        sheet.pt(30));
    sheet.paragraph(sheet.textFont(12, true), QStringLiteral("Word Bank"), 4, Qt::AlignHCenter);
    FlowItems(
        sheet, rows,
        [&](std::size_t r) {
            double h = 0;
            for (int c = 0; c < columns && at(r, c) < items.size(); ++c)
                h = std::max(h, sheet.textHeight(font, items[at(r, c)], columnWidth - 2 * pad));
            return h + 2 * pad;
        },
        [&](std::size_t r, double y) {
            double h = 0;
            for (int c = 0; c < columns && at(r, c) < items.size(); ++c)
                h = std::max(h, sheet.textHeight(font, items[at(r, c)], columnWidth - 2 * pad));
            QPainter& p = sheet.painter();
            p.setPen(QPen(Qt::black, sheet.pt(0.75)));
            for (int c = 0; c < columns; ++c) {
                const QRectF box(c * columnWidth, y, columnWidth, h + 2 * pad);
                p.drawRect(box);
                if (at(r, c) < items.size())
                    sheet.drawText(font, items[at(r, c)], box.left() + pad, y + pad,
                                   columnWidth - 2 * pad,
                                   centred ? Qt::AlignHCenter : Qt::AlignLeft);
            }
            p.setPen(Qt::black);
        });
}

// The crossword's squares, numbered on the worksheet, filled in on the key;
// where there is no letter the paper stays blank.
void DrawCrosswordGrid(PrintSheet& sheet, const ActivityState& state, double height, bool key) {
    const CrossExtent e = CrosswordExtent(state);
    const double cell = CellSize(sheet, e.Columns, e.Rows, height, 24);
    const double left = (sheet.width() - cell * e.Columns) / 2;
    const double top = sheet.y();
    QPainter& p = sheet.painter();
    const QFont numberFont = sheet.cellTextFont(std::max(5.0, cell / sheet.pt(1) * 0.33));
    const QFont letterFont = sheet.gridFont(cell / sheet.pt(1) * 0.55);
    p.setPen(QPen(Qt::black, sheet.pt(0.9)));
    for (int r = 0; r < e.Rows; ++r)
        for (int c = 0; c < e.Columns; ++c) {
            const int row = e.Top + r, column = e.Left + c;
            const std::string& letter = state.CrossLetters[row][column];
            if (letter.empty())
                continue;
            const QRectF box(left + c * cell, top + r * cell, cell, cell);
            p.drawRect(box);
            if (key) {
                p.setFont(letterFont);
                p.drawText(box, Qt::AlignCenter, DecodedText(letter));
            } else if (row <= 25 && column <= 25 && state.CrossNumbers[row][column] != 0) {
                p.setFont(numberFont);
                p.drawText(box.adjusted(cell * 0.08, cell * 0.02, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop,
                           QString::number(state.CrossNumbers[row][column]));
            }
        }
    p.setPen(Qt::black);
    sheet.setY(top + cell * e.Rows + sheet.pt(16));
}

// Across and Down side by side, each flowing onto further pages.
void DrawClues(PrintSheet& sheet, const std::vector<std::string>& across,
               const std::vector<std::string>& down) {
    const std::vector<std::string>* lists[2] = {&across, &down};
    const QString titles[2] = {QStringLiteral("Across"), QStringLiteral("Down")};
    const double gutter = sheet.pt(18);
    const double columnWidth = (sheet.width() - gutter) / 2;
    const QFont font = sheet.textFont(10);
    QFont titleFont = sheet.textFont(12, true);
    titleFont.setUnderline(true);
    const double after = sheet.pt(3);
    std::size_t next[2] = {0, 0};
    for (bool first = true; first || next[0] < across.size() || next[1] < down.size();
         first = false) {
        if (!first)
            sheet.nextPage();
        const double top = sheet.y();
        double lowest = top;
        for (int side = 0; side < 2; ++side) {
            const std::vector<std::string>& clues = *lists[side];
            if (!first && next[side] >= clues.size())
                continue;
            const double x = side * (columnWidth + gutter);
            double y = top;
            y += sheet.drawText(titleFont, titles[side], x, y, columnWidth) + sheet.pt(4);
            for (bool placed = false; next[side] < clues.size(); placed = true) {
                const QString text = DecodedText(clues[next[side]]).trimmed();
                const double h = sheet.textHeight(font, text, columnWidth);
                if (placed && y + h > sheet.bottom())
                    break;
                sheet.drawText(font, text, x, y, columnWidth);
                y += h + after;
                ++next[side];
            }
            lowest = std::max(lowest, y);
        }
        sheet.setY(lowest);
    }
}

} // namespace

void PrintWordSearch(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    const bool meanings = state.WordBankKind == 2;
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(meanings ? QStringLiteral("Directions: Find in the grid the word for each "
                                               "meaning below, and circle it.")
                              : QStringLiteral("Directions: Find each word of the word bank in "
                                               "the grid, and circle it."));
    DrawSearchGrid(sheet, SearchCells(lists.PuzzleList), 22);
    if (state.WordBankKind == 1 || meanings) {
        std::vector<QString> bank;
        for (const std::string& item : lists.WBank1)
            bank.push_back(DecodedText(item).trimmed());
        DrawBank(sheet, bank, meanings ? 2 : 4, !meanings);
    }
    sheet.startPage(true);
    DrawSearchGrid(sheet, SearchCells(lists.AnswerList), 22);
}

void PrintCrossword(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(
        QStringLiteral("Directions: Write the word for each clue in the numbered squares."));
    DrawCrosswordGrid(sheet, state, sheet.room() * 0.62, false);
    DrawClues(sheet, lists.WBank2, lists.WBank1);
    sheet.startPage(true);
    DrawCrosswordGrid(sheet, state, sheet.room() - sheet.pt(16), true);
}

} // namespace lq
