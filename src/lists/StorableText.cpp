/*
 * Converts between the UTF-8 text of the screens and the Windows-1252 bytes of a list file line,
 * and words the message when a text cannot be stored. CheckStorable decodes the text with Next and
 * turns each character into its byte or, outside list names, into a decimal reference such as
 * "&#1078;". StoredTextUtf8 goes the other way. Both ask StoredAsReference which characters may
 * take that form, so a rule changed there changes writing and reading together. StorableMessage
 * expects the result of CheckStorable and the same use.
 */
#include "lists/StorableText.h"

#include "base/TextDecoding.h"
#include "lists/ListStore.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace lq {
namespace {

// Beyond CR and LF this takes in the Unicode next-line, line-separator and paragraph-separator
// characters. StoredAsReference asks it too, so a stored "&#8232;" stays those seven characters
// when shown.
bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `at`, advancing it; malformed input gives U+FFFD
// and skips one byte.
char32_t Next(std::string_view s, std::size_t& at) {
    // The caller must keep `at` below the size, as this byte is read unchecked.
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t extra = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead >> 5) == 0x6)
        extra = 1;
    else if ((lead >> 4) == 0xE)
        extra = 2;
    else if ((lead >> 3) == 0x1E)
        extra = 3;
    // No class matched (a stray continuation byte, or 0xF8 and up), or the text ends inside the
    // sequence.
    if (extra == 0 || at + extra >= s.size()) {
        ++at;
        return kReplacement;
    }
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes.
    char32_t c = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[at + k]);
        if ((cont & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD, then "A".
            ++at;
            return kReplacement;
        }
        c = (c << 6) | (cont & 0x3Fu);
    }
    // The smallest value each length may carry. C0 AF would decode to 0x2F, below 0x80, and is
    // refused as an overlong form.
    static constexpr std::array<char32_t, 4> kMin = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += extra + 1;
    return c;
}

// Does not check its argument: a surrogate would be encoded as it stands. U+0436 gives D0 B6.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

const char* UseWord(TextUse use) {
    switch (use) {
    case TextUse::Word:
        return "word";
    case TextUse::Meaning:
        return "meaning";
    case TextUse::Name:
        return "list name";
    }
    return "text";
}

} // namespace

bool StoredAsReference(char32_t c) {
    if (c < 0xA0 || c > 0x10FFFF || Cp1252ByteFor(c) >= 0 || IsLineBreak(c))
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    // The mask ignores the plane, so U+1FFFE and U+1FFFF fail like U+FFFE. U+FFFD is what Next
    // returns for malformed input, which must not end up stored as "&#65533;".
    if (c == kReplacement || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    return true;
}

std::string StoredTextUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (std::size_t i = 0; i < cp1252.size();) {
        // Only "&#" digits ";" with no leading zero: the one form the store
        // writes, so what is shown stores back to the same bytes.
        if (cp1252[i] == '&' && i + 3 < cp1252.size() && cp1252[i + 1] == '#' &&
            cp1252[i + 2] >= '1' && cp1252[i + 2] <= '9') {
            // At most eight digits are read, so `code` cannot overflow. Eight already fail the
            // test below, since the highest code point, 1114111, has seven.
            std::size_t end = i + 2;
            std::uint32_t code = 0;
            while (end < cp1252.size() && end - i - 2 < 8 && cp1252[end] >= '0' &&
                   cp1252[end] <= '9')
                code = code * 10 + static_cast<std::uint32_t>(cp1252[end++] - '0');
            if (end < cp1252.size() && cp1252[end] == ';' && end - i - 2 <= 7 &&
                StoredAsReference(code)) {
                out += Utf8(code);
                i = end + 1;
                continue;
            }
        }
        // Anything that is not a complete, accepted reference falls through to here, and its "&"
        // is shown as a plain character.
        const auto b = static_cast<unsigned char>(cp1252[i++]);
        out += Utf8(Cp1252CodePoint(b));
    }
    return out;
}

// Stops at the first problem, and fills Bytes only when every check has passed. Empty text passes,
// even as a name; ListStore refuses an empty name itself.
StorableCheck CheckStorable(std::string_view utf8, TextUse use) {
    StorableCheck check;
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = Next(utf8, at);
        // Must come before the byte lookup: CR and LF have Windows-1252 bytes and would pass as
        // ordinary characters.
        if (IsLineBreak(c)) {
            check.Problem = StorableProblem::LineBreak;
            return check;
        }
        int b = Cp1252ByteFor(c);
        if (b >= 0) {
            bytes.push_back(static_cast<char>(b));
        } else if (use != TextUse::Name && StoredAsReference(c)) {
            bytes += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ';';
        } else {
            check.Problem = StorableProblem::Character;
            check.Character = Utf8(c);
            return check;
        }
    }
    // Measured after conversion, so a reference counts in full: ten letters stored like "&#1078;"
    // need 70 bytes.
    if (bytes.size() > kStoredLineMaxBytes) {
        check.Problem = StorableProblem::TooLong;
        check.Length = bytes.size();
        return check;
    }
    // ListStore compares whole lines with the separator, so only an exact match is refused; "<New
    // List>" within a longer text is fine.
    if (bytes == kListSeparator) {
        check.Problem = StorableProblem::Separator;
        return check;
    }
    // AppendList clears a file holding nothing but this line, so a list of that name without words
    // would vanish. Words and meanings may still read so.
    if (use == TextUse::Name && bytes == kNoListsMarker) {
        check.Problem = StorableProblem::NoListsMarker;
        return check;
    }
    check.Bytes = std::move(bytes);
    return check;
}

std::string StorableMessage(const StorableCheck& check, TextUse use) {
    const std::string what = UseWord(use);
    switch (check.Problem) {
    case StorableProblem::None:
        return {};
    case StorableProblem::Character: {
        // The code names characters that cannot be seen (a zero-width space).
        std::size_t at = 0;
        // Next must not be called on an empty string, hence the fallback.
        char32_t c = check.Character.empty() ? kReplacement : Next(check.Character, at);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return "The character \"" + check.Character + "\" (" + code +
               ") cannot be stored in a vocabulary list. Please remove it from the " + what +
               " or type it another way.";
    }
    case StorableProblem::LineBreak:
        return "The " + what +
               " holds a line break. A word, meaning or list name must stay on one line; "
               "please remove the line break.";
    case StorableProblem::Separator:
        return std::string("\"") + kListSeparator +
               "\" marks the start of a list in the list file, so it cannot be used as a " + what +
               ".";
    case StorableProblem::NoListsMarker:
        return std::string("\"") + kNoListsMarker +
               "\" marks a list file without lists, so a list of that name would be lost. "
               "Please choose another name.";
    case StorableProblem::TooLong:
        return "The " + what + " is too long to be stored: the list file needs " +
               std::to_string(check.Length) + " characters for it, and a line holds at most " +
               std::to_string(kStoredLineMaxBytes) +
               " (a letter Windows-1252 lacks takes up to eight). Please shorten it.";
    }
    // Reached only when Problem holds a value outside the enumerators.
    return {};
}

} // namespace lq
