// The word search and the crossword on paper: the grid sized so that the
// word bank or the clues share its page whenever they can at a legible size,
// and the keys drawn at the worksheet's scale.
#include "print/PrintSheet.h"
#include "puzzles/Cp1252Case.h"
#include "puzzles/PuzzleGrids.h"
#include "text/Cp1252Text.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>

namespace lq {

namespace {

using Cells = std::vector<std::vector<QString>>;

// How many of `count` entries the first page takes when `fit` of them would
// fit there: all, or none when that is fewer than a third, or fewer so that
// the next page holds a third at least.
std::size_t FirstPageShare(std::size_t count, std::size_t fit) {
    if (fit >= count)
        return count;
    const std::size_t third = (count + 2) / 3;
    if (fit < third)
        return 0;
    return std::min(fit, count - third);
}

// The word search's letters, row by row.
Cells SearchCells(const std::vector<std::string>& rows) {
    Cells cells;
    for (const std::string& row : rows) {
        std::vector<QString> line;
        for (const char letter : SearchRowLetters(row))
            line.push_back(DecodedText(std::string(1, letter)));
        cells.push_back(std::move(line));
    }
    return cells;
}

int ColumnsOf(const Cells& cells) {
    int columns = 0;
    for (const auto& row : cells)
        columns = std::max(columns, static_cast<int>(row.size()));
    return columns;
}

// The word search grid's frame stands a quarter square off the letters, and
// a gap follows it.
double SearchGridHeight(const PrintSheet& sheet, int rows, double cell) {
    return cell * (rows + 0.5) + sheet.pt(sheet.measures().gridGap);
}

// The largest square, at most the sheet's largest, with which the grid fits
// the width and `height`.
double SearchCell(const PrintSheet& sheet, int columns, int rows, double height) {
    if (columns <= 0 || rows <= 0)
        return sheet.pt(sheet.measures().searchCell);
    return std::min({sheet.pt(sheet.measures().searchCell), sheet.width() / (columns + 0.5),
                     (height - sheet.pt(sheet.measures().gridGap)) / (rows + 0.5)});
}

// The grid at `cell`; on the key each hidden word is outlined as a teacher
// circles it and the letters around the words are grey.
void DrawSearchGrid(PrintSheet& sheet, const Cells& cells, double cell,
                    const std::vector<WordPlace>* outlined = nullptr) {
    const int rows = static_cast<int>(cells.size());
    const int columns = ColumnsOf(cells);
    const double left = (sheet.width() - cell * columns) / 2;
    const double top = sheet.y();
    std::vector<std::vector<bool>> inWord(rows, std::vector<bool>(columns, outlined == nullptr));
    if (outlined)
        for (const WordPlace& w : *outlined)
            for (int k = 0; k < w.Length; ++k) {
                const int r = w.Row + k * w.RowStep, c = w.Col + k * w.ColStep;
                if (r >= 0 && r < rows && c >= 0 && c < columns)
                    inWord[r][c] = true;
            }
    QPainter& p = sheet.painter();
    p.setFont(sheet.gridFont(cell / sheet.pt(1) * 0.55));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(cells[r].size()); ++c) {
            p.setPen(inWord[r][c] ? QColor(Qt::black) : QColor(165, 165, 165));
            p.drawText(QRectF(left + c * cell, top + r * cell, cell, cell), Qt::AlignCenter,
                       cells[r][c]);
        }
    if (outlined) {
        p.setPen(QPen(Qt::black, sheet.pt(0.9)));
        p.setBrush(Qt::NoBrush);
        const double radius = cell * 0.42;
        for (const WordPlace& w : *outlined) {
            const QPointF start(left + (w.Col + 0.5) * cell, top + (w.Row + 0.5) * cell);
            const double length = (std::max(w.Length, 1) - 1) * cell *
                                  std::hypot(static_cast<double>(w.ColStep),
                                             static_cast<double>(w.RowStep));
            p.save();
            p.translate(start);
            p.rotate(std::atan2(static_cast<double>(w.RowStep), static_cast<double>(w.ColStep)) *
                     180 / std::numbers::pi);
            p.drawRoundedRect(QRectF(-radius, -radius, length + 2 * radius, 2 * radius), radius,
                              radius);
            p.restore();
        }
    }
    p.setPen(QPen(Qt::black, sheet.pt(1.2)));
    const double pad = cell * 0.25;
    p.drawRect(QRectF(left - pad, top - pad, cell * columns + 2 * pad, cell * rows + 2 * pad));
    p.setPen(Qt::black);
    sheet.setY(top + SearchGridHeight(sheet, rows, cell) - cell * 0.25);
}

// The word bank in bordered columns, a row an item: single words in as many
// centred bold columns as their width allows, meanings in two.
struct Bank {
    std::vector<PrintItem> rows;
    double title = 0; // "Word Bank" and the gap under it

