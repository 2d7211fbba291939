#pragma once
// The whole making of an activity without a window, as the wizard's screens
// make it: the picker's filter and marks, the options, the default page
// format, the builder and the page writers. Texts are Windows-1252 bytes.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Random.h"
#include "lists/ListStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lq {

// A crossword of chosen words that gives up, told to a script: what it can
// change on its command line.
inline constexpr const char* kCrosswordGaveUpCommandText =
    "The program was unable to make this puzzle. To try again, you can choose fewer words "
    "with --words, raise --quality (up to 200), give another --seed, or take the best layout "
    "with --best-layout, which leaves out the words that do not fit.";

// What the option screens would have chosen.
struct MakeChoices {
    std::int16_t kind = kWordSearch;
    // Positions in the list, from 1; empty: every usable word, up to the
    // activity's limit.
    std::vector<int> words;
    // The words are chosen (even all of them): a crossword of the chosen
    // words instead of the best puzzle of the list.
    bool wordsChosen = false;
    std::int16_t gridAcross = 20, gridDown = 20; // word search
    std::int16_t wordBankKind = 1;               // word search: 1 words, 2 meanings
    bool easy = false;                           // word search: no diagonal words
    std::int16_t quality = 120;                  // crossword: 20..200
    bool bestLayout = false; // crossword of chosen words: a give-up takes its best layout
    bool clue = false;                           // scramble: the meaning as a clue
    bool chooseMeanings = false; // multiple choice: the word is given, a meaning chosen
};

struct MakeOutcome {
    std::string refusal;              // "" when the pages are written
    std::vector<std::string> notices; // what the picker tells about the list
    PageDraws draws;                  // what the page writers drew, for other outputs
    bool crosswordGaveUp = false;     // the refusal is the crossword builder's give-up
};

// Makes the activity of `choices` from the list `name` (its pairs `list`)
// into `state` and `lists`, and writes its pages into `pagesFolder`, with the
// default format's picture from `imagesFolder`. A refusal is the message the
// picker, the builder or the page writers give; the pages are not whole then.
// A crossword of chosen words that gives up takes its best layout, as the
// give-up box's second button does, when `choices.bestLayout` says so.
MakeOutcome MakeActivity(const std::string& name, const std::vector<WordPair>& list,
                         const MakeChoices& choices, ActivityState& state, HandOverLists& lists,
                         Random& random, const std::filesystem::path& imagesFolder,
                         const std::filesystem::path& pagesFolder);

} // namespace lq
