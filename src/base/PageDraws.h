#pragma once
#include <array>
#include <string>
#include <vector>

namespace lq {

// What one run drew beyond the hand-over lists, so that other outputs made
// from the same run (a printout, an interactive page) show exactly what its
// pages show: for a multiple-choice quiz, the four choices of each question
// in the order the page offers them (its right letter is in AnswerList).
struct PageDraws {
    std::vector<std::array<std::string, 4>> Choices;
};

} // namespace lq