    double height(std::size_t from, std::size_t to) const {
        double h = from < to ? title : 0;
        for (std::size_t r = from; r < to && r < rows.size(); ++r)
            h += rows[r].height;
        return h;
    }
};

Bank LayBank(PrintSheet& sheet, const std::vector<QString>& items, bool meanings,
             double points) {
    Bank bank;
    if (items.empty())
        return bank;
    const SheetMeasures& m = sheet.measures();
    const QFont font = sheet.textFont(points, !meanings);
    const double pad = sheet.pt(m.bankPad);
    int columns = 2;
    if (!meanings) {
        double widest = 0;
        for (const QString& item : items)
            widest = std::max(widest, sheet.advance(font, item));
        columns = std::clamp(static_cast<int>(sheet.width() / (widest + 2 * pad + sheet.pt(4))),
                             4, 10);
    }
    const double columnWidth = sheet.width() / columns;
    bank.title = sheet.textHeight(sheet.textFont(m.titleText, true), QStringLiteral("Word Bank"),
                                  sheet.width()) +
                 sheet.pt(4);
    for (std::size_t first = 0; first < items.size(); first += columns) {
        PrintItem row;
        double h = 0;
        for (int c = 0; c < columns && first + c < items.size(); ++c) {
            row.pieces.push_back(
                {meanings ? sheet.numbered(font, items[first + c], columnWidth - 2 * pad)
                          : sheet.block(font, items[first + c], columnWidth - 2 * pad,
                                        Qt::AlignHCenter),
                 c * columnWidth + pad, pad});
            h = std::max(h, row.pieces.back().text.height());
        }
        row.height = h + 2 * pad;
        row.frame = [&sheet, columns, columnWidth](QPainter& p, double top, double from,
                                                   double to) {
            p.setPen(QPen(Qt::black, sheet.pt(0.75)));
            for (int c = 0; c < columns; ++c)
                p.drawRect(QRectF(c * columnWidth, top, columnWidth, to - from));
            p.setPen(Qt::black);
        };
        bank.rows.push_back(std::move(row));
    }
    return bank;
}

void DrawBankTitle(PrintSheet& sheet) {
    sheet.paragraph(sheet.textFont(sheet.measures().titleText, true), QStringLiteral("Word Bank"),
                    4, Qt::AlignHCenter);
}

// The key's list under the grid when the bank held the meanings: each
// numbered meaning with its word beside it.
void DrawMeaningsWithWords(PrintSheet& sheet, const ActivityState& state,
                           const std::vector<std::string>& meanings) {
    const SheetMeasures& m = sheet.measures();
    const QFont meaningFont = sheet.textFont(m.keyListText);
    const QFont wordFont = sheet.textFont(m.keyListText, true);
    const double wordWidth = sheet.width() * 0.3;
    const double gutter = sheet.pt(10);
    const double meaningWidth = sheet.width() - wordWidth - gutter;
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        PrintItem item;
        item.pieces.push_back(
            {sheet.numbered(meaningFont, DecodedText(meanings[i]).trimmed(), meaningWidth), 0, 0});
        const std::size_t word = i + 1;
        item.pieces.push_back(
            {sheet.block(wordFont, word < state.Words.size() ? DecodedText(state.Words[word]) : QString(),
                         wordWidth),
             meaningWidth + gutter, 0});
        item.height = std::max(item.pieces[0].text.height(), item.pieces[1].text.height()) +
                      sheet.pt(4);
        sheet.flow(item);
    }
}

