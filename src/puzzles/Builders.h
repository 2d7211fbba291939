#pragma once
// The puzzle builds: plain functions over the activity state that fill the
// results screen's hand-over lists, or report why they gave up.
#include "shell/ActivityState.h"
#include "shell/HandOverLists.h"
#include "shell/Random.h"

#include <string>

namespace lq {

struct BuildResult {
    bool Success = false;
    std::string Message; // for the caller's message box when !Success
    std::string Caption;
};

// Word search: GridAcross/GridDown may grow; fills PuzzleList, AnswerList,
// WBank1. On failure the lists hold no rows of this build.
BuildResult BuildWordSearch(ActivityState& state, HandOverLists& lists, Random& random);

// Crossword: layout, then numbering and the clue lists (WBank1 down, WBank2 across).
BuildResult BuildCrossword(ActivityState& state, HandOverLists& lists, Random& random);

} // namespace lq
