/*
 * Hides the marked words in a grid of letters, fills the gaps at random and writes the result as
 * text rows into the hand-over lists. BuildWordSearch packs the marked words into the first slots,
 * then calls PlaceSearchWords until all of them fit, with GrowSearchGrid enlarging the sides in
 * state between tries. Word bank and answer rows follow from the same state and grid. Cells are
 * addressed column first, from 1, and 0 marks a cell no word uses.
 */
#include "puzzles/Builders.h"
#include "puzzles/Cp1252Case.h"

#include <algorithm>
#include <string>

namespace lq {

namespace {

constexpr int kGrowthLimit = 35;

// Draws the values 1..n in random order without repeats: each step draws
// until a value not yet drawn in this pass comes up.
class RandomPass {
  public:
    // n must not exceed SearchGrid::kCapacity, as tried_ is indexed by the drawn value; an n below
    // 1 gives a pass that is done at once.
    RandomPass(Random& random, int n) : random_(random), n_(std::max(n, 0)), left_(n_) {
        tried_.fill(false);
    }
    bool Done() const { return left_ == 0; }
    int Next() {
        // Ask Done first: with every value tried, no draw could satisfy this test.
        const int v = random_.DrawUntil(n_, [this](int drawn) { return !tried_[drawn]; });
        tried_[v] = true;
        --left_;
        return v;
    }

