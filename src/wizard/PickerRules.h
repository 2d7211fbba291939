#pragma once
// The rules the wizard's screens apply, without any window: the list choice,
// the word picker's filter, limits and label texts, and the option screens'
// checks. Texts are Windows-1252 bytes.
#include "lists/ListStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lq {

// ---- Choose-list screen -------------------------------------------------

// A number after one space that stands in the place of a sign, in its
// shortest decimal form: 12 -> " 12", 12.5 -> " 12.5".
std::string SignedNumber(double value);

// "Weather( 12 words)".
std::string ListItemText(const std::string& name, double count);
// "Choose a list: " + total + " words available in " + lists + " word lists."
std::string ChooseListCaption(double total, int listCount);
// The item texts in file order; the screen sorts them for display.
std::vector<std::string> ListItems(const ListSummaries& summaries);
// The list name of an item: everything before its last "(".
std::string ListNameFromItem(const std::string& item);

// ---- Word picker --------------------------------------------------------

inline constexpr int kPuzzleWordLengthLimit = 17;
inline constexpr int kWordSearchLimit = 75;
inline constexpr int kCrosswordChooseLimit = 50;

// The word as a puzzle can use it: its character references decoded, one
// character a square, and spaces taken out. False when the decoded word is
// longer than 17 characters (spaces included), holds nothing but spaces, or
// holds a reference to a character outside Windows-1252.
bool UsablePuzzleWord(const std::string& word, std::string& usable);

struct PickerWords {
    std::vector<std::string> Words;
    std::vector<std::string> Definitions;
    std::vector<int> ListPositions; // of each word in the list, from 1
    bool WordsRemoved = false;      // the filter dropped at least one word
    bool Truncated = false;         // more than the word tables hold; the rest is left out
};

// The words the picker offers for an activity kind: the puzzles (0, 1) go
// through the usability filter; the scramble leaves out the words holding a
// reference to a character outside Windows-1252 and keeps the others as they
// are; the others use every word unchanged. At most 1000 words are kept (the
// word tables end there).
PickerWords PickerWordsFor(std::int16_t activityKind, const std::vector<WordPair>& list);

std::string UsableWordsLabel(int wordCount);  // Label2
std::string MarkedLabel(int markedCount);     // RecountMarks: "Total words marked: " + n
std::string MarkedLabelCaps(int markedCount); // Choose All Words: "Total Words Marked: " + n

enum class ChooseAllStep {
    AskCrosswordLimit,  // ask to mark the first 50, then show the tip
    MarkAll,            // mark every word
    AskWordSearchLimit, // ask to mark the first 75
};
ChooseAllStep ChooseAllRule(std::int16_t bestPuzzle, std::int16_t activityKind, int wordCount);

enum class ContinueCheck { TooManyForWordSearch, NoneMarked, Accept };
ContinueCheck ContinueRule(std::int16_t activityKind, int markedCount);

// ---- Option screens -----------------------------------------------------

// The only test an address gets: it holds an "@" somewhere.
bool LooksLikeEmailAddress(const std::string& address);

// ---- The system's texts -------------------------------------------------

namespace wiztext {
inline constexpr const char* kChooseHeading = "Choose the word list you want to use";
inline constexpr const char* kDirections =
    "Use the use the spacebar or click a word with the mouse to mark/unmark a word for use.";
inline constexpr const char* kInitialMarked = "Total words marked: 0";
// Choose All Words with the first 50 or 75 words: the texts stand as the system has them.
inline constexpr const char* kMarkedFirst50 = "Total Words Marked: 50";
inline constexpr const char* kMarkedFirst75 = "Total Words Marked: 75";
inline constexpr const char* kCrosswordLimitQuestion =
    "There is a limit of 50 words for a crossword puzzle. Would you like to choose the first 50 "
    "words on this list?";
inline constexpr const char* kCrosswordLimitCaption = "Crossword Words";
inline constexpr const char* kCrosswordTip =
    "Tip: If you use the <Make Best Puzzle> option on the previous screen, you will get a much "
    "better puzzle with more words in it.";
inline constexpr const char* kTipCaption = "Tip";
inline constexpr const char* kWordSearchLimitQuestion =
    "There is a limit of 75 words for a word search puzzle. Would you like to choose the first 75 "
    "words on this list?";
inline constexpr const char* kWordSearchLimitCaption = "Word Search Words";
inline constexpr const char* kTooManyWords =
    "Please choose less than 75 words or less for a Word Search puzzle.";
inline constexpr const char* kNoneMarked = "You need to mark some words first!";
inline constexpr const char* kHeyCaption = "Hey!";
inline constexpr const char* kGiveDefinitionQuestion =
    "Do you want to provide the defintion as a clue for each scrambled word?";
inline constexpr const char* kGiveDefinitionCaption = "Give Definition?";
inline constexpr const char* kNoWordsItem = "No Words";
inline constexpr const char* kNoUsableWords =
    "There were not enough usable words on this list for this activity The words must not "
    "contain non-letter characters, and the word length must not excede 17 characters.";
inline constexpr const char* kOopsCaption = "Oops!";
inline constexpr const char* kWordsRemoved =
    "Some words were removed from the list becuase they exceded the character limit for this "
    "activity or they contained non-letter characters that wouldn't work well with this activity.";
inline constexpr const char* kWordsRemovedCaption = "Unusable words";
// Our own: a list longer than the word tables.
inline constexpr const char* kListTooLong =
    "This list has more than 1000 words. Only its first 1000 words can be used for an activity.";
inline constexpr const char* kListTooLongCaption = "Long list";
inline constexpr const char* kInvalidEmail = "Enter a valid email address before continuing...";
inline constexpr const char* kNoConfirmMessage =
    "Please enter a confirmation message before continuing.";
inline constexpr const char* kDefaultConfirmMessage =
    "The quiz has been successfully emailed. Thank you!";
inline constexpr const char* kWaitText = "Your activity is being created. Please wait a moment...";
inline constexpr const char* kBackdropText = "Follow the steps below to create your activity:";
} // namespace wiztext

} // namespace lq
