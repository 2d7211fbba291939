#pragma once
// One run of the page writer for state.ActivityKind into `folder`:
// "temp.htm", "tempanswer.htm" (not for a study guide) and, for an e-mailed
// quiz, "quizdone.htm"; Windows-1252, every line ended by CR LF.
#include "shell/ActivityState.h"
#include "shell/HandOverLists.h"
#include "shell/Random.h"
#include "shell/Result.h"

#include <array>
#include <filesystem>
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

// The directions line of the main page as plain text, "" for the
// activities whose page has none.
std::string PageDirections(const ActivityState& state);

// Fails (before writing anything, where it can be known) with a message for
// the teacher, e.g. a multiple-choice list without enough distinct choices,
// or a file that cannot be written (the message names it).
Status WritePages(const ActivityState& state, HandOverLists& lists, Random& random,
                  const std::filesystem::path& folder, PageDraws* draws = nullptr);

} // namespace lq
