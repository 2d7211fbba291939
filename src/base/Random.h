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

    // The outputs not yet used, count of them (at least 1), for loops that
    // read many; Consume(k) then marks the first k of them used.
    const std::uint64_t* Block(int& count) {
        if (next_ >= kStateSize)
            Refill();
        count = kStateSize - next_;
        return out_.data() + next_;
    }
    void Consume(int k) { next_ += k; }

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

    // The draw of one engine output: Draw(n) is DrawOf(next output, n).
    static int DrawOf(std::uint64_t bits, int n) { return DrawFrom(Fraction(bits), n); }

    // Engine outputs in order until take(bits) returns true: the very numbers
    // a loop of Draw calls would use, read straight from the engine's block
    // (the builders' rejection loops draw millions of times). A loop may
    // look at a number's top bits before converting it with DrawOf.
    template <typename Take> void OutputsUntil(Take take) {
        for (;;) {
            int count = 0;
            const std::uint64_t* block = engine_.Block(count);
            int i = 0;
            // Four a turn: most numbers are passed over at once.
            for (; i + 3 < count; i += 4) {
                const int took = take(block[i])       ? 1
                                 : take(block[i + 1]) ? 2
                                 : take(block[i + 2]) ? 3
                                 : take(block[i + 3]) ? 4
                                                      : 0;
                if (took != 0) {
                    engine_.Consume(i + took);
                    return;
                }
            }
            for (; i < count; ++i) {
                if (take(block[i])) {
                    engine_.Consume(i + 1);
                    return;
                }
            }
            engine_.Consume(count);
        }
    }

    // The same two at a time: take(a, b) with a before b.
    template <typename Take> void OutputPairsUntil(Take take) {
        for (;;) {
            int count = 0;
            const std::uint64_t* block = engine_.Block(count);
            int i = 0;
            // Two pairs a turn: most pairs are passed over at once.
            for (; i + 3 < count; i += 4) {
                if (take(block[i], block[i + 1])) {
                    engine_.Consume(i + 2);
                    return;
                }
                if (take(block[i + 2], block[i + 3])) {
                    engine_.Consume(i + 4);
                    return;
                }
            }
            for (; i + 1 < count; i += 2) {
                if (take(block[i], block[i + 1])) {
                    engine_.Consume(i + 2);
                    return;
                }
            }
            engine_.Consume(i);
            if (i < count) { // a pair across the end of the block
                const std::uint64_t a = engine_();
                if (take(a, engine_()))
                    return;
            }
        }
    }

    // Draw(n) until accept(v) holds; returns that v.
    template <typename Accept> int DrawUntil(int n, Accept accept) {
        int v = 0;
        OutputsUntil([&](std::uint64_t bits) {
            v = DrawOf(bits, n);
            return accept(v);
        });
        return v;
    }

  private:
    Mt19937x64 engine_;
};

} // namespace lq
