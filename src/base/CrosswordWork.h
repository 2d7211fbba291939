#pragma once
// The crossword's layout and the builder's progress, part of ActivityState.
// Plain fields: the builder keeps its own search tables, made from
// CrossLetters when it starts, so a direct write here cannot leave them
// behind.
#include <array>
#include <cstdint>
#include <string>

namespace lq {

constexpr int kCrossSize = 25; // printed rows and columns

struct WordRecord {
    std::int16_t NumberKey = 0; // 0 not placed; else the position whose number it carries
    std::int16_t Direction = 0; // 1 down, 2 across
};

struct CrosswordWork {
    // (row, column); rows and columns 1..25 are the grid, 0 and 26 the empty ring.
    std::array<std::array<std::string, 27>, 27> CrossLetters{};
    // (row, column) 0..25; a start square holds its placement position, later its clue number.
    std::array<std::array<std::int16_t, 26>, 26> CrossNumbers{};
    std::array<std::int16_t, 1001> PlacementOrder{}; // 1-based word indices
    std::array<WordRecord, 1001> WordRecords{};      // one per position, 1-based
    std::array<std::int16_t, 1001> LeftoverWords{};  // positions, 1-based
    std::int16_t LeftoverCount = 0;                  // entries used in LeftoverWords
    std::int16_t UnlinkedCount = 0;                  // choose mode: leftovers not linked
    std::int32_t AttemptCount = 0;                   // A: restarts so far, 0 for the first attempt
    // W: bound of the main placement loop; M in choose mode, Q / 4 in
    // best-puzzle mode, where it may be a fraction and drops by 1 at a time.
    double LayoutLimit = 0;
};

} // namespace lq