// The crossword's squares at `cell`, each start square numbered; on the key
// the letters too, as capitals.
void DrawCrosswordGrid(PrintSheet& sheet, const ActivityState& state, double cell, bool key) {
    const CrossExtent e = CrosswordExtent(state);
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
                p.drawText(box.adjusted(0, cell * 0.12, 0, 0), Qt::AlignCenter,
                           FromCp1252(std::string(1, static_cast<char>(Cp1252UpperByte(
                                                         static_cast<unsigned char>(letter[0]))))));
            }
            if (row <= 25 && column <= 25 && state.CrossNumbers[row][column] != 0) {
                p.setFont(numberFont);
                p.drawText(box.adjusted(cell * 0.08, cell * 0.02, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop,
                           QString::number(state.CrossNumbers[row][column]));
            }
        }
    p.setPen(Qt::black);
    sheet.setY(top + cell * e.Rows + sheet.pt(sheet.measures().gridGap));
}

double CrosswordCell(const PrintSheet& sheet, const CrossExtent& e, double height) {
    if (e.Rows <= 0 || e.Columns <= 0)
        return sheet.pt(sheet.measures().crossCell);
    return std::min({sheet.pt(sheet.measures().crossCell), sheet.width() / e.Columns,
                     (height - sheet.pt(sheet.measures().gridGap)) / e.Rows});
}

// One side of the clues (Across or Down) flowing down its column, page
// after page; a clue taller than a column is cut between its lines.
struct ClueColumn {
    QString title;
    std::vector<TextBlock> clues;
    std::size_t next = 0; // the clue to go on with
    double from = 0;      // how much of it is already on an earlier page

    bool done() const { return next >= clues.size(); }
};

struct ClueLayout {
    ClueColumn sides[2];
    QFont titleFont;
    double titleHeight = 0;
    double gap = 0, gutter = 0, columnWidth = 0;
};

ClueLayout LayClues(PrintSheet& sheet, const std::vector<std::string>& across,
                    const std::vector<std::string>& down, double points) {
    const SheetMeasures& m = sheet.measures();
    ClueLayout l;
    l.gutter = sheet.pt(18);
    l.columnWidth = (sheet.width() - l.gutter) / 2;
    l.gap = sheet.pt(m.clueGap);
    l.titleFont = sheet.textFont(m.titleText, true);
    l.titleFont.setUnderline(true);
    l.titleHeight = sheet.textHeight(l.titleFont, QStringLiteral("Across"), l.columnWidth) +
                    sheet.pt(4);
    const QFont font = sheet.textFont(points);
    const std::vector<std::string>* lists[2] = {&across, &down};
    l.sides[0].title = QStringLiteral("Across");
    l.sides[1].title = QStringLiteral("Down");
    // A column's later lines hang by its widest number, so they line up.
    for (int side = 0; side < 2; ++side) {
        std::vector<QString> texts;
        double hang = 0;
        for (const std::string& clue : *lists[side]) {
            texts.push_back(DecodedText(clue).trimmed());
            hang = std::max(hang, sheet.hang(font, texts.back()));
        }
        for (const QString& text : texts)
            l.sides[side].clues.push_back(
                sheet.block(font, text, l.columnWidth, Qt::AlignLeft, hang));
    }
    return l;
}

