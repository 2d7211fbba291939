#pragma once
// The crossword builder's layout and working data, part of ActivityState.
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
    std::int32_t AttemptCount = 0; // A: restarts so far, 0 for the first attempt
    // W: bound of the main placement loop; M in choose mode, Q / 4 in
    // best-puzzle mode, where it may be a fraction and drops by 1 at a time.
    double LayoutLimit = 0;

    // The builder's compact copy of CrossLetters (0 = empty) and, per row, a
    // bit per filled column, kept in step by every placement so that the
    // crossing search visits filled squares only.
    std::array<std::array<char, 27>, 27> LetterCodes{};
    std::array<std::uint32_t, 27> FilledColumns{};
    // Per character code and row, a bit per column holding that code.
    std::array<std::array<std::uint32_t, 27>, 256> LetterRows{};

    // Squares filled since the layout began, in order (row * 32 + column).
    // A word that crosses nothing on a grid can cross it later only along a
    // square filled since then, so its next search looks there alone.
    std::array<std::uint16_t, 1024> FilledSquares{};
    std::int16_t FilledCount = 0;
    // Per position: FilledCount + 1 when its crossing search last found
    // nothing; 0 when unknown.
    std::array<std::int16_t, 1001> NoCrossingSince{};
};

} // namespace lq
