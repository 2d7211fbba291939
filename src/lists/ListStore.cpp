#include "lists/ListStore.h"

#include <algorithm>

namespace lq {
namespace {

// The screens index the file's lines and a list's words with signed 16-bit
// numbers; anything larger would be mis-read, so it is refused instead.
constexpr std::size_t kMaxLines = 32767;
constexpr std::size_t kMaxWords = 32767;

// Where one list stands among the lines of the file: its name line, and the
// end of its word and meaning lines (the next separator or the end of file).
struct ListSpan {
    std::size_t NameLine = 0;
    std::size_t End = 0;
    std::size_t WordLines() const { return End - NameLine - 1; }
};

bool IsSeparator(const std::string& line) {
    return line == kListSeparator;
}

// The first line is a name; every separator makes the line after it a name.
// Word and meaning lines are never names, whatever their text.
std::vector<ListSpan> ParseLists(const Lines& lines) {
    std::vector<ListSpan> lists;
    if (lines.empty())
        return lists;
    std::size_t name = 0;
    std::size_t i = 1;
    for (;;) {
        while (i < lines.size() && !IsSeparator(lines[i]))
            ++i;
        lists.push_back({name, i});
        // A separator on the last line announces no list.
        if (i + 1 >= lines.size())
            break;
        name = i + 1;
        i = name + 1;
    }
    return lists;
}

const ListSpan* FindList(const Lines& lines, const std::vector<ListSpan>& lists,
                         const std::string& name) {
    for (const auto& l : lists)
        if (lines[l.NameLine] == name)
            return &l;
    return nullptr;
}

Status NotFound(const std::string& name) {
    return Status::Fail("The list \"" + name + "\" was not found in the list file.");
}

Status TooLong(const std::filesystem::path& file) {
    return Status::Fail("The list file \"" + file.string() +
                        "\" has more than 32767 lines and cannot be used.");
}

Result<Lines> ReadListFile(const std::filesystem::path& file) {
    auto lines = ReadLines(file);
    if (lines && lines->size() > kMaxLines)
        return TooLong(file);
    return lines;
}

// Word pairs from the lines of one list. A word left without its meaning line
// (a damaged file) keeps an empty meaning rather than being lost.
std::vector<WordPair> PairsOf(const Lines& lines, const ListSpan& list) {
    std::vector<WordPair> pairs;
    for (std::size_t i = list.NameLine + 1; i < list.End; i += 2)
        pairs.push_back({lines[i], i + 1 < list.End ? lines[i + 1] : std::string()});
    return pairs;
}

// Removes a list and the separator before it; returns where it stood.
void EraseList(Lines& lines, const ListSpan& list) {
    std::size_t from = list.NameLine;
    if (from > 0 && IsSeparator(lines[from - 1]))
        --from;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
                lines.begin() + static_cast<std::ptrdiff_t>(list.End));
}

// Texts that would not read back as written: a line break splits a line, a
// word or meaning reading "<New List>" would end the list, an empty name
// would be dropped from the start of the file.
Status CheckNewList(const std::string& name, const std::vector<WordPair>& words) {
    const auto hasBreak = [](const std::string& s) {
        return s.find_first_of("\r\n") != std::string::npos;
    };
    if (name.empty())
        return Status::Fail("A list needs a name.");
    if (hasBreak(name) || IsSeparator(name))
        return Status::Fail("The list name \"" + name + "\" cannot be stored.");
    if (words.size() > kMaxWords)
        return Status::Fail("The list \"" + name + "\" has more than 32767 words.");
    for (const auto& w : words)
        for (const std::string* s : {&w.Word, &w.Meaning})
            if (hasBreak(*s) || IsSeparator(*s))
                return Status::Fail("The text \"" + *s + "\" of the list \"" + name +
                                    "\" cannot be stored.");
    return Status::Ok();
}

// Adds a list at the end. A separator left on the last line of a damaged
// file would make the new name line read as a second separator, so it goes.
void AppendLines(Lines& lines, const std::string& name, const std::vector<WordPair>& words) {
    while (!lines.empty() && IsSeparator(lines.back()))
        lines.pop_back();
    if (!lines.empty())
        lines.push_back(kListSeparator);
    lines.push_back(name);
    for (const auto& w : words) {
        lines.push_back(w.Word);
        lines.push_back(w.Meaning);
    }
}

bool g_failWrites = false; // ListStore::FailWritesForTesting

// Normalises the start, checks the size and rewrites the file whole.
Status Rewrite(const std::filesystem::path& file, Lines lines) {
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && !IsSeparator(l);
    });
    lines.erase(lines.begin(), first);
    if (lines.size() > kMaxLines)
        return Status::Fail("The list file \"" + file.string() +
                            "\" would go over 32767 lines; the change was not saved.");
    if (g_failWrites)
        return Status::Fail("The file \"" + file.string() + "\" could not be written.");
    return WriteLines(file, lines);
}

} // namespace

