/*
 * Quick checks of the base pieces: splitting and joining text lines, drawing whole numbers from 1
 * to n, and the starting values of ActivityState. The draws are tested both through a seeded
 * generator and through Fraction and DrawFrom with chosen bits, which reaches extremes that a
 * seeded run would hardly meet.
 */
#include "base/ActivityState.h"
#include "base/Random.h"
#include "base/TextFile.h"

#include <gtest/gtest.h>

#include <set>

namespace lq {
namespace {

TEST(TextLines, SplitFollowsLineEndRules) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR and CR LF end a line, but a lone LF is ordinary text. In "x\r\r\n" the first CR ends x
    // and the CR LF then ends an empty line.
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

TEST(RandomDraw, TheLargestFractionDrawsNeverPastN) {
    // All 53 bits set: r = 1 - 2^-53. With n a power of two, r * n + 1 sits
    // half a step below n + 1 and rounds up to it.
    const double top = Random::Fraction(~std::uint64_t{0});
    EXPECT_EQ(top, 1.0 - 0x1.0p-53);
    // Stops at 30 because 2^31 does not fit a 32-bit int.
    for (int shift = 0; shift <= 30; ++shift) {
        const int n = 1 << shift;
        EXPECT_EQ(Random::DrawFrom(top, n), n) << "n = " << n;
    }
    struct Case {
        std::uint64_t bits;
        int n;
        int drawn;
    };
    // The top bit alone gives one half: 0.5 * 7 + 1 = 4.5, cut to 4. One less falls just under a
    // half, so n = 2 still draws 1.
    const Case ordinary[] = {
        {0, 1, 1},
        {0, 1000, 1},
        {~std::uint64_t{0}, 3, 3},
        {~std::uint64_t{0}, 1000, 1000},
        {std::uint64_t{1} << 63, 4, 3},
        {std::uint64_t{1} << 63, 7, 4},
        {(std::uint64_t{1} << 63) - 1, 2, 1},
    };
    for (const auto& c : ordinary)
        EXPECT_EQ(Random::DrawFrom(Random::Fraction(c.bits), c.n), c.drawn)
            << c.bits << " of " << c.n;
}

TEST(ActivityStateDefaults, StartEmptyAndZero) {
    // Declared without braces, so the zeros must come from the type's own initialisers. Index 1000
    // has to exist because word entries count from 1.
    ActivityState s;
    EXPECT_EQ(s.WordCount, 0);
    EXPECT_EQ(s.Words[1000], "");
    EXPECT_EQ(s.WordState[1000], 0);
    EXPECT_EQ(s.CrossLetters[26][26], "");
}

} // namespace
} // namespace lq