  private:
    Random& random_;
    int n_;
    int left_;
    std::array<bool, SearchGrid::kCapacity + 1> tried_;
};

// Checks without writing, so a word that clashes halfway leaves the grid as it was. Words may
// cross where both have the very same byte. Bounds are not checked: the caller must pick starts
// whose whole run lies in the grid.
bool Fits(const SearchGrid& grid, const std::string& word, int x, int y, int dx, int dy) {
    for (const char ch : word) {
        const char cell = grid.Cells[x][y];
        if (cell != 0 && cell != ch)
            return false;
        x += dx;
        y += dy;
    }
    return true;
}

void Write(SearchGrid& grid, const std::string& word, int x, int y, int dx, int dy) {
    for (const char ch : word) {
        grid.Cells[x][y] = ch;
        x += dx;
        y += dy;
    }
}

// Exhaustive search of one direction in random order; the first fitting
// start is used.
bool PlaceInDirection(SearchGrid& grid, const std::string& word, int direction, int across,
                      int down, Random& random, std::vector<WordPlace>& places) {
    const int len = static_cast<int>(word.size());
    int dx = 0, dy = 0, outer = 0, inner = 0;
    // outer counts the lines to try and inner the starts along one, less the word's length where
    // the word extends that way. With 15 columns and a word of 5, across starts are 1 to 10, so
    // the last letter reaches column 14 at the furthest.
    switch (direction) {
    case kAcross:
        dx = 1;
        outer = down;
        inner = across - len;
        break;
    case kDown:
        dy = 1;
        outer = across;
        inner = down - len;
        break;
    default:
        dx = dy = 1;
        outer = down - len;
        inner = across - len;
        break;
    }
    if (outer < 1 || inner < 1)
        return false;
    for (RandomPass outerPass(random, outer); !outerPass.Done();) {
        const int o = outerPass.Next();
        // The starts along this line in random order, each once, until one
        // fits: one run of draws instead of a call per start.
        std::array<bool, SearchGrid::kCapacity + 1> tried{};
        int left = inner;
        int x = 0, y = 0;
        bool fits = false;
        // Draws end on a fit or on the last untried start; without the count, a line where nothing
        // fits would draw for ever.
        random.DrawUntil(inner, [&](int i) {
            if (tried[static_cast<std::size_t>(i)])
                return false;
            tried[static_cast<std::size_t>(i)] = true;
            --left;
            x = direction == kDown ? o : i;
            y = direction == kDown ? i : o;
            fits = Fits(grid, word, x, y, dx, dy);
            return fits || left == 0;
        });
        if (fits) {
            Write(grid, word, x, y, dx, dy);
            // Stored from 0 and row first, unlike the grid: x 3, y 5 becomes row 4, column 2.
            places.push_back({y - 1, x - 1, dy, dx, len});
            return true;
        }
    }
    return false;
}

} // namespace

bool PlaceSearchWords(ActivityState& state, SearchGrid& grid, HandOverLists& lists,
                      Random& random) {
    // A try that failed partway leaves letters and places behind, which must go before the next.
    // PuzzleList needs no such step, as rows are added after the last word is placed.
    grid.Cells = {};
    lists.WordPlaces.clear();
    const int across = state.GridAcross;
    const int down = state.GridDown;
    const int directions = state.EasyPuzzle == -1 ? 2 : 3;
    const int marked = std::clamp<int>(state.MarkedCount, 0, kMaxWords);
    for (int w = 1; w <= marked; ++w) {
        const std::string& word = state.Words[w];
        bool placed = false;
        for (RandomPass pass(random, directions); !pass.Done() && !placed;)
            placed =
                PlaceInDirection(grid, word, pass.Next(), across, down, random, lists.WordPlaces);
        if (!placed)
            return false;
    }
    for (int y = 1; y <= down; ++y) {
        // " L" per cell, written in place.
        std::string row(2 * static_cast<std::size_t>(std::max(across, 0)), ' ');
        char* out = row.data();
        for (int x = 1; x <= across; ++x) {
            const char cell = grid.Cells[x][y];
            // Draw gives 1 to 26, so adding 64 reaches A (65) to Z (90). Filler goes into the row
            // but not the grid, which lets WriteSearchAnswerRows tell word letters from filler.
            out[2 * x - 1] =
                cell != 0 ? Cp1252Upper(cell) : static_cast<char>(random.Draw(26) + 64);
        }
        lists.PuzzleList.push_back(std::move(row));
    }
    return true;
}

bool GrowSearchGrid(ActivityState& state) {
    if (state.GridAcross >= kGrowthLimit && state.GridDown >= kGrowthLimit)
        return false;
    // Each side grows by itself, 2 at a time: 34 becomes 36, the largest size growth can give,
    // still within the grid's 40 cells.
    if (state.GridAcross < kGrowthLimit)
        state.GridAcross = static_cast<std::int16_t>(state.GridAcross + 2);
    if (state.GridDown < kGrowthLimit)
        state.GridDown = static_cast<std::int16_t>(state.GridDown + 2);
    return true;
}

void WriteSearchWordBank(const ActivityState& state, HandOverLists& lists) {
    const int marked = std::clamp<int>(state.MarkedCount, 0, kMaxWords);
    for (int i = 1; i <= marked; ++i) {
        if (state.WordBankKind == 1)
            lists.WBank1.push_back(state.Words[i]);
        else if (state.WordBankKind == 2)
            lists.WBank1.push_back(" " + std::to_string(i) + ")  " + state.Definitions[i] + "\n");
    }
}

void WriteSearchAnswerRows(const ActivityState& state, const SearchGrid& grid,
                           HandOverLists& lists) {
    const int across = state.GridAcross;
    for (int y = 1; y <= state.GridDown; ++y) {
        std::string row(2 * static_cast<std::size_t>(std::max(across, 0)), ' ');
        char* out = row.data();
        for (int x = 1; x <= across; ++x) {
            const char cell = grid.Cells[x][y];
            out[2 * x - 1] = cell != 0 ? cell : '*';
        }
        lists.AnswerList.push_back(std::move(row));
    }
}

BuildResult BuildWordSearch(ActivityState& state, HandOverLists& lists, Random& random) {
    lists.Clear();

    // Marked words to the front, in list order.
    int n = 1;
    const auto& marks = state.WordState;
    // n never passes i, so no marked word is overwritten before it is read: marks at 2 and 5 fill
    // slots 1 and 2. MarkedCount is not set here and must already equal the number of marks.
    for (auto it = std::find(marks.begin() + 1, marks.end(), 1); it != marks.end();
         it = std::find(it + 1, marks.end(), 1)) {
        const auto i = it - marks.begin();
        state.Words[n] = state.Words[i];
        state.Definitions[n] = state.Definitions[i];
        ++n;
    }

    // The working grid holds 40 by 40 cells; sizes asked beyond that cannot
    // come from the size screen (10 to 30) and are cut to fit.
    state.GridAcross = std::min<std::int16_t>(state.GridAcross, SearchGrid::kCapacity);
    state.GridDown = std::min<std::int16_t>(state.GridDown, SearchGrid::kCapacity);

    SearchGrid grid;
    while (!PlaceSearchWords(state, grid, lists, random)) {
        if (!GrowSearchGrid(state)) {
            lists.Clear();
            return {false, kWordSearchFailText, kWordSearchFailCaption, nullptr};
        }
    }
    WriteSearchWordBank(state, lists);
    WriteSearchAnswerRows(state, grid, lists);
    return {true, "", "", nullptr};
}

} // namespace lq
