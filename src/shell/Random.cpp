#include "shell/Random.h"

#include <chrono>

namespace lq {

Random::Random()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double Random::Next() {
    // 53 random bits give a double strictly below 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace lq
