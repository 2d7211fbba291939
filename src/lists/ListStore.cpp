#include "lists/ListStore.h"

#include "base/FileLock.h"
#include "base/TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace lq {
namespace {

// Larger files, or longer lines, are no list file a teacher wrote; refusing
// them up front keeps memory and the screens' drawing in bounds.
constexpr std::uintmax_t kMaxFileBytes = 32u * 1024 * 1024;
constexpr std::size_t kMaxLineBytes = 4096;
// The screens index the file's lines and a list's words with signed 16-bit
// numbers; a change that would go past them is refused. A larger file is
// still read, so its lists can be deleted.
constexpr std::size_t kMaxLines = 32767;
constexpr std::size_t kMaxWords = 32767;

constexpr char kEnd = '\r'; // the one line end of the text in memory

// Where one list stands in the text: its name line's start, the end of its
// last word or meaning line (the next separator or the end of the text), and
// the number of word and meaning lines. Offsets fit: the file is at most
// 32 MB.
struct ListSpan {
    std::uint32_t NameStart = 0;
    std::uint32_t End = 0;
    std::uint32_t WordLines = 0;
};

// The list file in memory: its text in Windows-1252 with each line followed
// by one CR, and its lists. Reading takes little more than the file's size.
struct ListFile {
    std::string Text;
    std::vector<ListSpan> Lists;
    DecodeReport Decoding;

    std::string_view LineAt(std::size_t start) const {
        const std::size_t end = Text.find(kEnd, start);
        return std::string_view(Text).substr(start, end - start);
    }
    std::string Name(const ListSpan& l) const { return std::string(LineAt(l.NameStart)); }
    const ListSpan* Find(const std::string& name) const {
        for (const auto& l : Lists)
            if (LineAt(l.NameStart) == name)
                return &l;
        return nullptr;
    }
};

bool IsSeparator(std::string_view line) {
    return line == kListSeparator;
}

// The first line is a name; every separator makes the line after it a name.
// Word and meaning lines are never names, whatever their text.
std::vector<ListSpan> ParseLists(const std::string& text) {
    std::vector<ListSpan> lists;
    const std::string_view all(text);
    std::size_t name = 0;
    while (name < all.size()) {
        std::size_t at = all.find(kEnd, name) + 1;
        std::uint32_t words = 0;
        while (at < all.size()) {
            const std::size_t end = all.find(kEnd, at);
            if (IsSeparator(all.substr(at, end - at)))
                break;
            ++words;
            at = end + 1;
        }
        lists.push_back({static_cast<std::uint32_t>(name), static_cast<std::uint32_t>(at), words});
        if (at >= all.size())
            break;
        // A separator on the last line announces no list.
        name = all.find(kEnd, at) + 1;
    }
    return lists;
}

Status NotFound(const std::string& name) {
    return Status::Fail("The list \"" + name + "\" was not found in the list file.");
}

// Turns the decoded bytes into the text in memory: every line end (CR LF or a
// lone CR, or LF in a file without any CR) becomes one CR, and a last line
// without an end gets one. Works in place; fails on an overlong line.
Status NormaliseLines(ListFile& f, const std::filesystem::path& file) {
    std::string& t = f.Text;
    const bool crEnds = t.find('\r') != std::string::npos;
    const char lineEnd = crEnds ? '\r' : '\n';
    auto& marks = f.Decoding.Unstorable; // in text order
    std::size_t mark = 0;
    std::size_t w = 0, length = 0, lineNumber = 1;
    for (std::size_t r = 0; r < t.size(); ++r) {
        while (mark < marks.size() && marks[mark].Offset == r)
            marks[mark++].Offset = w;
        const char c = t[r];
        if (c == lineEnd) {
            t[w++] = kEnd;
            if (crEnds && r + 1 < t.size() && t[r + 1] == '\n')
                ++r;
            length = 0;
            ++lineNumber;
            continue;
        }
        if (++length > kMaxLineBytes)
            return Status::Fail("Line " + std::to_string(lineNumber) + " of the list file \"" +
                                file.string() + "\" is longer than " +
                                std::to_string(kMaxLineBytes) +
                                " characters, so Lexiquill cannot use this file.");
        t[w++] = c;
    }
    t.resize(w);
    if (!t.empty() && t.back() != kEnd)
        t.push_back(kEnd); // within the room the reading left
    return Status::Ok();
}

std::vector<std::string> NamesOf(const ListFile& f) {
    std::vector<std::string> names;
    names.reserve(f.Lists.size());
    for (const auto& l : f.Lists)
        names.push_back(f.Name(l));
    if (names.empty())
        names.push_back(kNoListsMarker);
    return names;
}

Result<ListFile> ReadListFile(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file, kMaxFileBytes);
    if (!bytes)
        return bytes.status();
    ListFile f;
    f.Text = std::move(*bytes);
    f.Decoding = DecodeToCp1252(f.Text);
    if (auto ok = NormaliseLines(f, file); !ok)
        return ok;
    f.Lists = ParseLists(f.Text);
    return f;
}

