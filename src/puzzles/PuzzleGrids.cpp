/*
 * Reads built puzzles back: it measures the box around the filled crossword cells and picks the
 * letters out of a word search row.
 */
#include "puzzles/PuzzleGrids.h"

#include <algorithm>

namespace lq {

CrossExtent CrosswordExtent(const CrosswordWork& grid) {
    int top = kCrossSize + 1, bottom = 0, left = kCrossSize + 1, right = 0;
    for (int r = 1; r <= kCrossSize; ++r)
        for (int c = 1; c <= kCrossSize; ++c)
            if (!grid.CrossLetters[r][c].empty()) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
    // Rows count from 1, so a bottom still at 0 means no letter was met. Letters in rows 3 to 7
    // give 7 - 3 + 1 = 5 rows.
    if (bottom == 0)
        return {};
    return {top, left, bottom - top + 1, right - left + 1};
}

std::string SearchRowLetters(const std::string& row) {
    std::string letters;
    letters.reserve(row.size() / 2);
    for (std::size_t at = 1; at < row.size(); at += 2)
        letters.push_back(row[at]);
    return letters;
}

} // namespace lq