// Fills one column from `top` down to `bottom` at most `limit` clue starts,
// drawing when `painter` is given; returns how low it went.
double FillColumn(ClueColumn& side, const ClueLayout& l, double x, double top, double bottom,
                  std::size_t limit, QPainter* painter) {
    if (side.done() || limit == 0)
        return top;
    double y = top;
    if (painter) {
        TextBlock(l.titleFont, side.title, l.columnWidth, painter->device()).draw(*painter, {x, y});
    }
    y += l.titleHeight;
    const double columnTop = y;
    for (std::size_t started = 0; !side.done(); ) {
        const TextBlock& clue = side.clues[side.next];
        const double rest = clue.height() - side.from;
        if (y + rest <= bottom) {
            if (side.from == 0 && started == limit)
                break;
            if (painter)
                clue.draw(*painter, {x, y}, side.from, clue.height());
            if (side.from == 0)
                ++started;
            y += rest + l.gap;
            ++side.next;
            side.from = 0;
            continue;
        }
        // A clue that would fit an empty column waits for the next page.
        if (y > columnTop && rest <= bottom - columnTop)
            break;
        if (side.from == 0 && started == limit)
            break;
        double cut = side.from;
        for (int i = 0; i < clue.lineCount(); ++i)
            if (clue.lineBottom(i) - side.from <= bottom - y && clue.lineTop(i) >= side.from)
                cut = clue.lineBottom(i);
        if (cut <= side.from) {
            if (y > columnTop)
                break;
            cut = side.from + (bottom - y); // a line taller than the page
        }
        if (painter)
            clue.draw(*painter, {x, y}, side.from, cut);
        if (side.from == 0)
            ++started;
        y += cut - side.from;
        side.from = cut;
        break;
    }
    return y;
}

// The clue starts a page takes of each side when it takes `limit` in all:
// each side what it holds, and where both cannot, an even share.
std::pair<std::size_t, std::size_t> Shares(std::size_t across, std::size_t down,
                                           std::size_t limit) {
    if (across + down <= limit)
        return {across, down};
    std::size_t a = std::min(across, std::max(limit > down ? limit - down : 0, limit / 2));
    const std::size_t d = std::min(down, limit - a);
    a = std::min(across, limit - d);
    return {a, d};
}

// Both columns side by side from `top`, at most `limit` clue starts in all,
// drawn when `painter` is given; returns how low they went and how many
// clues (begun or carried on) stand there.
std::pair<double, std::size_t> CluePage(ClueLayout& l, double top, double bottom,
                                        std::size_t limit, QPainter* painter) {
    ClueLayout trial = l;
    const std::size_t a0 = l.sides[0].next, d0 = l.sides[1].next;
    FillColumn(trial.sides[0], trial, 0, top, bottom, SIZE_MAX, nullptr);
    FillColumn(trial.sides[1], trial, 0, top, bottom, SIZE_MAX, nullptr);
    const auto [across, down] =
        Shares(trial.sides[0].next - a0 + (trial.sides[0].from > 0 ? 1 : 0),
               trial.sides[1].next - d0 + (trial.sides[1].from > 0 ? 1 : 0), limit);
    const double lowest = std::max(
        FillColumn(l.sides[0], l, 0, top, bottom, across, painter),
        FillColumn(l.sides[1], l, l.columnWidth + l.gutter, top, bottom, down, painter));
    const std::size_t held = l.sides[0].next - a0 + l.sides[1].next - d0 +
                             (l.sides[0].from > 0 ? 1 : 0) + (l.sides[1].from > 0 ? 1 : 0);
    return {lowest, held};
}

// How the clues go: the grid's square, how many clue starts each page
// takes, and whether the first page holds the grid alone.
struct CluePlan {
    double cell = 0;
    std::size_t limit = SIZE_MAX;
    bool gridAlone = false;
};

