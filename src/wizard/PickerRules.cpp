/*
 * Decides what the wizard's screens offer, mark and accept, with plain functions that open no
 * window and keep nothing between calls. Numbers go through SignedNumber into item texts and
 * captions, and ListNameFromItem takes a list's name back out of such an item. PickerWordsFor runs
 * a list through the filter of the activity kind. ChooseAllRule and ContinueRule then judge word
 * counts and only name the next step, which the caller has to carry out.
 */
#include "wizard/PickerRules.h"

#include "base/ActivityState.h"
#include "pages/ReferenceText.h"

#include <algorithm>
#include <charconv>

namespace lq {

std::string SignedNumber(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string digits = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    // A minus sign takes the place of the space.
    return value < 0 ? digits : " " + digits;
}

std::string ListItemText(const std::string& name, double count) {
    return name + "(" + SignedNumber(count) + " words)";
}

std::string ChooseListCaption(double total, int listCount) {
    return "Choose a list: " + SignedNumber(total) + " words available in " +
           SignedNumber(listCount) + " word lists.";
}

std::vector<std::string> ListItems(const ListSummaries& summaries) {
    std::vector<std::string> items;
    items.reserve(summaries.Lists.size());
    for (const auto& list : summaries.Lists)
        items.push_back(ListItemText(list.Name, list.Count));
    return items;
}

std::string ListNameFromItem(const std::string& item) {
    const auto cut = item.rfind('(');
    // Cutting at the last bracket keeps brackets of the name itself: "Birds (2)( 12 words)" gives
    // "Birds (2)".
    return cut == std::string::npos ? item : item.substr(0, cut);
}

bool UsablePuzzleWord(const std::string& word, std::string& usable) {
    std::string decoded;
    // The length is tested before the spaces go: "ice cream" counts as 9 and then gives the 8
    // letters "icecream".
    if (!DecodeCp1252References(word, decoded) ||
        decoded.size() > static_cast<std::size_t>(kPuzzleWordLengthLimit))
        return false;
    usable.clear();
    for (char c : decoded)
        if (c != ' ')
            usable.push_back(c);
    // Only spaces: nothing is left to hide or to cross.
    return !usable.empty();
}

PickerWords PickerWordsFor(std::int16_t activityKind, const std::vector<WordPair>& list) {
    PickerWords result;
    const bool puzzle = activityKind == kWordSearch || activityKind == kCrossword;
    int position = 0;
    std::string decoded;
    for (const auto& pair : list) {
        // Dropped words are counted too: when the second of three is unusable, ListPositions holds
        // 1 and 3.
        ++position;
        std::string word = pair.Word;
        // The scramble shuffles characters, so it needs every one of them
        // in the code page too; its words stay as the list has them.
        if ((puzzle && !UsablePuzzleWord(pair.Word, word)) ||
            (activityKind == kScramble && !DecodeCp1252References(pair.Word, decoded))) {
            result.WordsRemoved = true;
            continue;
        }
        // Reached only by a word that passed the filter, so exactly 1000 usable words leave
        // Truncated false.
        if (result.Words.size() == static_cast<std::size_t>(kMaxWords)) {
            result.Truncated = true;
            break;
        }
        // The three vectors grow together, so one index serves a word, its meaning and its
        // position.
        result.Words.push_back(std::move(word));
        result.Definitions.push_back(pair.Meaning);
        result.ListPositions.push_back(position);
    }
    return result;
}

std::string UsableWordsLabel(int wordCount) {
    return "This list contains " + SignedNumber(wordCount) +
           " total words that are usable for this activity";
}

std::string MarkedLabel(int markedCount) {
    return "Total words marked: " + SignedNumber(markedCount);
}

std::string MarkedLabelCaps(int markedCount) {
    return "Total Words Marked: " + SignedNumber(markedCount);
}

ChooseAllStep ChooseAllRule(std::int16_t bestPuzzle, std::int16_t activityKind, int wordCount) {
    // A crossword of 50 words is marked whole and one of 51 asks first. With bestPuzzle set, a
    // crossword of any length comes to MarkAll.
    if (bestPuzzle == 0 && activityKind == kCrossword && wordCount > kCrosswordChooseLimit)
        return ChooseAllStep::AskCrosswordLimit;
    if (wordCount < kWordSearchLimit || activityKind != kWordSearch)
        return ChooseAllStep::MarkAll;
    return ChooseAllStep::AskWordSearchLimit;
}

ContinueCheck ContinueRule(std::int16_t activityKind, int markedCount) {
    if (activityKind == kWordSearch && markedCount > kWordSearchLimit)
        return ContinueCheck::TooManyForWordSearch;
    if (markedCount == 0)
        return ContinueCheck::NoneMarked;
    return ContinueCheck::Accept;
}

bool LooksLikeEmailAddress(const std::string& address) {
    return address.find('@') != std::string::npos;
}

} // namespace lq
