/*
 * Turns list text in code page 1252, with HTML character references in it, into plain characters,
 * and reduces texts to a form in which they can be compared. DecodeCp1252References and
 * DecodedUtf8 both walk the text byte by byte and ask ReferenceAt at each "&"; they differ in the
 * output encoding and in what happens to a character the code page lacks. ChoiceReading takes
 * UTF-8, such as DecodedUtf8 returns, then trims and folds it. A code of 0 means "no reference"
 * throughout, and text that is no valid reference is kept as typed.
 */
#include "pages/ReferenceText.h"

#include "base/TextDecoding.h"
#include "puzzles/Cp1252Case.h"

#include <algorithm>
#include <iterator>

namespace lq {
namespace {

// The name is stored without "&" and ";", and the code is the Unicode code point, not a code page
// byte: "euro" is 8364, not its byte 0x80.
struct NamedReference {
    const char* name;
    char32_t code;
};

// The named references of HTML 4 (and `&apos;`), the ones the outputs that
// are not pages decode too, so every output reads a name the same way.
constexpr NamedReference kNamed[] = {
    {"quot", 34},      {"amp", 38},       {"apos", 39},      {"lt", 60},
    {"gt", 62},        {"nbsp", 160},     {"iexcl", 161},    {"cent", 162},
    {"pound", 163},    {"curren", 164},   {"yen", 165},      {"brvbar", 166},
    {"sect", 167},     {"uml", 168},      {"copy", 169},     {"ordf", 170},
    {"laquo", 171},    {"not", 172},      {"shy", 173},      {"reg", 174},
    {"macr", 175},     {"deg", 176},      {"plusmn", 177},   {"sup2", 178},
    {"sup3", 179},     {"acute", 180},    {"micro", 181},    {"para", 182},
    {"middot", 183},   {"cedil", 184},    {"sup1", 185},     {"ordm", 186},
    {"raquo", 187},    {"frac14", 188},   {"frac12", 189},   {"frac34", 190},
    {"iquest", 191},   {"Agrave", 192},   {"Aacute", 193},   {"Acirc", 194},
    {"Atilde", 195},   {"Auml", 196},     {"Aring", 197},    {"AElig", 198},
    {"Ccedil", 199},   {"Egrave", 200},   {"Eacute", 201},   {"Ecirc", 202},
    {"Euml", 203},     {"Igrave", 204},   {"Iacute", 205},   {"Icirc", 206},
    {"Iuml", 207},     {"ETH", 208},      {"Ntilde", 209},   {"Ograve", 210},
    {"Oacute", 211},   {"Ocirc", 212},    {"Otilde", 213},   {"Ouml", 214},
    {"times", 215},    {"Oslash", 216},   {"Ugrave", 217},   {"Uacute", 218},
    {"Ucirc", 219},    {"Uuml", 220},     {"Yacute", 221},   {"THORN", 222},
    {"szlig", 223},    {"agrave", 224},   {"aacute", 225},   {"acirc", 226},
    {"atilde", 227},   {"auml", 228},     {"aring", 229},    {"aelig", 230},
    {"ccedil", 231},   {"egrave", 232},   {"eacute", 233},   {"ecirc", 234},
    {"euml", 235},     {"igrave", 236},   {"iacute", 237},   {"icirc", 238},
    {"iuml", 239},     {"eth", 240},      {"ntilde", 241},   {"ograve", 242},
    {"oacute", 243},   {"ocirc", 244},    {"otilde", 245},   {"ouml", 246},
    {"divide", 247},   {"oslash", 248},   {"ugrave", 249},   {"uacute", 250},
    {"ucirc", 251},    {"uuml", 252},     {"yacute", 253},   {"thorn", 254},
    {"yuml", 255},     {"OElig", 338},    {"oelig", 339},    {"Scaron", 352},
    {"scaron", 353},   {"Yuml", 376},     {"fnof", 402},     {"circ", 710},
    {"tilde", 732},    {"Alpha", 913},    {"Beta", 914},     {"Gamma", 915},
    {"Delta", 916},    {"Epsilon", 917},  {"Zeta", 918},     {"Eta", 919},
    {"Theta", 920},    {"Iota", 921},     {"Kappa", 922},    {"Lambda", 923},
    {"Mu", 924},       {"Nu", 925},       {"Xi", 926},       {"Omicron", 927},
    {"Pi", 928},       {"Rho", 929},      {"Sigma", 931},    {"Tau", 932},
    {"Upsilon", 933},  {"Phi", 934},      {"Chi", 935},      {"Psi", 936},
    {"Omega", 937},    {"alpha", 945},    {"beta", 946},     {"gamma", 947},
    {"delta", 948},    {"epsilon", 949},  {"zeta", 950},     {"eta", 951},
    {"theta", 952},    {"iota", 953},     {"kappa", 954},    {"lambda", 955},
    {"mu", 956},       {"nu", 957},       {"xi", 958},       {"omicron", 959},
    {"pi", 960},       {"rho", 961},      {"sigmaf", 962},   {"sigma", 963},
    {"tau", 964},      {"upsilon", 965},  {"phi", 966},      {"chi", 967},
    {"psi", 968},      {"omega", 969},    {"thetasym", 977}, {"upsih", 978},
    {"piv", 982},      {"ensp", 8194},    {"emsp", 8195},    {"thinsp", 8201},
    {"zwnj", 8204},    {"zwj", 8205},     {"lrm", 8206},     {"rlm", 8207},
    {"ndash", 8211},   {"mdash", 8212},   {"lsquo", 8216},   {"rsquo", 8217},
    {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},   {"bdquo", 8222},
    {"dagger", 8224},  {"Dagger", 8225},  {"bull", 8226},    {"hellip", 8230},
    {"permil", 8240},  {"prime", 8242},   {"Prime", 8243},   {"lsaquo", 8249},
    {"rsaquo", 8250},  {"oline", 8254},   {"frasl", 8260},   {"euro", 8364},
    {"image", 8465},   {"weierp", 8472},  {"real", 8476},    {"trade", 8482},
    {"alefsym", 8501}, {"larr", 8592},    {"uarr", 8593},    {"rarr", 8594},
    {"darr", 8595},    {"harr", 8596},    {"crarr", 8629},   {"lArr", 8656},
    {"uArr", 8657},    {"rArr", 8658},    {"dArr", 8659},    {"hArr", 8660},
    {"forall", 8704},  {"part", 8706},    {"exist", 8707},   {"empty", 8709},
    {"nabla", 8711},   {"isin", 8712},    {"notin", 8713},   {"ni", 8715},
    {"prod", 8719},    {"sum", 8721},     {"minus", 8722},   {"lowast", 8727},
    {"radic", 8730},   {"prop", 8733},    {"infin", 8734},   {"ang", 8736},
    {"and", 8743},     {"or", 8744},      {"cap", 8745},     {"cup", 8746},
    {"int", 8747},     {"there4", 8756},  {"sim", 8764},     {"cong", 8773},
    {"asymp", 8776},   {"ne", 8800},      {"equiv", 8801},   {"le", 8804},
    {"ge", 8805},      {"sub", 8834},     {"sup", 8835},     {"nsub", 8836},
    {"sube", 8838},    {"supe", 8839},    {"oplus", 8853},   {"otimes", 8855},
    {"perp", 8869},    {"sdot", 8901},    {"lceil", 8968},   {"rceil", 8969},
    {"lfloor", 8970},  {"rfloor", 8971},  {"lang", 9001},    {"rang", 9002},
    {"loz", 9674},     {"spades", 9824},  {"clubs", 9827},   {"hearts", 9829},
    {"diams", 9830},
};

// The hexadecimal letters are worked out for any base and the last test rejects those too large
// for it, so "a" is 10 in base 16 but -1 in base 10.
int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// The character of a numeric reference's digits, or 0 when they name none.
char32_t NumericCode(std::string_view digits, int base) {
    // Eight digits are the most that cannot overflow 32 bits: FFFFFFFF just fits, and 99999999 is
    // well within. Leading zeros count towards the eight.
    if (digits.empty() || digits.size() > 8)
        return 0;
    std::uint32_t code = 0;
    for (const char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0)
            return 0;
        code = code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    // Zero is refused because it doubles as the "no reference" answer. The other limits are the
    // end of Unicode and the surrogates, which are not characters and have no valid UTF-8 form.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return code;
}

// Names are compared with their case, which matters: "Agrave" is 192 and "agrave" is 224. The
// search is linear, so the order of the table has no effect on the result.
char32_t NamedCode(std::string_view name) {
    for (const auto& entry : kNamed)
        if (name == entry.name)
            return entry.code;
    return 0;
}

// The reference starting at `text[i]` (an `&`): its character and its
// length, or 0 when none starts there.
char32_t ReferenceAt(std::string_view text, std::size_t i, std::size_t& length) {
    const std::size_t semi = text.find(';', i + 1);
    // The second test rejects "&;", which also guarantees that body[0] exists below. The third
    // limits the body to 11 characters, so a stray "&" is not joined to a semicolon far along the
    // text.
    if (semi == std::string_view::npos || semi <= i + 1 || semi - i > 12)
        return 0;
    const std::string_view body = text.substr(i + 1, semi - i - 1);
    char32_t code = 0;
    // The size test makes sure body[1] exists. "&#xE9;" passes "E9" in base 16 and "&#233;" passes
    // "233" in base 10; both give 233. "&#;" and "&#x;" pass no digits and give 0.
    if (body.size() > 1 && body[0] == '#' && (body[1] == 'x' || body[1] == 'X'))
        code = NumericCode(body.substr(2), 16);
    else if (body[0] == '#')
        code = NumericCode(body.substr(1), 10);
    else
        code = NamedCode(body);
    // Covers the "&" and the ";" as well, so "&lt;" has length 4. It is set even when the body
    // names nothing, so callers must look at the code before using it.
    length = semi - i + 1;
    return code;
}

// The lead byte tells the length and each following byte carries six bits. U+00E9 takes two bytes,
// C3 A9, and the euro sign U+20AC takes three, E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (u >> 18)));
        out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// The next code point of UTF-8 text; a byte that starts no sequence stands
// for itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Read as unsigned, since a plain char may be negative and would then fail the range tests
    // below.
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is treated like a lone byte, so nothing past the
    // end is read and i still moves forward.
    if (length == 1 || i + length > s.size()) {
        ++i;
        return b;
    }
    // The mask strips the length marker from the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that leaves 3, and 3 << 6 joined with 0x29 gives 0xE9.
    char32_t c = b & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += length;
    return c;
}

// Simple case folding for the letters lists are written in: those of the
// code page, Latin Extended-A, Greek and Cyrillic.
char32_t FoldCase(char32_t c) {
    // Code page characters come first and take their lower case from the code page helpers, so the
    // ranges below see only characters outside it.
    if (const int b = Cp1252ByteFor(c); b >= 0)
        return Cp1252CodePoint(Cp1252LowerByte(static_cast<unsigned char>(b)));
    if (c >= 0x100 && c <= 0x17F) {
        // These letters have no partner next to them in the block, so the odd and even rule below
        // would turn them into unrelated letters.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        // Capitals and small letters alternate here, but in these two stretches the capitals are
        // the odd codes: 0x139 becomes 0x13A, while elsewhere 0x100 becomes 0x101. A small letter
        // is returned unchanged.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return oddCapitals ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    // The main Greek and Cyrillic capitals lie 0x20 below their small letters; 0x3A2 is left out
    // because no letter is assigned there.
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    // These Cyrillic capitals lie 0x50 below their small letters, so 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x3C2) // final sigma reads as sigma
        return 0x3C3;
    return c;
}

// The non-breaking space counts too, so a typed "&nbsp;" at either end is trimmed like an ordinary
// space once decoded.
bool IsSurroundingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           c == 0xA0;
}

} // namespace

