#include "shell/ActivityState.h"
#include "shell/Random.h"
#include "shell/TextFile.h"

#include <gtest/gtest.h>

#include <set>

namespace lq {
namespace {

TEST(TextLines, SplitFollowsLineEndRules) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\nb\r\n", {"a\nb"}},
        {"x\r\r\n", {"x", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(JoinLines({"a", "", "\xE9"}), "a\r\n\r\n\xE9\r\n");
}

TEST(RandomDraw, StaysWithinOneToN) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int k = r.Draw(7);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 7);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(ActivityStateDefaults, StartEmptyAndZero) {
    ActivityState s;
    EXPECT_EQ(s.WordCount, 0);
    EXPECT_EQ(s.Words[1000], "");
    EXPECT_EQ(s.WordState[1000], 0);
    EXPECT_EQ(s.CrossLetters[26][26], "");
}

} // namespace
} // namespace lq
