#include "base/Random.h"

#include <chrono>

namespace lq {

namespace {
constexpr int kShift = 156; // the twist's middle distance
constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ull;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = ~kUpper;

std::uint64_t Twist(std::uint64_t far, std::uint64_t here, std::uint64_t after) {
    const std::uint64_t y = (here & kUpper) | (after & kLower);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}
std::uint64_t Temper(std::uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ull;
    z ^= (z << 17) & 0x71D67FFFEDA60000ull;
    z ^= (z << 37) & 0xFFF7EEE000000000ull;
    return z ^ (z >> 43);
}
} // namespace

void Mt19937x64::Seed(std::uint64_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kStateSize; ++i) {
        const std::uint64_t prev = state_[i - 1];
        state_[i] = 6364136223846793005ull * (prev ^ (prev >> 62)) + static_cast<std::uint64_t>(i);
    }
    next_ = kStateSize;
}

// Plain loops of fixed length without carried dependencies, so that the
// compiler can work on several entries at once; with wider registers where
// the processor has them (chosen once at load time).
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
static void
TwistAndTemper(std::uint64_t* __restrict x, std::uint64_t* __restrict out) {
    constexpr int n = Mt19937x64::kStateSize;
    // Each new entry is tempered as soon as it is made.
    for (int i = 0; i < n - kShift; ++i)
        out[i] = Temper(x[i] = Twist(x[i + kShift], x[i], x[i + 1]));
    x[n] = x[0];
    for (int i = n - kShift; i < n; ++i)
        out[i] = Temper(x[i] = Twist(x[i - (n - kShift)], x[i], x[i + 1]));
}

void Mt19937x64::Refill() {
    TwistAndTemper(state_.data(), out_.data());
    next_ = 0;
}

Random::Random()
    : Random(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

} // namespace lq
