#pragma once
// How a built puzzle is read back by everything that shows it (paper, the
// interactive page) and by the crossword's own builder and rule checker.
#include "base/ActivityState.h"

#include <string>

namespace lq {

// A crossword word's WordRecord::Direction.
inline constexpr int kDownWord = 1;
inline constexpr int kAcrossWord = 2;

// The rows and columns of the crossword that hold letters: the first of each
// (1-based) and how many; all zero when the grid holds none.
struct CrossExtent {
    int Top = 0, Left = 0, Rows = 0, Columns = 0;
};
CrossExtent CrosswordExtent(const CrosswordWork& grid);

// The letters of a word search row " L L L", column c at 2c + 1, in order.
std::string SearchRowLetters(const std::string& row);

} // namespace lq
