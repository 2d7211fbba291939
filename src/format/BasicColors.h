#pragma once
// The basic colours of the colour picker: 6 rows of 8, as #RRGGBB numbers.
// The sixth row repeats 400040, as the classic basic palette does.
#include <array>
#include <cstdint>

namespace lq {

inline constexpr int kBasicColorRows = 6;
inline constexpr int kBasicColorColumns = 8;

inline constexpr std::array<std::uint32_t, kBasicColorRows* kBasicColorColumns> kBasicColorsRgb = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

// The short name a screen reader says for each basic colour, in the same order.
inline constexpr std::array<const char*, kBasicColorRows* kBasicColorColumns> kBasicColorNames = {
    "Light red", "Light yellow",  "Light green", "Spring green", "Light cyan",   "Sky blue",
    "Pink",      "Light magenta", "Red",         "Yellow",       "Lime",         "Bright green",
    "Cyan",      "Steel blue",    "Grey blue",   "Magenta",      "Brown",        "Orange",
    "Green",     "Teal",          "Navy blue",   "Periwinkle",   "Plum",         "Deep pink",
    "Maroon",    "Dark orange",   "Dark green",  "Sea green",    "Blue",         "Dark blue",
    "Purple",    "Violet",        "Dark maroon", "Dark brown",   "Forest green", "Dark teal",
    "Navy",      "Midnight blue", "Dark purple", "Indigo",       "Black",        "Olive",
    "Khaki",     "Grey",          "Slate",       "Silver",       "Dark purple",  "White",
};

// #RRGGBB as a number to the colour number the pages read: red in the low
// byte (0x00BBGGRR).
constexpr std::int32_t ColorNumberFromRgb(std::uint32_t rgb) {
    return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// A colour number back to #RRGGBB as a number.
constexpr std::uint32_t RgbFromColorNumber(std::int32_t number) {
    const auto n = static_cast<std::uint32_t>(number);
    return ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
}

} // namespace lq
