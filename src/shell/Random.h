#pragma once
#include <array>
#include <cstdint>

namespace lq {

// The 64-bit Mersenne Twister (the very numbers of std::mt19937_64 for the
// same seed), made whole blocks at a time so that a draw is a table read:
// the puzzle builders draw millions of times per build.
class Mt19937x64 {
  public:
    static constexpr int kStateSize = 312;
    explicit Mt19937x64(std::uint64_t seed) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t operator()() {
        if (next_ >= kStateSize)
            Refill();
        return out_[next_++];
    }

  private:
    void Refill(); // twist the state, temper the next block of outputs
    // One spare entry past the end mirrors entry 0 during the twist.
    std::array<std::uint64_t, kStateSize + 1> state_{};
    std::array<std::uint64_t, kStateSize> out_{};
    int next_ = kStateSize;
};

// The one source of random choices. Seeded once from the clock in the
// program; tests seed it themselves. "Seed from the clock" steps inside a
// loop do not reseed: a fast loop would repeat the same draws.
class Random {
  public:
    Random(); // seeded from the clock
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.Seed(seed); }

    // r uniform in [0, 1): 53 random bits give a double strictly below 1.
    double Next() { return Fraction(engine_()); }
    // A whole number from 1 to n: int(r * n + 1).
    int Draw(int n) { return DrawFrom(Next(), n); }

    // The fraction of one engine output: its top 53 bits over 2^53.
    static double Fraction(std::uint64_t bits) {
        return static_cast<double>(bits >> 11) * 0x1.0p-53;
    }
    // int(r * n + 1), kept at n: for the largest r and n a power of two the
    // sum rounds up to n + 1, one past the end of the caller's table.
    static int DrawFrom(double r, int n) {
        const int drawn = static_cast<int>(r * n + 1);
        return drawn > n ? n : drawn;
    }

  private:
    Mt19937x64 engine_;
};

} // namespace lq
