// One checker of the placement rules, for any layout: the builder's accepted
// ones and the best layouts of a give-up alike.
#include "puzzles/Builders.h"
#include "puzzles/PuzzleGrids.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lq {

namespace {

constexpr int kEdge = kCrossSize + 1;

std::string At(int row, int col) {
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
}

} // namespace

std::vector<std::string> CrosswordRuleViolations(const ActivityState& state) {
    std::vector<std::string> out;
    const auto letter = [&](int row, int col) -> char {
        if (row < 0 || col < 0 || row > kEdge || col > kEdge)
            return 0;
        const std::string& cell = state.CrossLetters[row][col];
        return cell.empty() ? 0 : cell[0];
    };

    for (int row = 0; row <= kEdge; ++row)
        for (int col = 0; col <= kEdge; ++col) {
            const std::string& cell = state.CrossLetters[row][col];
            if (cell.size() > 1)
                out.push_back("more than one character at " + At(row, col));
            const bool ring = row == 0 || col == 0 || row == kEdge || col == kEdge;
            if (ring && !cell.empty())
                out.push_back("letter on the outer ring at " + At(row, col));
        }

    // Where each number stands; a number on two squares is itself a fault.
    std::vector<std::pair<int, int>> squareOf(static_cast<std::size_t>(kMaxWords) + 1, {0, 0});
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            const int n = state.CrossNumbers[row][col];
            if (n == 0)
                continue;
            if (n < 0 || n > kMaxWords) {
                out.push_back("number out of range at " + At(row, col));
                continue;
            }
            if (squareOf[static_cast<std::size_t>(n)].first != 0)
                out.push_back("number " + std::to_string(n) + " on two squares");
            squareOf[static_cast<std::size_t>(n)] = {row, col};
        }

    // Per square, the direction of the words (of two or more letters) on it.
    std::array<std::array<int, kEdge + 1>, kEdge + 1> cover{};   // bit per direction
    std::array<std::array<bool, kEdge + 1>, kEdge + 1> inWord{}; // any word, one letter too
    std::array<std::array<bool, kEdge + 1>, kEdge + 1> starts{};
    struct Span {
        int row, col, dir, len;
        std::string word;
    };
    std::vector<Span> spans;
    const int m = std::clamp<int>(state.MarkedCount, 0, kMaxWords);
    for (int p = 1; p <= m; ++p) {
        const WordRecord& rec = state.WordRecords[p];
        if (rec.NumberKey == 0)
            continue;
        const int index = state.PlacementOrder[p];
        const std::string name = "word " + std::to_string(p);
        if (index < 1 || index > kMaxWords ||
            (rec.Direction != kDownWord && rec.Direction != kAcrossWord) || rec.NumberKey < 0 ||
            squareOf[static_cast<std::size_t>(rec.NumberKey)].first == 0) {
            out.push_back(name + ": no start square, direction or word");
            continue;
        }
        const std::string& word = state.Words[index];
        const auto [row, col] = squareOf[static_cast<std::size_t>(rec.NumberKey)];
        const int len = static_cast<int>(word.size());
        const int dr = rec.Direction == kDownWord, dc = rec.Direction == kAcrossWord;
        const int endRow = row + (len - 1) * dr, endCol = col + (len - 1) * dc;
        const std::string what = name + " \"" + word + "\" at " + At(row, col);
        starts[row][col] = true;
        // Crossing words end by row 24 or column 23, free-standing ones by
        // row or column 24; the first word lies centred across in rows 11 to
        // 20 and may be as wide as the grid.
        const bool centredFirst =
            p == 1 && dc == 1 && row >= 11 && row <= 20 && col == (kCrossSize - len) / 2 + 1;
        if (len < 1 || endRow > (dr ? kCrossSize - 1 : kCrossSize) ||
            endCol > (dc && !centredFirst ? kCrossSize - 1 : kCrossSize)) {
            out.push_back(what + ": outside the grid's bounds");
            continue;
        }
        for (int i = 0; i < len; ++i)
            if (letter(row + i * dr, col + i * dc) != word[static_cast<std::size_t>(i)])
                out.push_back(what + ": letter " + std::to_string(i + 1) + " differs in the grid");
        for (int i = 0; i < len; ++i)
            inWord[row + i * dr][col + i * dc] = true;
        if (len < 2)
            continue; // a mere square that later words may run through
        if (letter(row - dr, col - dc) != 0)
            out.push_back(what + ": the square before it is not empty");
        if (letter(endRow + dr, endCol + dc) != 0)
            out.push_back(what + ": the square after it is not empty");
        for (int i = 0; i < len; ++i) {
            int& bits = cover[row + i * dr][col + i * dc];
            if ((bits & rec.Direction) != 0)
                out.push_back(what + ": shares a square with a word of its direction");
            bits |= rec.Direction;
        }
        spans.push_back({row, col, rec.Direction, len, word});
    }

    // No word runs alongside another: beside a square of a word that no word
    // of the other direction crosses, nothing across the word's axis.
    for (const Span& s : spans) {
        const int dr = s.dir == kDownWord, dc = s.dir == kAcrossWord;
        for (int i = 0; i < s.len; ++i) {
            const int row = s.row + i * dr, col = s.col + i * dc;
            if (cover[row][col] == (kDownWord | kAcrossWord))
                continue;
            if (letter(row - dc, col - dr) != 0 || letter(row + dc, col + dr) != 0) {
                out.push_back("word \"" + s.word + "\" at " + At(s.row, s.col) +
                              ": runs alongside a letter at " + At(row, col));
                break;
            }
        }
    }

    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            if (letter(row, col) != 0 && !inWord[row][col])
                out.push_back("letter of no word at " + At(row, col));
            if (state.CrossNumbers[row][col] != 0 && !starts[row][col])
                out.push_back("number where no word starts at " + At(row, col));
        }
    return out;
}

} // namespace lq
