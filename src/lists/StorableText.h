#pragma once
// Which typed texts the list file can hold. The file is Windows-1252, one
// line per word, meaning or name, with "<New List>" between lists and
// "No Lists" alone for a file without lists; a text that breaks any of that
// would damage the file or lose a list, so it is refused where it is typed.
//
// A word or meaning may hold any letter: what Windows-1252 lacks is stored as
// a decimal character reference ("&#1071;" for the Cyrillic Ya), which the
// pages pass to the browser as they are; everything else keeps its single
// byte. Names stay plain Windows-1252, as every screen compares them.
#include <string>
#include <string_view>

namespace lq {

// What the text is; a name may also not read "No Lists".
enum class TextUse { Word, Meaning, Name };

enum class StorableProblem {
    None,
    Character,     // a character Windows-1252 cannot hold (named in Character)
    LineBreak,     // CR, LF or another line or paragraph break
    Separator,     // the whole text is "<New List>"
    NoListsMarker, // a name that is the whole text "No Lists"
    TooLong,       // its stored form passes the list file's line limit
};

// The longest line the list file's reader takes, without its CR LF.
inline constexpr std::size_t kStoredLineMaxBytes = 4096;

struct StorableCheck {
    StorableProblem Problem = StorableProblem::None;
    std::string Character; // UTF-8 of the first refused character, for the message
    std::string Bytes;     // the Windows-1252 bytes of the text when it is storable
    std::size_t Length = 0; // the stored length, when TooLong
    bool ok() const { return Problem == StorableProblem::None; }
};

// Checks UTF-8 text as typed. Malformed UTF-8 is refused as the character
// U+FFFD. Empty text is storable here; the screens refuse empty names and
// words themselves.
StorableCheck CheckStorable(std::string_view utf8, TextUse use);

// Whether a word or meaning stores `c` as a decimal reference: a character
// Windows-1252 lacks that a page shows as itself. Not the C1 controls (a
// browser reads "&#128;" as the euro sign), line breaks, U+FFFD (what
// malformed text reads as) or the Unicode noncharacters.
bool StoredAsReference(char32_t c);

// A word or meaning of the list file (Windows-1252) as UTF-8, with exactly
// the references CheckStorable writes ("&#1071;") decoded; any other
// reference ("&eacute;", "&#233;", "&#x42F;", "&#01071;") stays as typed, so
// storing the result again gives the same bytes.
std::string StoredTextUtf8(std::string_view cp1252);

// The message telling the teacher why the text was refused (UTF-8); empty
// when it is storable.
std::string StorableMessage(const StorableCheck& check, TextUse use);

} // namespace lq