void ListStore::FailWritesForTesting(bool fail) {
    g_failWrites = fail;
}

Result<std::vector<std::string>> ListStore::ListNames() const {
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    std::vector<std::string> names;
    for (const auto& l : ParseLists(*lines))
        names.push_back((*lines)[l.NameLine]);
    if (names.empty())
        names.push_back(kNoListsMarker);
    return names;
}

Result<ListSummaries> ListStore::Summaries() const {
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    ListSummaries result;
    for (const auto& l : ParseLists(*lines)) {
        const double count = static_cast<double>(l.WordLines()) / 2;
        result.Lists.push_back({(*lines)[l.NameLine], count});
        result.Total += count;
    }
    return result;
}

Result<int> ListStore::CountWords(const std::string& name) const {
    auto words = LoadList(name);
    if (!words)
        return words.status();
    return static_cast<int>(words->size());
}

Result<std::vector<WordPair>> ListStore::LoadList(const std::string& name) const {
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    const auto lists = ParseLists(*lines);
    const ListSpan* list = FindList(*lines, lists, name);
    if (!list)
        return NotFound(name);
    return PairsOf(*lines, *list);
}

Status ListStore::ReplaceList(const std::string& loadedName, const std::string& saveName,
                              const std::vector<WordPair>& words) const {
    if (auto ok = CheckNewList(saveName, words); !ok)
        return ok;
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    const auto lists = ParseLists(*lines);
    const ListSpan* list = FindList(*lines, lists, loadedName);
    if (!list)
        return NotFound(loadedName);
    EraseList(*lines, *list);
    AppendLines(*lines, saveName, words);
    return Rewrite(file_, std::move(*lines));
}

Status ListStore::AppendList(const std::string& name, const std::vector<WordPair>& words) const {
    if (auto ok = CheckNewList(name, words); !ok)
        return ok;
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    // Only the marker standing alone means "no lists": a list that happens to
    // be named "No Lists" and has words or neighbours is kept.
    while (!lines->empty() && IsSeparator(lines->back()))
        lines->pop_back();
    if (lines->size() == 1 && (*lines)[0] == kNoListsMarker)
        lines->clear();
    AppendLines(*lines, name, words);
    return Rewrite(file_, std::move(*lines));
}

Status ListStore::RemoveList(const std::string& name) const {
    auto lines = ReadListFile(file_);
    if (!lines)
        return lines.status();
    const auto lists = ParseLists(*lines);
    const ListSpan* list = FindList(*lines, lists, name);
    if (!list)
        return NotFound(name);
    EraseList(*lines, *list);
    const bool anyLeft = std::any_of(lines->begin(), lines->end(), [](const std::string& l) {
        return !l.empty() && !IsSeparator(l);
    });
    if (!anyLeft)
        *lines = {kNoListsMarker};
    return Rewrite(file_, std::move(*lines));
}

Status ListStore::RemoveListFrom(Lines& copy, const std::string& name) const {
    Lines lines = copy;
    const auto lists = ParseLists(lines);
    const ListSpan* list = FindList(lines, lists, name);
    if (!list)
        return NotFound(name);
    EraseList(lines, *list);
    const bool anyLeft = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && !IsSeparator(l);
    });
    if (!anyLeft)
        lines = {kNoListsMarker};
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && !IsSeparator(l);
    });
    lines.erase(lines.begin(), first);
    if (auto written = Rewrite(file_, lines); !written)
        return written;
    copy = std::move(lines);
    return Status::Ok();
}

} // namespace lq
