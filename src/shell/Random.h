#pragma once
#include <cstdint>
#include <random>

namespace lq {

// The one source of random choices. Seeded once from the clock in the
// program; tests seed it themselves. "Seed from the clock" steps inside a
// loop do not reseed: a fast loop would repeat the same draws.
class Random {
  public:
    Random(); // seeded from the clock
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // r uniform in [0, 1): 53 random bits give a double strictly below 1.
    // Inline: the puzzle builders draw millions of times per build.
    double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    // A whole number from 1 to n: int(r * n + 1).
    int Draw(int n) { return static_cast<int>(Next() * n + 1); }

  private:
    std::mt19937_64 engine_;
};

} // namespace lq
