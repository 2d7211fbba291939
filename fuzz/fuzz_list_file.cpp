// Feeds arbitrary list files to the list store and checks what every
// operation promises: reads agree with each other, a failure changes no byte,
// a rewrite keeps every other list and writes whole CR LF lines.
#include "FuzzFolder.h"
#include "lists/ListStore.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace lq;
using lq::fuzz::Get;
using lq::fuzz::Put;

namespace {

struct Snapshot {
    std::vector<std::string> Names; // lists in file order; empty when none
    std::map<std::string, std::vector<WordPair>> Words; // first list of each name
};

Snapshot Take(const ListStore& store) {
    auto names = store.ListNames();
    auto sums = store.Summaries();
    LQ_CHECK(names.ok() && sums.ok());
    Snapshot s;
    double total = 0;
    for (const auto& l : sums->Lists) {
        s.Names.push_back(l.Name);
        total += l.Count;
    }
    LQ_CHECK(total == sums->Total);
    if (s.Names.empty())
        LQ_CHECK(*names == std::vector<std::string>{kNoListsMarker});
    else
        LQ_CHECK(*names == s.Names);
    for (std::size_t i = 0; i < s.Names.size(); ++i) {
        const auto& name = s.Names[i];
        if (s.Words.count(name))
            continue;
        auto words = store.LoadList(name);
        auto count = store.CountWords(name);
        LQ_CHECK(words.ok() && count.ok());
        LQ_CHECK(static_cast<std::size_t>(*count) == words->size());
        // Half counts: a word without its meaning line still loads.
        LQ_CHECK(static_cast<double>(words->size()) == std::ceil(sums->Lists[i].Count));
        s.Words[name] = *words;
    }
    if (s.Names == std::vector<std::string>{kNoListsMarker} && s.Words[kNoListsMarker].empty()) {
        s.Names.clear();
        s.Words.clear();
    }
    return s;
}

// Files whose start the rewrite's normalisation may reshape: an empty or
// separator name line at the front. The screens never write such names.
bool Regular(const Snapshot& s) {
    return std::none_of(s.Names.begin(), s.Names.end(), [](const std::string& n) {
        return n.empty() || n == kListSeparator;
    });
}

void CheckWritten(const std::filesystem::path& file) {
    const std::string bytes = Get(file);
    LQ_CHECK(JoinLines(SplitLines(bytes)) == bytes);
    LQ_CHECK(!bytes.empty());
}

void CheckOthersKept(const Snapshot& before, const Snapshot& after, const std::string& skip) {
    for (const auto& [name, words] : before.Words)
        if (name != skip && after.Words.count(name))
            LQ_CHECK(after.Words.at(name) == words);
}

std::vector<WordPair> Pairs(FuzzedDataProvider& in) {
    std::vector<WordPair> words(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (auto& w : words) {
        w.Word = in.ConsumeRandomLengthString(12);
        w.Meaning = in.ConsumeRandomLengthString(12);
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int op = in.ConsumeIntegralInRange(0, 2);
    const std::size_t pick = in.ConsumeIntegral<uint8_t>();
    const std::string newName = in.ConsumeRandomLengthString(12);
    const auto words = Pairs(in);
    const std::string fileBytes = in.ConsumeRemainingBytesAsString();

    // The reader alone, and the writer's round trip.
    const Lines lines = SplitLines(fileBytes);
    LQ_CHECK(SplitLines(JoinLines(lines)) == lines);

    const auto file = lq::fuzz::Folder() / "TheLists.dat";
    Put(file, fileBytes);
    ListStore store(file);
    const Snapshot before = Take(store);
    const std::string target = before.Names.empty()
                                   ? newName
                                   : before.Names[pick % before.Names.size()];
    Status st;
    switch (op) {
    case 0: st = store.AppendList(newName, words); break;
    case 1: st = store.RemoveList(target); break;
    default: st = store.ReplaceList(target, newName, words); break;
    }
    if (!st.ok()) {
        LQ_CHECK(Get(file) == fileBytes);
        return 0;
    }
    CheckWritten(file);
    const Snapshot after = Take(store);
    // A lone list named "No Lists" without words reads as the marker, whether
    // it is the new list or the one an operation leaves alone in the file.
    const bool markerNamed =
        newName == kNoListsMarker ||
        std::find(before.Names.begin(), before.Names.end(), kNoListsMarker) != before.Names.end();
    if (!Regular(before) || markerNamed)
        return 0;

    const bool nameIsNew = std::find(before.Names.begin(), before.Names.end(), newName) ==
                           before.Names.end();
    std::vector<std::string> expected = before.Names;
    if (op != 0) {
        auto first = std::find(expected.begin(), expected.end(), target);
        LQ_CHECK(first != expected.end());
        expected.erase(first);
    }
    if (op != 1)
        expected.push_back(newName);
    LQ_CHECK(after.Names == expected);
    CheckOthersKept(before, after, op == 0 ? std::string() : target);
    if (op != 1 && nameIsNew)
        LQ_CHECK(after.Words.at(newName) == words);
    if (op == 1 && expected.empty())
        LQ_CHECK(Get(file) == "No Lists\r\n");
    return 0;
}
