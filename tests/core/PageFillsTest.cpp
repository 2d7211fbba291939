/*
 * Checks how the marks in WordState turn a word list into the parallel lists of a page. The tests
 * start from the same ten words, set marks by hand and compare the lists by position, since entry
 * i of one bank belongs to entry i of the other. The study guide must keep list order and leave
 * the marks alone, while the scramble may reorder the words but clears the marks it used.
 */
#include "pages/WordListFills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace lq;

namespace {

std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

std::unique_ptr<ActivityState> TenWords() {
    auto s = std::make_unique<ActivityState>();
    // The accented word is split into two literals because a hex escape takes in every hex digit
    // that follows, so the b after E9 would become part of the escape.
    const char* words[] = {"a",
                           "b\xE9"
                           "b\xE9",
                           "sea horse",
                           "x-ray",
                           "it's",
                           "abcdefghijklmnopqrstuvwxyz0123456789",
                           "noon",
                           "q",
                           "*star*",
                           "zed"};
    s->WordCount = 10;
    // Words and Definitions count from 1, the C array from 0. Word 3 is "sea horse" and its
    // definition "meaning 3", which lets a test match the two by index.
    for (int i = 1; i <= 10; ++i) {
        s->Words[i] = words[i - 1];
        s->Definitions[i] = "meaning " + std::to_string(i);
    }
    return s;
}

TEST(PageFills, StudyGuideKeepsListOrderOfMarkedWords) {
    auto s = TenWords();
    // The marks are set out of order, so a fill that followed the order of marking would give 9,
    // 2, 5 instead of 2, 5, 9.
    for (int i : {9, 2, 5})
        s->WordState[i] = 1;
    HandOverLists l;
    FillStudyGuide(*s, l);
    EXPECT_EQ(l.WBank1, (std::vector<std::string>{"b\xE9"
                                                  "b\xE9",
                                                  "it's", "*star*"}));
    EXPECT_EQ(l.WBank2, (std::vector<std::string>{"meaning 2", "meaning 5", "meaning 9"}));
    EXPECT_EQ(s->WordState[2], 1); // the study guide does not use marks up
}

TEST(PageFills, ScrambleShufflesEveryMarkedWordOnce) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        auto s = TenWords();
        for (int i : {1, 2, 3, 4, 5, 6, 9})
            s->WordState[i] = 1;
        // Has to equal the number of marks set just above.
        s->MarkedCount = 7;
        HandOverLists l;
        Random r(seed);
        FillScramble(*s, l, r);
        ASSERT_EQ(l.WBank1.size(), 7u);
        ASSERT_EQ(l.WBank2.size(), 7u);
        ASSERT_EQ(l.AnswerList.size(), 7u);
        std::vector<std::string> seen = l.AnswerList;
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> want = {"a",
                                         "b\xE9"
                                         "b\xE9",
                                         "sea horse",
                                         "x-ray",
                                         "it's",
                                         "abcdefghijklmnopqrstuvwxyz0123456789",
                                         "*star*"};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen, want);
        for (std::size_t i = 0; i < 7; ++i) {
            // all characters of the word, the 36-character one included
            EXPECT_EQ(Sorted(l.WBank1[i]), Sorted(l.AnswerList[i]));
            // Counting from begin() rather than begin() + 1 gives the 1-based index: "sea horse"
            // is found at 3, so its clue must be "meaning 3".
            const int k = static_cast<int>(
                std::find(s->Words.begin() + 1, s->Words.begin() + 11, l.AnswerList[i]) -
                s->Words.begin());
            EXPECT_EQ(l.WBank2[i], s->Definitions[k]);
        }
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(s->WordState[i], 0);
    }
}

TEST(PageFills, ScrambleReallyShufflesLongWords) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz0123456789";
    Random r(7);
    int changedTail = 0;
    // The word has 36 characters, so substr(25) compares the last 11. A result shorter than 25
    // would make substr throw.
    for (int i = 0; i < 20; ++i)
        changedTail += ScrambleWord(word, r).substr(25) != word.substr(25);
    // At least 16 of 20 tails must differ; up to four may come out unchanged.
    EXPECT_GT(changedTail, 15); // characters past 25 move too
    EXPECT_EQ(ScrambleWord("q", r), "q");
    EXPECT_EQ(ScrambleWord("", r), "");
}

} // namespace