// Returns false when some reference names a character the code page cannot hold; that reference
// stays in the result as typed. "&eacute; &alpha;" gives the single byte E9, a space and
// "&alpha;", and the answer is false. The result is complete in either case.
bool DecodeCp1252References(std::string_view text, std::string& decoded) {
    decoded.clear();
    decoded.reserve(text.size());
    bool held = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t code = text[i] == '&' ? ReferenceAt(text, i, length) : 0;
        const int byte = code != 0 ? Cp1252ByteFor(code) : -1;
        if (code != 0 && byte < 0)
            held = false;
        // Covers plain bytes, an "&" that starts no reference, and references without a byte. Only
        // one byte is copied, and the rest of the reference follows on the next rounds.
        if (byte < 0) {
            decoded.push_back(text[i]);
            ++i;
            continue;
        }
        decoded.push_back(static_cast<char>(byte));
        // Moving past the whole reference means decoding happens once: "&amp;lt;" becomes "&lt;"
        // and not "<".
        i += length;
    }
    return held;
}

// Unlike DecodeCp1252References this cannot fail to hold a character, so every recognised
// reference is decoded, whatever its code point.
std::string DecodedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const char32_t code = text[i] == '&' ? ReferenceAt(text, i, length) : 0;
        if (code == 0) {
            // The input byte is in the code page, so it is turned into its code point first;
            // copying it as it is would give invalid UTF-8 for accented letters.
            AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(text[i])));
            ++i;
            continue;
        }
        AppendUtf8(out, code);
        i += length;
    }
    return out;
}

std::string ChoiceReading(std::string_view utf8) {
    std::u32string codes;
    for (std::size_t i = 0; i < utf8.size();)
        codes.push_back(NextCodePoint(utf8, i));
    const auto first = std::find_if_not(codes.begin(), codes.end(), IsSurroundingSpace);
    // The backward search stops at `first`, so a text of nothing but spaces gives an empty range
    // and the result is "".
    const auto last = std::find_if_not(codes.rbegin(), std::make_reverse_iterator(first),
                                       IsSurroundingSpace)
                          .base();
    std::string out;
    for (auto it = first; it < last; ++it)
        AppendUtf8(out, FoldCase(*it));
    return out;
}

} // namespace lq
