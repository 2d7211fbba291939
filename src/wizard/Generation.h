#pragma once
// The window-free steps of the generation driver.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/Random.h"

#include <filesystem>
#include <vector>

namespace lq {

// Every page format field to its default for state.ActivityKind, and copies
// images/pageback.jpg into temp/ (a missing picture stops nothing).
void SetDefaultPageFormat(ActivityState& state, const std::filesystem::path& appFolder);
// The same with the pictures taken from `imagesFolder` and the pages' folder
// `pagesFolder` (a command-line run writes into a folder of its own).
void SetDefaultPageFormat(ActivityState& state, const std::filesystem::path& imagesFolder,
                          const std::filesystem::path& pagesFolder);

// The word picker's hand-over once its marks are accepted: the crossword
// keeps them in WordMarks; the scramble and the study guide
// fill their lists (emptied first). Other kinds: nothing.
void HandOverMarks(ActivityState& state, HandOverLists& lists, Random& random);

// A random order of all marked words (WordState 1), each once; uses up the marks.
std::vector<int> DrawQuizWords(ActivityState& state, Random& random);

// Fill-in and multiple-choice quizzes: empties the four lists (as loading the
// results screen does), draws the order and fills the banks (and AnswerList
// for the fill-in quiz). Other kinds: nothing.
void FillQuizLists(ActivityState& state, HandOverLists& lists, Random& random);

} // namespace lq
