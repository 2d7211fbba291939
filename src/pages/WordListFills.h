#pragma once
// The word picker's hand-over for the two word list pages.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/Random.h"

#include <string>

namespace lq {

// Study guide: the marked words and their meanings into WBank1/WBank2.
void FillStudyGuide(const ActivityState& state, HandOverLists& lists);
// Scramble: draws the marked words in random order, uses up their marks in
// WordState, and fills the banks with scrambled words and their answers.
void FillScramble(ActivityState& state, HandOverLists& lists, Random& random);

// A random arrangement of all the characters of `word`, whatever its length.
// It differs from the word unless every character is the same ("a", "aa"):
// an arrangement equal to the word has its first two different characters
// swapped, which takes no further draw.
std::string ScrambleWord(const std::string& word, Random& random);

} // namespace lq