std::string CodePointText(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// A file holding characters Windows-1252 cannot store would lose them in the
// program's own form, so it is never rewritten.
Status CheckStorable(const ListFile& f, const std::filesystem::path& file) {
    const auto& marks = f.Decoding.Unstorable;
    if (marks.empty())
        return Status::Ok();
    std::vector<std::string> lists;
    std::string chars;
    for (const auto& m : marks) {
        chars += (chars.empty() ? "" : ", ") + CodePointText(m.CodePoint);
        // The last list that starts at or before it holds the character.
        const ListSpan* in = nullptr;
        for (const auto& l : f.Lists)
            if (l.NameStart <= m.Offset)
                in = &l;
        const std::string name = in ? f.Name(*in) : std::string();
        if (in && std::find(lists.begin(), lists.end(), name) == lists.end())
            lists.push_back(name);
    }
    std::string where;
    for (std::size_t i = 0; i < lists.size(); ++i)
        where += (i == 0 ? "\"" : i + 1 == lists.size() ? " and \"" : ", \"") + lists[i] + "\"";
    return Status::Fail((lists.size() > 1 ? "The lists " : "The list ") + where +
                        " hold characters that Lexiquill cannot store (" + chars +
                        "). The list file \"" + file.string() +
                        "\" is used read-only so that nothing in it is lost; the change was "
                        "not saved.");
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

// The start of the last line of `t`, which must end in a line end.
std::size_t LastLineStart(const std::string& t) {
    const std::size_t before = t.size() >= 2 ? t.rfind(kEnd, t.size() - 2) : std::string::npos;
    return before == std::string::npos ? 0 : before + 1;
}

void DropTrailingSeparators(std::string& t) {
    while (!t.empty()) {
        const std::size_t last = LastLineStart(t);
        if (!IsSeparator(std::string_view(t).substr(last, t.size() - 1 - last)))
            break;
        t.resize(last);
    }
}

bool g_failWrites = false; // ListStore::FailWritesForTesting

// Removes a list and the separator before it.
void EraseList(std::string& t, const ListSpan& list) {
    std::size_t from = list.NameStart;
    if (from > 0) {
        const std::size_t end = from >= 2 ? t.rfind(kEnd, from - 2) : std::string::npos;
        const std::size_t before = end == std::string::npos ? 0 : end + 1;
        if (IsSeparator(std::string_view(t).substr(before, from - 1 - before)))
            from = before;
    }
    t.erase(from, list.End - from);
}

// Adds a list at the end. A separator left on the last line of a damaged
// file would make the new name line read as a second separator, so it goes.
void AppendLines(std::string& t, const std::string& name, const std::vector<WordPair>& words) {
    DropTrailingSeparators(t);
    if (!t.empty())
        (t += kListSeparator) += kEnd;
    (t += name) += kEnd;
    for (const auto& w : words) {
        (t += w.Word) += kEnd;
        (t += w.Meaning) += kEnd;
    }
}

// Leaves out empty and separator lines at the start, checks the size and
// rewrites the file whole with CR LF line ends.
Status Rewrite(const std::filesystem::path& file, const std::string& t) {
    std::size_t from = 0;
    while (from < t.size()) {
        const std::size_t end = t.find(kEnd, from);
        const std::string_view line = std::string_view(t).substr(from, end - from);
        if (!line.empty() && !IsSeparator(line))
            break;
        from = end + 1;
    }
    const auto lines = static_cast<std::size_t>(
        std::count(t.begin() + static_cast<std::ptrdiff_t>(from), t.end(), kEnd));
    if (lines > kMaxLines)
        return Status::Fail("The list file \"" + file.string() +
                            "\" would go over 32767 lines; the change was not saved.");
    std::string out;
    out.reserve(t.size() - from + lines);
    for (std::size_t i = from; i < t.size(); ++i) {
        out += t[i];
        if (t[i] == kEnd)
            out += '\n';
    }
    // Text whose bytes would read back as another encoding (a list name
    // starting "\xFF\xFE", accented capitals followed only by symbols that
    // form valid UTF-8) would come back changed: it is not written.
    if (DetectEncoding(out) != TextEncoding::Cp1252)
        return Status::Fail("The change was not saved: in the list file \"" + file.string() +
                            "\" the lists would read back as different text, because their "
                            "accented letters and symbols also read as UTF-8 or UTF-16.");
    if (g_failWrites)
        return Status::Fail("The file \"" + file.string() + "\" could not be written.");
    return WriteFileAtomic(file, out);
}

// Holds the list lock from the re-read to the rename of a change. The lock
// file sits beside the real list file, so copies that reach it through
// links share one lock.
Result<std::unique_ptr<HeldLock>> LockChanges(const std::filesystem::path& file) {
    const LockTaker& take = ListLockTaker();
    if (!take)
        return std::unique_ptr<HeldLock>();
    const std::filesystem::path real = RealTarget(file);
    auto held = take(real.parent_path() / (real.filename().string() + ".lock"));
    if (held)
        RemoveStaleRewrites(real); // no other copy can be writing now
    return held;
}

// One change: lock, re-read, refuse a file that must stay as it is, change.
template <typename Change> Status ChangeFile(const std::filesystem::path& file, Change change) {
    auto lock = LockChanges(file);
    if (!lock)
        return lock.status();
    auto f = ReadListFile(file);
    if (!f)
        return f.status();
    if (auto ok = CheckStorable(*f, file); !ok)
        return ok;
    return change(*f);
}

} // namespace

void ListStore::FailWritesForTesting(bool fail) {
    g_failWrites = fail;
}

Result<std::vector<std::string>> ListStore::ListNames() const {
    auto f = ReadListFile(file_);
    if (!f)
        return f.status();
    return NamesOf(*f);
}

Result<ListSummaries> ListStore::Summaries() const {
    auto f = ReadListFile(file_);
    if (!f)
        return f.status();
    ListSummaries result;
    for (const auto& l : f->Lists) {
        const double count = static_cast<double>(l.WordLines) / 2;
        result.Lists.push_back({f->Name(l), count});
        result.Total += count;
    }
    return result;
}

Result<int> ListStore::CountWords(const std::string& name) const {
    auto f = ReadListFile(file_);
    if (!f)
        return f.status();
    const ListSpan* list = f->Find(name);
    if (!list)
        return NotFound(name);
    return static_cast<int>((list->WordLines + 1) / 2);
}

Result<std::vector<WordPair>> ListStore::LoadList(const std::string& name) const {
    auto f = ReadListFile(file_);
    if (!f)
        return f.status();
    const ListSpan* list = f->Find(name);
    if (!list)
        return NotFound(name);
    // A word left without its meaning line (a damaged file) keeps an empty
    // meaning rather than being lost.
    std::vector<WordPair> pairs;
    pairs.reserve((list->WordLines + 1) / 2);
    std::size_t at = f->Text.find(kEnd, list->NameStart) + 1;
    while (at < list->End) {
        WordPair pair{std::string(f->LineAt(at)), std::string()};
        at += pair.Word.size() + 1;
        if (at < list->End) {
            pair.Meaning = std::string(f->LineAt(at));
            at += pair.Meaning.size() + 1;
        }
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

Status ListStore::ReplaceList(const std::string& loadedName, const std::string& saveName,
                              const std::vector<WordPair>& words) const {
    if (auto ok = CheckNewList(saveName, words); !ok)
        return ok;
    return ChangeFile(file_, [&](ListFile& f) {
        const ListSpan* list = f.Find(loadedName);
        if (!list)
            return NotFound(loadedName);
        EraseList(f.Text, *list);
        AppendLines(f.Text, saveName, words);
        return Rewrite(file_, f.Text);
    });
}

Status ListStore::AppendList(const std::string& name, const std::vector<WordPair>& words,
                             const NamesCheck& check) const {
    if (auto ok = CheckNewList(name, words); !ok)
        return ok;
    return ChangeFile(file_, [&](ListFile& f) {
        if (check)
            if (auto ok = check(NamesOf(f)); !ok)
                return ok;
        // Only the marker standing alone means "no lists": a list that
        // happens to be named "No Lists" and has words or neighbours is kept.
        DropTrailingSeparators(f.Text);
        if (f.Text == std::string(kNoListsMarker) + kEnd)
            f.Text.clear();
        AppendLines(f.Text, name, words);
        return Rewrite(file_, f.Text);
    });
}

Status ListStore::RemoveList(const std::string& name) const {
    return ChangeFile(file_, [&](ListFile& f) {
        const ListSpan* list = f.Find(name);
        if (!list)
            return NotFound(name);
        EraseList(f.Text, *list);
        bool anyLeft = false;
        for (std::size_t at = 0; at < f.Text.size() && !anyLeft;) {
            const std::string_view line = f.LineAt(at);
            anyLeft = !line.empty() && !IsSeparator(line);
            at += line.size() + 1;
        }
        if (!anyLeft)
            f.Text = std::string(kNoListsMarker) + kEnd;
        return Rewrite(file_, f.Text);
    });
}

Status ListStore::WriteWholeFile(const Lines& lines) const {
    auto lock = LockChanges(file_);
    if (!lock)
        return lock.status();
    return WriteLines(file_, lines);
}

Status ListStore::RemoveListFrom(Lines& copy, const std::string& name) const {
    // The change itself goes through the lock and a fresh read, so a list
    // another copy added since the screen read its lines is never lost.
    if (auto removed = RemoveList(name); !removed)
        return removed;
    // Mirror it in the screen's copy: the name line (first, or after a
    // separator) up to the next separator, with the separator before it.
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const bool nameLine = i == 0 || IsSeparator(copy[i - 1]);
        if (!nameLine || copy[i] != name || IsSeparator(copy[i]))
            continue;
        std::size_t end = i + 1;
        while (end < copy.size() && !IsSeparator(copy[end]))
            ++end;
        const std::size_t from = i > 0 ? i - 1 : 0;
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(from),
                   copy.begin() + static_cast<std::ptrdiff_t>(end));
        break;
    }
    const auto first = std::find_if(copy.begin(), copy.end(), [](const std::string& l) {
        return !l.empty() && !IsSeparator(l);
    });
    copy.erase(copy.begin(), first);
    if (copy.empty())
        copy = {kNoListsMarker};
    return Status::Ok();
}

} // namespace lq
