/*
 * Checks the decisions and texts behind the wizard's screens by calling plain functions on small
 * lists, with no window or file involved. The tests cover how lists are captioned, which words an
 * activity can use, and how many words may be marked. Most expected values sit right at a limit,
 * so a rule that moves by one shows up here.
 */
#include "base/ActivityState.h"
#include "wizard/PickerRules.h"

#include <gtest/gtest.h>

namespace lq {
namespace {

TEST(WizardChooseList, ItemsCaptionAndNames) {
    ListSummaries s;
    // Counts need not be whole: 12.5 is printed with its fraction, while 3 appears without a
    // decimal point.
    s.Lists = {{"Zoo", 3}, {"Birds", 10}, {"Apples (fruit)", 4}, {"apricots", 12.5}};
    s.Total = 29.5;
    const std::vector<std::string> expected = {"Zoo( 3 words)", "Birds( 10 words)",
                                               "Apples (fruit)( 4 words)", "apricots( 12.5 words)"};
    EXPECT_EQ(ListItems(s), expected); // the screen sorts them
    EXPECT_EQ(ChooseListCaption(17, 3), "Choose a list:  17 words available in  3 word lists.");
    EXPECT_EQ(ChooseListCaption(29.5, 4), "Choose a list:  29.5 words available in  4 word lists.");
    // The list's own name contains a bracket, so only the last bracket may be taken as the start
    // of the count; cutting at the first would leave "Apples".
    EXPECT_EQ(ListNameFromItem("Apples (fruit)( 4 words)"), "Apples (fruit)");
    EXPECT_EQ(ListNameFromItem("No Lists( 0 words)"), "No Lists");
}

TEST(WizardPicker, UsabilityFilterOnlyForPuzzles) {
    // Length is measured with the spaces still in: "ice cream sandwich" has 18 characters and is
    // left out of puzzles, although the 16 left without spaces would be under the limit of 17.
    const std::vector<WordPair> list = {{"sea  horse", "m1"},
                                        {"ice cream sandwich", "m2"}, // 18 characters
                                        {"seventeen-letters", "m3"},  // 17 characters
                                        {"don't 42 \xE9t\xE9", "m4"}};
    struct Case {
        std::int16_t kind;
        std::vector<std::string> words;
        bool removed;
    };
    const Case cases[] = {
        {kWordSearch, {"seahorse", "seventeen-letters", "don't42\xE9t\xE9"}, true},
        {kCrossword, {"seahorse", "seventeen-letters", "don't42\xE9t\xE9"}, true},
        {kScramble,
         {"sea  horse", "ice cream sandwich", "seventeen-letters", "don't 42 \xE9t\xE9"},
         false},
        {kMultipleChoice,
         {"sea  horse", "ice cream sandwich", "seventeen-letters", "don't 42 \xE9t\xE9"},
         false},
    };
    for (const auto& c : cases) {
        const PickerWords p = PickerWordsFor(c.kind, list);
        EXPECT_EQ(p.Words, c.words) << c.kind;
        EXPECT_EQ(p.WordsRemoved, c.removed) << c.kind;
        // Words and definitions run parallel, so a word that is dropped must take its definition
        // with it.
        ASSERT_EQ(p.Definitions.size(), p.Words.size());
        EXPECT_FALSE(p.Truncated);
    }
    EXPECT_EQ(PickerWordsFor(kWordSearch, list).Definitions,
              (std::vector<std::string>{"m1", "m3", "m4"}));
}

TEST(WizardPicker, PuzzlesLeaveOutWordsWithoutLetters) {
    // Only spaces: nothing would be left to hide or to cross.
    const std::vector<WordPair> list = {
        {"   ", "m1"}, {"cat", "m2"}, {std::string(17, ' '), "m3"}, {"", "m4"}, {" a ", "m5"}};
    for (const std::int16_t kind : {kWordSearch, kCrossword}) {
        const PickerWords p = PickerWordsFor(kind, list);
        // Spaces around a word go as well, so " a " remains as "a". The 17 spaces are within the
        // length limit but are dropped because nothing is left of them.
        EXPECT_EQ(p.Words, (std::vector<std::string>{"cat", "a"})) << kind;
        EXPECT_EQ(p.Definitions, (std::vector<std::string>{"m2", "m5"})) << kind;
        EXPECT_TRUE(p.WordsRemoved) << kind;
    }
    EXPECT_EQ(PickerWordsFor(kFillInQuiz, list).Words.size(), list.size());
}

TEST(WizardPicker, KeepsAtMostOneThousandWords) {
    std::vector<WordPair> list;
    for (int i = 0; i < 1003; ++i)
        list.push_back({"w" + std::to_string(i), "m"});
    // Words run from w0 to w1002; the first thousand are kept, so the last is w999.
    const PickerWords p = PickerWordsFor(kStudyGuide, list);
    EXPECT_EQ(p.Words.size(), 1000u);
    EXPECT_EQ(p.Words.back(), "w999");
    EXPECT_TRUE(p.Truncated);
    // Exactly one thousand still fits, so nothing is reported as cut off.
    list.resize(1000);
    EXPECT_FALSE(PickerWordsFor(kStudyGuide, list).Truncated);
}

TEST(WizardPicker, LabelTexts) {
    EXPECT_EQ(UsableWordsLabel(12),
              "This list contains  12 total words that are usable for this activity");
    EXPECT_EQ(MarkedLabel(0), "Total words marked:  0");
    EXPECT_EQ(MarkedLabelCaps(12), "Total Words Marked:  12");
}

TEST(WizardPicker, ChooseAllAndContinueLimits) {
    // A nonzero best lifts the crossword question: 200 words are then marked without asking.
    struct Case {
        std::int16_t best, kind;
        int words;
        ChooseAllStep step;
    };
    const Case cases[] = {
        {0, kCrossword, 51, ChooseAllStep::AskCrosswordLimit},
        {0, kCrossword, 50, ChooseAllStep::MarkAll},
        {1, kCrossword, 200, ChooseAllStep::MarkAll},
        {0, kWordSearch, 74, ChooseAllStep::MarkAll},
        {0, kWordSearch, 75, ChooseAllStep::AskWordSearchLimit},
        {0, kWordSearch, 80, ChooseAllStep::AskWordSearchLimit},
        {0, kStudyGuide, 900, ChooseAllStep::MarkAll},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseAllRule(c.best, c.kind, c.words), c.step) << c.kind << " " << c.words;

    // The two word search limits differ by one: choosing all asks from 75 on, while continuing
    // still accepts 75 and refuses 76. A crossword of 60 passes here, though choosing all would
    // have asked.
    EXPECT_EQ(ContinueRule(kWordSearch, 76), ContinueCheck::TooManyForWordSearch);
    EXPECT_EQ(ContinueRule(kWordSearch, 75), ContinueCheck::Accept);
    EXPECT_EQ(ContinueRule(kCrossword, 60), ContinueCheck::Accept);
    EXPECT_EQ(ContinueRule(kFillInQuiz, 0), ContinueCheck::NoneMarked);
}

// Nothing has to stand before or after the sign, and spaces don't matter.
TEST(WizardOptions, EmailAddressNeedsOnlyAnAt) {
    EXPECT_TRUE(LooksLikeEmailAddress("@"));
    EXPECT_TRUE(LooksLikeEmailAddress("a b@"));
    EXPECT_FALSE(LooksLikeEmailAddress(""));
    EXPECT_FALSE(LooksLikeEmailAddress("teacher.example.org"));
}

} // namespace
} // namespace lq
