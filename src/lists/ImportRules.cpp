#include "lists/ImportRules.h"

#include "base/TextFile.h"
#include "lists/ListStore.h"

#include <algorithm>
#include <array>

namespace lq {
namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The length of the line break at `i` (CR LF counts as one), or 0.
std::size_t BreakAt(std::string_view text, std::size_t i) {
    if (i >= text.size() || !IsBreak(text[i]))
        return 0;
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

bool StartsAt(std::string_view text, std::size_t i, std::string_view what) {
    return !what.empty() && text.substr(i, what.size()) == what;
}

// A line shown in the skipped list: at most 80 bytes, not cut inside a
// UTF-8 character.
std::string ShownText(std::string_view text) {
    constexpr std::size_t kShown = 80;
    if (text.size() <= kShown)
        return std::string(text);
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}

// Line breaks inside a field become one space each.
std::string SpacedBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t b = BreakAt(text, i)) {
            out.push_back(' ');
            i += b;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::size_t CountBreaks(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t b = BreakAt(text, i)) {
            ++n;
            i += b;
        } else {
            ++i;
        }
    }
    return n;
}

// One record (a line, or a pair of a custom pair separator) as read.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
    std::string raw;
};

class Reader {
  public:
    Reader(std::string_view text, const SplitOptions& options, int firstLine)
        : text_(text), o_(options), line_(firstLine) {}

    // False at the end of the text.
    bool Next(Record& record) {
        // With a custom pair separator, the line breaks that set the pairs
        // out one a line are not part of them.
        if (!o_.pairSeparator.empty())
            while (const std::size_t b = BreakAt(text_, pos_)) {
                pos_ += b;
                ++line_;
            }
        if (pos_ >= text_.size())
            return false;
        record = Record{};
        record.line = line_;
        const std::size_t start = pos_;
        if (o_.quotes)
            ReadQuoted(record);
        else
            ReadPlain(record);
        record.raw = std::string(text_.substr(start, rawEnd_ - start));
        return true;
    }

    // False when the last record ran to the end of the text, not to a pair
    // separator.
    bool EndedBySeparator() const { return endedBySeparator_; }

  private:
    // The end of the record starting at pos_: the next line break, or the
    // next pair separator; sets where the next record starts.
    bool AtRecordEnd(std::size_t i, std::size_t& skip) const {
        if (o_.pairSeparator.empty()) {
            skip = BreakAt(text_, i);
            return skip > 0;
        }
        if (StartsAt(text_, i, o_.pairSeparator)) {
            skip = o_.pairSeparator.size();
            return true;
        }
        return false;
    }

    void EndRecord(std::size_t end, std::size_t skip) {
        rawEnd_ = end;
        endedBySeparator_ = skip > 0;
        line_ += static_cast<int>(CountBreaks(text_.substr(pos_, end + skip - pos_)));
        pos_ = end + skip;
    }

    // With a custom pair separator, the line breaks that set the pairs out
    // one a line are not part of them.
    std::string_view Chunk(std::string_view raw) const {
        if (o_.pairSeparator.empty())
            return raw;
        while (!raw.empty() && IsBreak(raw.front()))
            raw.remove_prefix(1);
        while (!raw.empty() && IsBreak(raw.back()))
            raw.remove_suffix(1);
        return raw;
    }

    void ReadPlain(Record& record) {
        std::size_t i = pos_;
        std::size_t skip = 0;
        while (i < text_.size() && !AtRecordEnd(i, skip))
            ++i;
        const std::string_view chunk = Chunk(text_.substr(pos_, i - pos_));
        EndRecord(i, skip);
        const std::size_t sep = chunk.find(o_.separator);
        if (sep == std::string_view::npos) {
            record.fields.push_back(SpacedBreaks(chunk));
            return;
        }
        record.fields.push_back(SpacedBreaks(chunk.substr(0, sep)));
        record.fields.push_back(SpacedBreaks(chunk.substr(sep + o_.separator.size())));
    }

    // The closing quote of a quoted field opening at `open`, or npos. In a
    // run of quotes, pairs stand for quotes and an odd one out closes. Once a
    // search found no closing quote, every run after it is even, so a later
    // search looks only at the run right after its own opening quote: a file
    // full of unclosed quotes is read in linear time.
    std::size_t ClosingQuote(std::size_t open) {
        const std::size_t n = text_.size();
        const auto runEnd = [&](std::size_t i) {
            while (i < n && text_[i] == '"')
                ++i;
            return i;
        };
        if (noCloseFrom_ != std::string_view::npos && open > noCloseFrom_) {
            const std::size_t r = runEnd(open + 1);
            return (r - open - 1) % 2 ? r - 1 : std::string_view::npos;
        }
        std::size_t i = open + 1;
        while (i < n) {
            if (text_[i] != '"') {
                i = text_.find('"', i);
                if (i == std::string_view::npos)
                    break;
                continue;
            }
            const std::size_t r = runEnd(i);
            if ((r - i) % 2)
                return r - 1;
            i = r;
        }
        noCloseFrom_ = open;
        return std::string_view::npos;
    }

