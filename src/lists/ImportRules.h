#pragma once
// The hand-written rules of reading word pairs from text files: separators,
// CSV quoting, Anki's header directives, the names of imported lists and the
// room the list file has for them. Texts here are UTF-8 (decoded from the
// file); conversion to the list file's Windows-1252 happens afterwards.
#include "base/Result.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lq {

// The list file's limits: more lines, a longer line or a larger file cannot
// be read back by the program, so an import that would pass them is refused.
inline constexpr std::size_t kListFileMaxLines = 32767;
inline constexpr std::size_t kListFileMaxBytes = 32u * 1024u * 1024u;
inline constexpr std::size_t kListLineMaxBytes = 4096; // without its CR LF
// The most pairs one list can bring into the list file: its name line and two
// lines a pair. Reading an import stops as soon as it finds more.
inline constexpr std::size_t kImportMaxPairs = (kListFileMaxLines - 1) / 2;
// An activity uses at most this many words of a list.
inline constexpr std::size_t kActivityMaxWords = 1000;
// A file larger than this is not a word list.
inline constexpr std::size_t kImportMaxFileBytes = 20u * 1024u * 1024u;

struct SplitOptions {
    std::string separator = "\t"; // between word and meaning; never empty
    std::string pairSeparator;    // between pairs; "" means line breaks
    // RFC 4180 quoting: a field that starts with a quote runs to its closing
    // quote, "" inside it is one quote. Off, every character is taken as it
    // stands and a line splits at its first separator only.
    bool quotes = false;
    bool skipHeader = false; // the first record is a header row
};

enum class SkipReason {
    EmptyLine,    // nothing but the line end
    NoMeaning,    // no separator in the line
    Header,       // the header row the teacher chose to skip
    Directive,    // an Anki header line (#separator:tab ...)
    ExtraColumns, // kept: the columns after the second are left out
};

// The words a reason is told with ("empty line", ...).
const char* SkipReasonText(SkipReason reason);

struct RawPair {
    int line = 0; // 1-based line where the pair starts
    std::string word;
    std::string meaning;
};

struct SkippedLine {
    int line = 0;
    SkipReason reason = SkipReason::EmptyLine;
    std::string text; // the line as read (may be cut short for showing)
};

struct SplitResult {
    std::vector<RawPair> pairs;
    std::vector<SkippedLine> skipped;
};

// Splits `text` into pairs. Line breaks (CR LF, CR, LF) inside a quoted field
// or inside a pair of a custom pair separator become one space each; fields
// are never trimmed; a separator followed by nothing gives an empty meaning.
SplitResult SplitPairs(std::string_view text, const SplitOptions& options, int firstLine = 1);

// SplitPairs one record at a time, in file order: `pair` is called with each
// pair and `skip` with each line skipped. Reading stops when `pair` returns
// false, so that a file far too large for a list is not read to its end.
void ForEachPair(std::string_view text, const SplitOptions& options, int firstLine,
                 const std::function<bool(RawPair&)>& pair,
                 const std::function<void(SkippedLine&&)>& skip);

// The directives of an Anki "Notes in Plain Text" export: lines at the start
// of the file of the form "#key:value".
struct AnkiHeader {
    std::size_t lines = 0;               // how many directive lines there are
    std::size_t bytes = 0;               // where the text after them starts
    std::string separator;               // "" when no #separator: directive
    bool html = false;                   // #html:true
    std::vector<std::string> directives; // the lines, as read
};
AnkiHeader ReadAnkiHeader(std::string_view text);

// The separator of Anki's "#separator:" value ("tab", "comma", "semicolon",
// "space", "pipe", "colon" or the character itself); "" when unknown.
std::string AnkiSeparator(std::string_view value);

// The separator that most of the first lines hold outside quotes among tab,
// semicolon, comma and " - " (preferred in that order on a tie); tab when
// none is found.
std::string DetectSeparator(std::string_view text);

// The separator's text from a teacher's word for it: "tab" (or "\t"),
// "comma", "semicolon"; anything else is taken as written.
std::string SeparatorFromName(std::string_view name);

// `name`, or the first of "name (2)", "name (3)" ... that is not in `taken`.
std::string FreeListName(const std::string& name, const std::vector<std::string>& taken);

// What the list file holds now, for the room check.
struct ListFileSize {
    std::size_t lines = 0;
    std::size_t bytes = 0;
    bool holdsLists = false; // false: empty or "No Lists" alone
};
ListFileSize MeasureListFile(const std::string& bytes);

// Refuses, with a message for the teacher, a list whose lines would pass the
// list file's limits once appended: its lines (Windows-1252 bytes) or the
// whole file. Nothing is written either way.
Status CheckListFileRoom(const ListFileSize& file, const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& pairs);

} // namespace lq
