// The block-made twister behind the puzzle draws must give the standard
// 64-bit Mersenne Twister's numbers: stored seeds repeat their puzzles.
#include "base/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace lq {
namespace {

TEST(PuzzleRandom, EngineMatchesTheStandardTwisterAcrossBlocksAndReseeds) {
    for (const std::uint64_t seed : {0ull, 1ull, 5489ull, 4242ull, ~0ull}) {
        SCOPED_TRACE(seed);
        Mt19937x64 engine(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 3 * Mt19937x64::kStateSize + 7; ++i)
            ASSERT_EQ(engine(), standard()) << "number " << i;
        engine.Seed(seed + 1); // mid-block
        standard.seed(seed + 1);
        for (int i = 0; i < Mt19937x64::kStateSize + 1; ++i)
            ASSERT_EQ(engine(), standard()) << "after reseed, number " << i;
    }
    Random random(2024);
    std::mt19937_64 standard(2024);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random.Next(), static_cast<double>(standard() >> 11) * 0x1.0p-53);
}

} // namespace
} // namespace lq