    void ReadQuoted(Record& record) {
        std::size_t i = pos_;
        std::size_t skip = 0;
        for (;;) {
            std::string field;
            if (i < text_.size() && text_[i] == '"') {
                // An unclosed quote is an ordinary character.
                if (const std::size_t close = ClosingQuote(i); close != std::string_view::npos) {
                    const std::string_view inside = text_.substr(i + 1, close - i - 1);
                    for (std::size_t k = 0; k < inside.size(); ++k) {
                        field.push_back(inside[k]);
                        if (inside[k] == '"')
                            ++k; // "" stands for one quote
                    }
                    i = close + 1;
                }
            }
            // The rest of the field is taken as it stands.
            skip = 0;
            while (i < text_.size() && !StartsAt(text_, i, o_.separator) && !AtRecordEnd(i, skip))
                field.push_back(text_[i++]);
            const bool more = i < text_.size() && StartsAt(text_, i, o_.separator);
            if (!more && !o_.pairSeparator.empty())
                while (!field.empty() && IsBreak(field.back()))
                    field.pop_back();
            record.fields.push_back(SpacedBreaks(field));
            if (!more)
                break;
            i += o_.separator.size();
        }
        EndRecord(i, i < text_.size() ? skip : 0);
    }

    std::string_view text_;
    const SplitOptions& o_;
    int line_;
    std::size_t pos_ = 0;
    std::size_t rawEnd_ = 0;
    std::size_t noCloseFrom_ = std::string_view::npos;
    bool endedBySeparator_ = false;
};

constexpr std::array<std::string_view, 11> kAnkiKeys = {
    "separator",       "html",        "tags",        "columns",     "notetype",  "deck",
    "notetype column", "deck column", "tags column", "guid column", "if matches"};

} // namespace

const char* SkipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::EmptyLine:
        return "empty line";
    case SkipReason::NoMeaning:
        return "no meaning";
    case SkipReason::Header:
        return "header row";
    case SkipReason::Directive:
        return "Anki header line";
    case SkipReason::ExtraColumns:
        return "columns after the second left out";
    }
    return "";
}

void ForEachPair(std::string_view text, const SplitOptions& options, int firstLine,
                 const std::function<bool(RawPair&)>& pair,
                 const std::function<void(SkippedLine&&)>& skip) {
    if (options.separator.empty())
        return;
    Reader reader(text, options, firstLine);
    Record record;
    bool headerDone = !options.skipHeader;
    while (reader.Next(record)) {
        const bool empty = record.fields.size() == 1 && record.fields[0].empty();
        if (empty) {
            // The text after the last pair separator is no pair.
            const bool last = !options.pairSeparator.empty() && !reader.EndedBySeparator();
            if (!last)
                skip({record.line, SkipReason::EmptyLine, ""});
            continue;
        }
        if (!headerDone) {
            headerDone = true;
            skip({record.line, SkipReason::Header, ShownText(record.raw)});
            continue;
        }
        if (record.fields.size() < 2) {
            skip({record.line, SkipReason::NoMeaning, ShownText(record.raw)});
            continue;
        }
        if (std::any_of(record.fields.begin() + 2, record.fields.end(),
                        [](const std::string& f) { return !f.empty(); }))
            skip({record.line, SkipReason::ExtraColumns, ShownText(record.raw)});
        RawPair found{record.line, std::move(record.fields[0]), std::move(record.fields[1])};
        if (!pair(found))
            return;
    }
}

SplitResult SplitPairs(std::string_view text, const SplitOptions& options, int firstLine) {
    SplitResult result;
    ForEachPair(
        text, options, firstLine,
        [&](RawPair& p) {
            result.pairs.push_back(std::move(p));
            return true;
        },
        [&](SkippedLine&& s) { result.skipped.push_back(std::move(s)); });
    return result;
}

namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

