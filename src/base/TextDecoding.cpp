#include "base/TextDecoding.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lq {
namespace {

// Code points of the bytes 0x80 to 0x9F, indexed by the byte minus 0x80; for other bytes the code
// point is the same number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char32_t kDamaged = 0xFFFD;
constexpr std::size_t kKeptUnstorable = 8;

// The code point of the UTF-8 sequence at `i`, advancing `i` past it; a
// damaged sequence gives kDamaged and advances one byte.
char32_t NextUtf8(const std::string& s, std::size_t& i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; a lower result is an overlong form and
    // counts as damage.
    char32_t least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, c = b & 0x07, least = 0x10000;
    } else {
        ++i;
        return kDamaged;
    }
    if (i + length > s.size()) {
        ++i;
        return kDamaged;
    }
    for (std::size_t k = 1; k < length; ++k) {
        // Only the first byte is given up, so a good character after the damage is still read: E2
        // 41 42 gives one damaged character, then "A" and "B".
        if ((at(i + k) & 0xC0) != 0x80) {
            ++i;
            return kDamaged;
        }
        c = (c << 6) | (at(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kDamaged;
    }
    i += length;
    return c;
}

// Valid UTF-8 with at least one character beyond ASCII: plainly UTF-8, since
// Windows-1252 text with accents almost never forms valid sequences.
bool PlainlyUtf8(const std::string& s) {
    bool multiByte = false;
    for (std::size_t i = 0; i < s.size();) {
        const bool ascii = static_cast<unsigned char>(s[i]) < 0x80;
        if (NextUtf8(s, i) == kDamaged)
            return false;
        multiByte = multiByte || !ascii;
    }
    return multiByte;
}

class Writer {
  public:
    Writer(std::string& out, DecodeReport& report) : out_(out), report_(report) {}
    void Put(char32_t c) {
        int b = Cp1252ByteFor(c);
        if (b < 0) {
            Remember(c);
            b = kStandIn;
        }
        out_[at_++] = static_cast<char>(b);
    }
    std::size_t Size() const { return at_; }

  private:
    void Remember(char32_t c) {
        auto& kept = report_.Unstorable;
        const bool known = std::any_of(kept.begin(), kept.end(),
                                       [&](const UnstorableChar& u) { return u.CodePoint == c; });
        // One entry at least, so a file full of one character is still caught.
        if (kept.empty() || (!known && kept.size() < kKeptUnstorable))
            kept.push_back({c, at_});
    }
    std::string& out_;
    DecodeReport& report_;
    std::size_t at_ = 0;
};

} // namespace

int Cp1252ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

char32_t Cp1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80u] : byte;
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (const unsigned char c : cp1252) {
        const auto u = static_cast<unsigned>(Cp1252CodePoint(c));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Three bytes are enough for every entry of the table: byte 0x80 is U+20AC and becomes
            // E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

TextEncoding DetectEncoding(const std::string& bytes) {
    const auto starts = [&](std::string_view mark) {
        // compare stops at the end of the text, so a text shorter than the mark simply does not
        // match.
        return bytes.compare(0, mark.size(), mark) == 0;
    };
    if (starts("\xEF\xBB\xBF"))
        return TextEncoding::Utf8;
    if (starts("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (starts("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    return PlainlyUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

DecodeReport DecodeToCp1252(std::string& bytes) {
    DecodeReport report;
    report.Encoding = DetectEncoding(bytes);
    std::size_t from = 0;
    switch (report.Encoding) {
    case TextEncoding::Cp1252:
        return report;
    case TextEncoding::Utf8:
        from = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        break;
    default:
        // UTF-16 is recognised by its mark alone, so there are always two mark bytes to skip.
        from = 2;
        break;
    }

    // Each character takes at least as many bytes in the file as the one
    // byte it becomes, so writing behind the reading never overtakes it.
    Writer out(bytes, report);
    if (report.Encoding == TextEncoding::Utf8) {
        for (std::size_t i = from; i < bytes.size();)
            out.Put(NextUtf8(bytes, i));
    } else {
        const bool little = report.Encoding == TextEncoding::Utf16LE;
        const auto unit = [&](std::size_t i) -> char32_t {
            const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
            const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
            return static_cast<char32_t>(hi << 8 | lo);
        };
        std::size_t i = from;
        for (; i + 1 < bytes.size(); i += 2) {
            const char32_t u = unit(i);
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
                const char32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Joins the two halves, ten bits from each: D83D DE00 gives 0x10000 + 0xF400 +
                    // 0x200 = 0x1F600. The extra step of 2 skips the second half.
                    out.Put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            // A half without its partner is damage; the unit after it is still read on its own.
            out.Put(u >= 0xD800 && u <= 0xDFFF ? kDamaged : u);
        }
        if (i < bytes.size()) // half a character at the end
            out.Put(kDamaged);
    }
    bytes.resize(out.Size());
    return report;
}

} // namespace lq
