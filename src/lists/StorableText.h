#pragma once
// Which typed texts the list file can hold. The file is Windows-1252, one
// line per word, meaning or name, with "<New List>" between lists and
// "No Lists" alone for a file without lists; a text that breaks any of that
// would damage the file or lose a list, so it is refused where it is typed.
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
};

struct StorableCheck {
    StorableProblem Problem = StorableProblem::None;
    std::string Character; // UTF-8 of the first refused character, for the message
    std::string Bytes;     // the Windows-1252 bytes of the text when it is storable
    bool ok() const { return Problem == StorableProblem::None; }
};

// Checks UTF-8 text as typed. Malformed UTF-8 is refused as the character
// U+FFFD. Empty text is storable here; the screens refuse empty names and
// words themselves.
StorableCheck CheckStorable(std::string_view utf8, TextUse use);

// The message telling the teacher why the text was refused (UTF-8); empty
// when it is storable.
std::string StorableMessage(const StorableCheck& check, TextUse use);

} // namespace lq