// The fewest clues a page of `plan` holds (the grid's page, when it holds
// none, aside); 0 when some clue fits no page.
std::size_t FewestOnAPage(const ClueLayout& clues, const CluePlan& plan, double firstTop,
                          double pageTop, double bottom) {
    ClueLayout trial = clues;
    std::size_t fewest = SIZE_MAX, pages = 0;
    double top = plan.gridAlone ? pageTop : firstTop;
    for (; !trial.sides[0].done() || !trial.sides[1].done(); top = pageTop) {
        const std::size_t before = trial.sides[0].next + trial.sides[1].next;
        const double fromA = trial.sides[0].from, fromD = trial.sides[1].from;
        const std::size_t held = CluePage(trial, top, bottom, plan.limit, nullptr).second;
        const bool moved = trial.sides[0].next + trial.sides[1].next != before ||
                           trial.sides[0].from != fromA || trial.sides[1].from != fromD;
        if ((!moved && top == pageTop) || ++pages > 10000)
            return 0;
        if (held > 0 || top != firstTop)
            fewest = std::min(fewest, held);
    }
    return fewest == SIZE_MAX ? 0 : fewest;
}

} // namespace

void PrintWordSearch(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    const SheetMeasures& m = sheet.measures();
    const bool meanings = state.WordBankKind == 2;
    const bool withBank = state.WordBankKind == 1 || meanings;
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(meanings ? QStringLiteral("Directions: Find in the grid the word for each "
                                               "meaning below, and circle it.")
                              : QStringLiteral("Directions: Find each word of the word bank in "
                                               "the grid, and circle it."));
    const Cells cells = SearchCells(lists.PuzzleList);
    const int rows = static_cast<int>(cells.size());
    const int columns = ColumnsOf(cells);
    const double minCell = sheet.pt(m.minCell);
    std::vector<QString> items;
    if (withBank)
        for (const std::string& item : lists.WBank1)
            items.push_back(DecodedText(item).trimmed());

    // The bank at its size or, for single words, a little smaller, so that
    // grid and bank share the page with squares of 5 mm at least.
    Bank bank = LayBank(sheet, items, meanings, m.bankText);
    for (double points = m.bankText; !meanings && !items.empty() && points >= m.smallestBankText;
         points -= 0.5) {
        Bank smaller = LayBank(sheet, items, meanings, points);
        if (SearchCell(sheet, columns, rows, sheet.room() - smaller.height(0, smaller.rows.size())) >=
            minCell) {
            bank = std::move(smaller);
            break;
        }
    }
    const std::size_t total = bank.rows.size();
    std::size_t fit = 0;
    while (fit < total &&
           SearchCell(sheet, columns, rows, sheet.room() - bank.height(0, fit + 1)) >= minCell)
        ++fit;
    const std::size_t first = FirstPageShare(total, fit);
    const double cell =
        first == total || first > 0
            ? std::max(minCell, SearchCell(sheet, columns, rows,
                                           sheet.room() - bank.height(0, first)))
            : SearchCell(sheet, columns, rows, sheet.room());
    DrawSearchGrid(sheet, cells, cell);
    if (total > 0) {
        if (first == 0)
            sheet.nextPage();
        DrawBankTitle(sheet);
        // The rows after the first page's share, as many on each further
        // page, so that the last is not left with a few.
        std::size_t pages = 1;
        double used = first == 0 ? bank.title : 0;
        for (std::size_t r = first; r < total; ++r) {
            const double h = bank.rows[r].height;
            if (used > 0 && used + h > sheet.pageRoom()) {
                ++pages;
                used = 0;
            }
            used += h;
        }
        const std::size_t perPage = (total - first + pages - 1) / pages;
        for (std::size_t r = 0, on = 0; r < total; ++r) {
            if ((r == first && first > 0) || (r > first && on == perPage)) {
                sheet.nextPage();
                on = 0;
            }
            sheet.flow(bank.rows[r]);
            if (r >= first)
                ++on;
        }
    }

    sheet.startPage(true);
    const Cells answer = SearchCells(lists.PuzzleList);
    DrawSearchGrid(sheet, answer,
                   std::min(cell, SearchCell(sheet, columns, rows, sheet.room())),
                   &lists.WordPlaces);
    if (meanings)
        DrawMeaningsWithWords(sheet, state, lists.WBank1);
}

