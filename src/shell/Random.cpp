/*
 * Turns the clock's tick count since its epoch into the engine's seed.
 */
#include "shell/Random.h"

#include <chrono>

namespace lq {

Random::Random()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

} // namespace lq