AnkiHeader ReadAnkiHeader(std::string_view text) {
    AnkiHeader header;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == '#') {
        std::size_t end = pos;
        while (end < text.size() && !IsBreak(text[end]))
            ++end;
        const std::string_view line = text.substr(pos, end - pos);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            break;
        const std::string_view key = line.substr(1, colon - 1);
        if (std::find(kAnkiKeys.begin(), kAnkiKeys.end(), key) == kAnkiKeys.end())
            break;
        // A value these keys cannot have is a word that starts like one
        // ("#html:true" and its meaning, say).
        const std::string_view value = line.substr(colon + 1);
        if (key == "separator") {
            header.separator = AnkiSeparator(value);
            if (header.separator.empty())
                break;
        } else if (key == "html") {
            const std::string lower = AsciiLower(value);
            if (lower != "true" && lower != "false")
                break;
            header.html = lower == "true";
        }
        header.directives.emplace_back(line);
        ++header.lines;
        pos = end + BreakAt(text, end);
        header.bytes = pos;
    }
    return header;
}

std::string AnkiSeparator(std::string_view value) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"tab", "\t"},  {"comma", ","}, {"semicolon", ";"},
        {"space", " "}, {"pipe", "|"},  {"colon", ":"},
    };
    // Anki writes them in lower case; a file typed by hand may not.
    const std::string lower = AsciiLower(value);
    for (const auto& [name, sep] : kNames)
        if (lower == name)
            return std::string(sep);
    if (value.size() == 1)
        return std::string(value);
    return {};
}

std::string DetectSeparator(std::string_view text) {
    constexpr int kLinesLooked = 50;
    // In order of preference when as many lines hold them.
    static const std::array<std::string_view, 4> kCandidates = {"\t", ";", ",", " - "};
    std::array<int, 4> lines{};
    int looked = 0;
    std::size_t pos = 0;
    while (pos < text.size() && looked < kLinesLooked) {
        std::size_t end = pos;
        while (end < text.size() && !IsBreak(text[end]))
            ++end;
        std::string_view line = text.substr(pos, end - pos);
        pos = end + BreakAt(text, end);
        if (line.empty())
            continue;
        ++looked;
        // What stands inside quotes is a field's text, not a separator.
        std::string outside;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (!quoted)
                outside.push_back(c);
        }
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            lines[k] += outside.find(kCandidates[k]) != std::string::npos;
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < kCandidates.size(); ++k)
        if (lines[k] > lines[best])
            best = k;
    return std::string(kCandidates[best]);
}

std::string SeparatorFromName(std::string_view name) {
    if (name == "tab" || name == "\\t")
        return "\t";
    if (name == "comma")
        return ",";
    if (name == "semicolon")
        return ";";
    return std::string(name);
}

std::string FreeListName(const std::string& name, const std::vector<std::string>& taken) {
    const auto isTaken = [&](const std::string& n) {
        return std::find(taken.begin(), taken.end(), n) != taken.end();
    };
    if (!isTaken(name))
        return name;
    for (int n = 2;; ++n) {
        std::string candidate = name + " (" + std::to_string(n) + ")";
        if (!isTaken(candidate))
            return candidate;
    }
}

ListFileSize MeasureListFile(const std::string& bytes) {
    ListFileSize size;
    const Lines lines = SplitLines(bytes);
    size.lines = lines.size();
    for (const auto& l : lines)
        size.bytes += l.size() + 2;
    size.holdsLists = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && l != kListSeparator;
    });
    if (size.holdsLists && lines.size() == 1 && lines[0] == kNoListsMarker)
        size.holdsLists = false;
    return size;
}

Status CheckListFileRoom(const ListFileSize& file, const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::size_t lines = file.holdsLists ? file.lines + 1 : 0; // + the separator
    std::size_t bytes = file.holdsLists ? file.bytes + 12 : 0;
    const auto add = [&](const std::string& line) -> Status {
        if (line.size() > kListLineMaxBytes)
            return Status::Fail("The text \"" + line.substr(0, 40) + "...\" is " +
                                std::to_string(line.size()) + " characters long; a line of " +
                                "the list file holds at most " + std::to_string(kListLineMaxBytes) +
                                ". Nothing was imported.");
        ++lines;
        bytes += line.size() + 2;
        return Status::Ok();
    };
    if (auto ok = add(name); !ok)
        return ok;
    for (const auto& [word, meaning] : pairs) {
        if (auto ok = add(word); !ok)
            return ok;
        if (auto ok = add(meaning); !ok)
            return ok;
    }
    if (lines > kListFileMaxLines)
        return Status::Fail("With this list the list file would have " + std::to_string(lines) +
                            " lines; it can hold at most " + std::to_string(kListFileMaxLines) +
                            ". Nothing was imported.");
    if (bytes > kListFileMaxBytes)
        return Status::Fail("With this list the list file would be larger than " +
                            std::to_string(kListFileMaxBytes / (1024 * 1024)) +
                            " MB. Nothing was imported.");
    return Status::Ok();
}

} // namespace lq
