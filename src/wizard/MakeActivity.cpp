/*
 * Makes a whole activity from a word list and a set of choices, without any screens. MakeActivity
 * copies the options and usable words into the state, marks words, hands the marks over, sets the
 * page format, builds the puzzle or quiz and writes the pages. The steps share the state and the
 * lists, and each relies on what the earlier ones stored there. A non-empty refusal in the outcome
 * means the activity was not made; notices go along with either result.
 */
#include "wizard/MakeActivity.h"

#include "pages/WritePages.h"
#include "puzzles/Builders.h"
#include "wizard/Generation.h"
#include "wizard/PickerRules.h"

#include <algorithm>

namespace lq {
namespace {

// The option screens' choices into the state.
void SetOptions(const MakeChoices& c, ActivityState& state) {
    // The kind comes first among the stored choices, and the state's yes/no fields hold -1 for yes
    // and 0 for no, which later comparisons such as GiveDefinition == -1 depend on.
    state.ActivityKind = c.kind;
    switch (c.kind) {
    case kWordSearch:
        state.EasyPuzzle = c.easy ? -1 : 0;
        state.WordBankKind = c.wordBankKind;
        state.GridAcross = c.gridAcross;
        state.GridDown = c.gridDown;
        break;
    case kCrossword:
        state.CrosswordQuality = c.quality;
        state.BestPuzzle = c.wordsChosen ? 0 : 1;
        break;
    case kScramble:
        state.GiveDefinition = c.clue ? -1 : 0;
        break;
    case kMultipleChoice:
        // The sense is turned round here: choosing among meanings stores 0, and FillQuizLists then
        // puts the words in the first bank and the meanings in the second.
        state.GiveDefinition = c.chooseMeanings ? 0 : -1;
        break;
    default:
        break;
    }
}

// The picker's marks: the words chosen, or what "Choose All Words" marks
// when its limit question is answered Yes. "" or the refusal.
std::string MarkWords(const MakeChoices& c, const PickerWords& picked, ActivityState& state) {
    int marked = 0;
    if (c.words.empty()) {
        int count = state.WordCount;
        // The rule reads BestPuzzle and ActivityKind, so SetOptions must have run. Where a limit
        // applies, the first `count` words are marked and the rest stay unmarked.
        switch (ChooseAllRule(state.BestPuzzle, state.ActivityKind, state.WordCount)) {
        case ChooseAllStep::AskCrosswordLimit:
            count = kCrosswordChooseLimit;
            break;
        case ChooseAllStep::AskWordSearchLimit:
            count = kWordSearchLimit;
            break;
        case ChooseAllStep::MarkAll:
            break;
        }
        for (int i = 1; i <= count; ++i)
            state.WordState[i] = 1;
        marked = count;
    } else {
        for (const int position : c.words) {
            const auto at =
                std::find(picked.ListPositions.begin(), picked.ListPositions.end(), position);
            if (at == picked.ListPositions.end())
                return "Word " + std::to_string(position) +
                       " is not among the words the list offers for this activity.";
            // The choices name positions in the teacher's list, but the state holds only the
            // usable words. With ListPositions 1, 3, 4, position 3 is found at index 1 and marks
            // word 2.
            const auto i = static_cast<int>(at - picked.ListPositions.begin()) + 1;
            // A position given twice counts once, so `marked` equals the number of marked words.
            if (state.WordState[i] != 1)
                ++marked;
            state.WordState[i] = 1;
        }
    }
    switch (ContinueRule(state.ActivityKind, marked)) {
    case ContinueCheck::TooManyForWordSearch:
        return wiztext::kTooManyWords;
    case ContinueCheck::NoneMarked:
        return wiztext::kNoneMarked;
    case ContinueCheck::Accept:
        break;
    }
    // The count is stored only once the marks are accepted; after a refusal MarkedCount keeps its
    // old value.
    state.MarkedCount = static_cast<std::int16_t>(marked);
    return {};
}

} // namespace

MakeOutcome MakeActivity(const std::string& name, const std::vector<WordPair>& list,
                         const MakeChoices& choices, ActivityState& state, HandOverLists& lists,
                         Random& random, const std::filesystem::path& imagesFolder,
                         const std::filesystem::path& pagesFolder) {
    MakeOutcome outcome;
    state.ListName = name;
    SetOptions(choices, state);

    const PickerWords picked = PickerWordsFor(state.ActivityKind, list);
    const int n = static_cast<int>(picked.Words.size());
    // Clearing each mark here matters when a state is used again, since MarkWords only sets marks
    // and counts on starting from none.
    for (int i = 0; i < n; ++i) {
        state.Words[i + 1] = picked.Words[i];
        state.Definitions[i + 1] = picked.Definitions[i];
        state.WordState[i + 1] = 0;
    }
    state.WordCount = static_cast<std::int16_t>(n);
    if (n == 0) {
        outcome.refusal = wiztext::kNoUsableWords;
        return outcome;
    }
    if (picked.WordsRemoved)
        outcome.notices.push_back(wiztext::kWordsRemoved);
    if (picked.Truncated)
        outcome.notices.push_back(wiztext::kListTooLong);
    outcome.refusal = MarkWords(choices, picked, state);
    if (!outcome.refusal.empty())
        return outcome;

    // As the picker hands over to the generation driver.
    lists.Clear();
    HandOverMarks(state, lists, random);

    // Besides the format fields, this creates pagesFolder if it can, before WritePages needs it.
    SetDefaultPageFormat(state, imagesFolder, pagesFolder);
    // Success starts as true because the kinds without a builder never set it and must pass the
    // checks below.
    BuildResult built{true, {}, {}, {}};
    if (state.ActivityKind == kWordSearch)
        built = BuildWordSearch(state, lists, random);
    else if (state.ActivityKind == kCrossword)
        built = BuildCrossword(state, lists, random);
    else
        FillQuizLists(state, lists, random);
    // An incomplete layout is used only if the caller allowed it and the builder supplied one;
    // otherwise the failure stands.
    if (!built.Success && choices.bestLayout && built.BestLayout) {
        UseBestLayout(state, lists, *built.BestLayout);
        built.Success = true;
    }
    if (!built.Success) {
        lists.Clear();
        outcome.refusal = built.Message;
        // Reported only for a crossword from the teacher's own words, for which SetOptions stored
        // BestPuzzle 0.
        outcome.crosswordGaveUp = state.ActivityKind == kCrossword && state.BestPuzzle == 0;
        return outcome;
    }
    // When writing fails, only the refusal is set; the state and lists keep the finished activity.
    if (const Status written = WritePages(state, lists, random, pagesFolder, &outcome.draws);
        !written.ok())
        outcome.refusal = written.message();
    return outcome;
}

} // namespace lq
