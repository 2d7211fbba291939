#pragma once
// Turns the bytes of a text file written in another encoding into the
// program's own Windows-1252, in place, so a teacher's UTF-8 or UTF-16 file
// reads as what it is instead of as garbled bytes.
#include <cstddef>
#include <string>
#include <vector>

namespace lq {

enum class TextEncoding { Cp1252, Utf8, Utf16LE, Utf16BE };

// A character Windows-1252 cannot hold, and where its stand-in stands in the
// decoded text.
struct UnstorableChar {
    char32_t CodePoint = 0;
    std::size_t Offset = 0;
};

struct DecodeReport {
    TextEncoding Encoding = TextEncoding::Cp1252;
    // The first few distinct characters that became kStandIn; any at all
    // means the decoded text is not the file's text.
    std::vector<UnstorableChar> Unstorable;
};

// The character that takes the place of one Windows-1252 cannot hold.
inline constexpr char kStandIn = '?';

// Reads a byte-order mark (UTF-8, UTF-16 LE or BE), or else valid UTF-8 that
// holds at least one multi-byte sequence, as that encoding; anything else is
// already Windows-1252 and stays as it is. Decodes `bytes` in place, never
// growing it; a damaged sequence counts as a character that cannot be held.
DecodeReport DecodeToCp1252(std::string& bytes);

// The encoding DecodeToCp1252 reads `bytes` as.
TextEncoding DetectEncoding(const std::string& bytes);

// The Windows-1252 byte of a code point, or -1 when there is none, and the
// code point of a byte. The five bytes the code page leaves undefined stand
// for the C1 controls of the same number, as Windows reads them, so every
// byte survives a round trip.
int Cp1252ByteFor(char32_t c);
char32_t Cp1252CodePoint(unsigned char byte);

// Windows-1252 text as UTF-8 (file names on this system, manifests).
std::string Cp1252ToUtf8(const std::string& cp1252);

} // namespace lq
