#pragma once
// The puzzle builds: plain functions over the activity state that fill the
// results screen's hand-over lists, or report why they gave up.
//
// Both builds start by emptying the hand-over lists, as the freshly loaded
// results screen would have them, and append their rows. Random choices come
// only from the Random passed in, so a seeded source repeats a build exactly.
#include "shell/ActivityState.h"
#include "shell/HandOverLists.h"
#include "shell/Random.h"

#include <array>
#include <string>

namespace lq {

struct BuildResult {
    bool Success = false;
    std::string Message; // for the caller's message box when !Success
    std::string Caption;
};

inline constexpr const char* kWordSearchFailText =
    "Unable to create this puzzle. Try using less words.";
inline constexpr const char* kWordSearchFailCaption = "Error!";
inline constexpr const char* kCrosswordFailText =
    "The program was unable to make this puzzle. To try again, you can either select fewer "
    "words, have the computer choose the words for you by choosing the <Make Best Puzzle> "
    "option, or you can move the Speed Vs. Quality slider further to the right and try "
    "again...";
inline constexpr const char* kBestCrosswordFailText =
    "The program was unable to make a puzzle from the words of this list. Try a list with "
    "more words that share letters, or move the Speed Vs. Quality slider further to the "
    "right and try again...";
inline constexpr const char* kProgramCaption = "Lexiquill";

// ---------------------------------------------------------------- word search

// Word search: moves the marked words to the front of Words/Definitions,
// places them (GridAcross/GridDown may grow, up to 35 or 36), fills
// PuzzleList, AnswerList and WBank1. On failure the lists hold no rows and
// the result carries "Unable to create this puzzle..." with caption "Error!".
BuildResult BuildWordSearch(ActivityState& state, HandOverLists& lists, Random& random);

enum SearchDirection : int { kAcross = 1, kDown = 2, kDiagonal = 3 };

struct SearchGrid {
    static constexpr int kCapacity = 40;
    // Cells[x][y], 1-based; 0 = empty, else the word's character as it is.
    std::array<std::array<char, kCapacity + 1>, kCapacity + 1> Cells{};
};

// One placement attempt of words 1..MarkedCount on a cleared grid. When every
// word found a place, appends the GridDown upper-cased rows with filler
// letters to PuzzleList and returns true; otherwise returns false at the
// first word that fits nowhere, having appended nothing.
bool PlaceSearchWords(ActivityState& state, SearchGrid& grid, HandOverLists& lists, Random& random);

// Adds 2 to each dimension still below 35; false when neither can grow.
bool GrowSearchGrid(ActivityState& state);

// WBank1: the words (WordBankKind 1) or " i)  meaning\n" items (2); else nothing.
void WriteSearchWordBank(const ActivityState& state, HandOverLists& lists);

// AnswerList: for each cell a space and the word's character, or " *".
void WriteSearchAnswerRows(const ActivityState& state, const SearchGrid& grid,
                           HandOverLists& lists);

// ------------------------------------------------------------------ crossword

// Crossword: layout by repeated attempts, then numbering and the clue lists
// (WBank1 down, WBank2 across). A give-up leaves the lists and the grids
// empty and carries the message for the caller, caption "Lexiquill".
BuildResult BuildCrossword(ActivityState& state, HandOverLists& lists, Random& random);

// Fills PlacementOrder 1..MarkedCount: a uniformly random order of the marked
// words (choose mode), or a random first word followed by every other word
// in list order (best-puzzle mode). Clears WordState of each ordered word.
void MakePlacementOrder(ActivityState& state, Random& random);

enum class AttemptOutcome { Accepted, Restart };

// The steps below, called on their own, read the grid from CrossLetters as it
// stands, so it may be written directly; a whole build keeps the builder's
// search tables from its start.

// One attempt of the current mode on a cleared grid.
AttemptOutcome LayOutCrossword(ActivityState& state, Random& random);

// Abandons the attempt and prepares the next one; false means give up (choose
// mode: the Q attempts are used up; best-puzzle mode: W fell below 1).
bool RestartCrossword(ActivityState& state, Random& random);

// The word of position 1 across, centred, in a random row from 11 to 20.
bool PlaceFirstWord(ActivityState& state, Random& random);

// Places the (unplaced) word of position p through an equal letter already
// in the grid; false when it crosses nowhere.
bool FindCrossing(ActivityState& state, Random& random, int p);

// Fit test of position p's word with its letter r (1-based) on the crossing
// square (row s, column c); places the word when the test passes.
bool FitDown(ActivityState& state, int p, int r, int s, int c);
bool FitAcross(ActivityState& state, int p, int r, int s, int c);

// Places position p's word where it touches nothing; false when there is no room.
bool PlaceFreeStanding(ActivityState& state, Random& random, int p);

struct SweepOutcome {
    bool Abandoned = false; // a free-standing placement found no room
    int LastFailure = 0;    // last position of the sweep that did not cross, 0 none
};

// Best-puzzle mode: FindCrossing for every unplaced position; each crossing
// adds 1 to k. Before the first crossing of an attempt, lists of more than 30
// words place a word that does not cross free-standing.
SweepOutcome SweepUnplacedWords(ActivityState& state, Random& random, double& k);

// Clue numbers in reading order on the start squares and in the word records.
// Any number of start squares is numbered.
void NumberSquares(ActivityState& state);

// WBank1 (down) and WBank2 (across): "nn) meaning" in ascending number, one
// clue per distinct meaning and direction.
void WriteClueLists(const ActivityState& state, HandOverLists& lists);

} // namespace lq
