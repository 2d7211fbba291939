#pragma once
// The puzzle builds: plain functions over the activity state that fill the
// results screen's hand-over lists, or report why they gave up.
//
// Both builds start by emptying the hand-over lists, as the freshly loaded
// results screen would have them, and append their rows. Random choices come
// only from the Random passed in, so a seeded source repeats a build exactly.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/Random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lq {

// A whole crossword layout as an attempt leaves it, before numbering: the
// grids, the placement order and the word records, with its ranking.
struct CrosswordLayout {
    std::array<std::array<char, kCrossSize + 2>, kCrossSize + 2> Letters{}; // 0 empty
    std::array<std::array<std::int16_t, kCrossSize + 1>, kCrossSize + 1> CrossNumbers{};
    std::array<std::int16_t, kMaxWords + 1> PlacementOrder{};
    std::array<WordRecord, kMaxWords + 1> WordRecords{};
    int Positions = 0;    // M: entries of PlacementOrder and WordRecords in use
    int Placed = 0;       // words in the grid, free-standing ones included
    int FreeStanding = 0; // placed words that share no square with another
    int Crossings = 0;    // squares shared by an across and a down word
};

struct BuildResult {
    bool Success = false;
    std::string Message; // for the caller's message box when !Success
    std::string Caption;
    // Choose mode's give-up: the best attempt seen (most words, then fewest
    // free-standing, then most crossings, then the earliest); null when no
    // attempt placed a word.
    std::shared_ptr<const CrosswordLayout> BestLayout;
};

// The give-up box's second button, which takes the best layout instead, and
// what the box says of it under its text.
inline constexpr const char* kUseBestLayoutButton = "Use the Best Layout";
inline constexpr const char* kUseBestLayoutInformative =
    "Use the Best Layout keeps the words that fit and lists the ones left out.";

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

// ------------------------------------------------- the best layout of a give-up

// The layout now in the state (before numbering), ranked as a give-up ranks
// its attempts.
CrosswordLayout CaptureLayout(const ActivityState& state);

// Puts `layout` back into CrossLetters, CrossNumbers, PlacementOrder and the
// word records.
void RestoreLayout(ActivityState& state, const CrosswordLayout& layout);

// Places what it can of the words left out of the layout in the state, by
// the same fit rules: the crossing that shares most squares first, then, when
// no word crosses anywhere, the longest word free-standing in the first free
// place; repeated until nothing more fits. Deterministic, and bounded by a
// fixed number of fit tests. Returns the number of words it placed.
int ImproveLayout(ActivityState& state);

// Work one layout search may do, counted in fit tests: a count, never a
// clock, so that the same layout always comes out the same way.
inline constexpr long kLayoutSearchWork = 3000000;

// Searches for a better layout than the one in the state (before numbering),
// by the same fit rules: it may move and take out placed words as well as
// add the words left out. Better means, in this order: more words placed,
// fewer standing alone, more squares shared, a smaller area. Deterministic.
// Returns the change in the number of words placed.
int SearchLayout(ActivityState& state, long work = kLayoutSearchWork);

// The give-up's "Use the Best Layout": restores `best`, searches from it,
// then numbers the squares and writes the clue lists of the words placed.
void UseBestLayout(ActivityState& state, HandOverLists& lists, const CrosswordLayout& best);

// The words of positions 1..MarkedCount that are not in the layout, in
// position order.
std::vector<std::string> LeftOutWords(const ActivityState& state);

// Every way the layout in the state breaks the placement rules, one line
// each; empty when it keeps them all. Works before and after numbering.
// Checked: one character per square and an empty outer ring; each placed
// word at its start square, its letters in the grid (so crossing letters
// match), inside rows and columns 1..25 and ending by row 24 (down) or
// column 24 (across); the squares before and after a word empty; no two words
// of one direction sharing a square; beside a square that is not a crossing,
// no letter across the word's axis; no letter outside the words; no number
// on a square where no word starts. One-letter words are squares that later
// words may run through, so only their letter and bounds are checked.
std::vector<std::string> CrosswordRuleViolations(const ActivityState& state);

} // namespace lq