void PrintCrossword(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    const SheetMeasures& m = sheet.measures();
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(
        QStringLiteral("Directions: Write the word for each clue in the numbered squares."));
    const CrossExtent e = CrosswordExtent(state);
    const double largest = CrosswordCell(sheet, e, sheet.room());
    // A large print's least square may not fit the page: then as large as fits.
    const double minCell = std::min(sheet.pt(m.minCell), largest);
    const double pageTop = sheet.pageTop();
    const auto below = [&](double cell) { return sheet.y() + cell * e.Rows + sheet.pt(sheet.measures().gridGap); };
    // Every clue of `l` under a grid of `cell` on this page.
    const auto allHeldIn = [&](const ClueLayout& l, double cell) {
        ClueLayout trial = l;
        CluePage(trial, below(cell), sheet.bottom(), SIZE_MAX, nullptr);
        return trial.sides[0].done() && trial.sides[1].done();
    };
    // The clues at their size or a little smaller, so that they share the
    // grid's page with squares of 5 mm at least.
    ClueLayout clues = LayClues(sheet, lists.WBank2, lists.WBank1, m.clueText);
    for (double points = m.clueText; largest >= minCell && points >= m.smallestClueText;
         points -= 0.5) {
        ClueLayout smaller = LayClues(sheet, lists.WBank2, lists.WBank1, points);
        if (allHeldIn(smaller, minCell)) {
            clues = std::move(smaller);
            break;
        }
    }
    const std::size_t total = clues.sides[0].clues.size() + clues.sides[1].clues.size();
    const auto allHeld = [&](double cell) { return allHeldIn(clues, cell); };
    CluePlan plan;
    if (largest >= minCell && allHeld(minCell)) {
        // The largest square, to a tenth of a point, that keeps every clue.
        double lo = minCell, hi = largest;
        if (allHeld(hi))
            lo = hi;
        for (int step = 0; step < 30 && hi - lo > sheet.pt(0.1); ++step) {
            const double mid = (lo + hi) / 2;
            (allHeld(mid) ? lo : hi) = mid;
        }
        plan.cell = lo;
    } else {
        // The clues run on: the grid large but not above 62 % of the page,
        // as few pages as keep a third of the clues on each.
        const double roomy = std::max(
            minCell, std::min(largest, (sheet.room() * 0.62 - sheet.pt(sheet.measures().gridGap)) / std::max(1, e.Rows)));
        // The first plan whose every page holds a third of the clues; where
        // none does (a few very long clues), the one whose thinnest page
        // holds the most.
        std::size_t best = 0;
        plan = {minCell, SIZE_MAX, false};
        for (const bool alone : {false, true})
            for (const double cell :
                 alone ? std::vector<double>{largest} : std::vector<double>{roomy, minCell})
                for (std::size_t limit = total; limit > 0 && best * 3 < total; --limit) {
                    const CluePlan trial{cell, limit, alone};
                    const std::size_t fewest =
                        FewestOnAPage(clues, trial, below(cell), pageTop, sheet.bottom());
                    if (fewest > best) {
                        best = fewest;
                        plan = trial;
                    }
                    if (limit < best)
                        break;
                }
    }
    DrawCrosswordGrid(sheet, state, plan.cell, false);
    if (plan.gridAlone)
        sheet.nextPage();
    for (bool first = true; !clues.sides[0].done() || !clues.sides[1].done(); first = false) {
        if (!first)
            sheet.nextPage();
        sheet.setY(CluePage(clues, sheet.y(), sheet.bottom(), plan.limit, &sheet.painter()).first);
    }
    const double cell = plan.cell;

    sheet.startPage(true);
    DrawCrosswordGrid(sheet, state, std::min(cell, CrosswordCell(sheet, e, sheet.room())), true);
}

} // namespace lq
