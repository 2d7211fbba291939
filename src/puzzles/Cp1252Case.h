#pragma once
// Upper-casing of Windows-1252 bytes, one byte to one byte. Letters whose
// capital lies outside the code page (ß, µ) stay as they are.
#include <string>
#include <string_view>

namespace lq {

constexpr unsigned char Cp1252UpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // š -> Š
    case 0x9C: return 0x8C; // œ -> Œ
    case 0x9E: return 0x8E; // ž -> Ž
    case 0xFF: return 0x9F; // ÿ -> Ÿ
    default: break;
    }
    // à..þ -> À..Þ, except ÷ (0xF7), which is no letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    return c;
}

constexpr unsigned char Cp1252LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: break;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

inline char Cp1252Upper(char c) {
    return static_cast<char>(Cp1252UpperByte(static_cast<unsigned char>(c)));
}

inline char Cp1252Lower(char c) {
    return static_cast<char>(Cp1252LowerByte(static_cast<unsigned char>(c)));
}

inline std::string Cp1252UpperString(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Cp1252Upper(c);
    return out;
}

inline std::string Cp1252LowerString(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Cp1252Lower(c);
    return out;
}

} // namespace lq
