// Speed-ups must not change a single result: seeded builds and pages are
// hashed whole (grids, numbers, clue lists, page bytes and the next random
// number) and compared with tests/data/reference-hashes.txt, taken from the
// code before any speed-up.
//
// The references are remade only from code whose results are the accepted
// ones, never from the code under test:
//   git worktree add /tmp/lq-ref <accepted commit>
//   cp tests/core/IdenticalResultsTest.cpp /tmp/lq-ref/tests/core/
//   (build core_tests there, then)
//   LEXIQUILL_WRITE_REFERENCES=$PWD/tests/data/reference-hashes.txt \
//       /tmp/lq-ref/build/tests/core_tests --gtest_filter='IdenticalResults.*'
// Each build is small so that the thousand seeds stay quick under the
// sanitizers too.
#include "base/TextFile.h"
#include "core/PuzzleTestSupport.h"
#include "pages/WordListFills.h"
#include "pages/WritePages.h"
#include "puzzles/Builders.h"
#include "wizard/Generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace lq {
namespace {

using testing::PickEntries;
using testing::Vocabulary;

constexpr int kSeeds = 1000;
constexpr int kBlock = 100; // seeds per reference line

class Hasher {
  public:
    void Bytes(const std::string& s) {
        for (const unsigned char c : s)
            Byte(c);
        Number(static_cast<std::int64_t>(s.size()));
    }
    void Number(std::int64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
    void Texts(const std::vector<std::string>& list) {
        Number(static_cast<std::int64_t>(list.size()));
        for (const auto& s : list)
            Bytes(s);
    }
    // The next number the source would give: a build that draws once more
    // or once less shows here even when its output looks the same.
    void NextRandom(Random& random) { Number(static_cast<std::int64_t>(random.Next() * 0x1.0p53)); }
    std::uint64_t value() const { return h_; }

  private:
    void Byte(unsigned char c) {
        h_ ^= c;
        h_ *= 1099511628211ull;
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

void AddLists(Hasher& h, const HandOverLists& lists) {
    h.Texts(lists.WBank1);
    h.Texts(lists.WBank2);
    h.Texts(lists.AnswerList);
    h.Texts(lists.PuzzleList);
}

void AddWordTables(Hasher& h, const ActivityState& s) {
    for (int i = 0; i <= kMaxWords; ++i) {
        h.Number(s.WordState[i]);
        h.Number(s.WordMarks[i]);
    }
    h.Number(s.MarkedCount);
    h.Number(s.WordCount);
}

void AddCrossword(Hasher& h, const ActivityState& s) {
    for (const auto& row : s.CrossLetters)
        for (const auto& cell : row)
            h.Bytes(cell);
    for (const auto& row : s.CrossNumbers)
        for (const auto n : row)
            h.Number(n);
    for (int p = 0; p <= kMaxWords; ++p) {
        h.Number(s.PlacementOrder[p]);
        h.Number(s.WordRecords[p].NumberKey);
        h.Number(s.WordRecords[p].Direction);
        h.Number(s.LeftoverWords[p]);
    }
    h.Number(s.LeftoverCount);
    h.Number(s.UnlinkedCount);
    h.Number(s.AttemptCount);
    h.Number(static_cast<std::int64_t>(s.LayoutLimit * 4));
}

void AddBuild(Hasher& h, const BuildResult& r) {
    h.Number(r.Success);
    h.Bytes(r.Message);
    h.Bytes(r.Caption);
}

// A sub-list of the real list: n entries, some of them altered so that
// duplicates, empty texts and long words turn up.
void LoadSubList(ActivityState& s, Random& pick, int n, bool oddities) {
    const auto& vocab = Vocabulary();
    testing::WordPairs pairs;
    for (const int i : PickEntries(pick, static_cast<int>(vocab.size()), n))
        pairs.push_back(vocab[i - 1]);
    if (oddities) {
        // Other entries by place, within the list however short it is.
        const auto other = [&](std::size_t k) { return pairs[k % pairs.size()]; };
        for (auto& pair : pairs) {
            switch (pick.Draw(12)) {
            case 1:
                pair = other(0);
                break; // the same entry twice
            case 2:
                pair.second = other(1).second;
                break; // a shared meaning
            case 3:
                pair.first = other(2).first;
                break; // a shared word
            case 4:
                pair.second.clear();
                break; // no meaning
            case 5:
                pair.first += " " + other(3).first;
                break; // a longer entry
            default:
                break;
            }
        }
    }
    testing::LoadWords(s, pairs);
}

void MarkRandomly(ActivityState& s, Random& pick, int percent) {
    s.WordState.fill(0);
    s.WordMarks.fill(0);
    int marked = 0;
    for (int i = 1; i <= s.WordCount; ++i)
        if (pick.Draw(100) <= percent) {
            s.WordState[i] = s.WordMarks[i] = 1;
            ++marked;
        }
    s.MarkedCount = static_cast<std::int16_t>(marked);
}

struct PageRun {
    fs::path folder;

    // The written files, byte for byte, and the outcome.
    void Write(Hasher& h, const ActivityState& s, HandOverLists& lists, Random& random) const {
        for (const char* name : {"temp.htm", "tempanswer.htm", "quizdone.htm"})
            fs::remove(folder / name);
        const Status status = WritePages(s, lists, random, folder);
        h.Number(status.ok());
        h.Bytes(status.message());
        for (const char* name : {"temp.htm", "tempanswer.htm", "quizdone.htm"}) {
            // Read in one piece: a stream read char by char is slow under the sanitizers.
            std::ifstream in(folder / name, std::ios::binary);
            h.Number(in.good());
            if (in.good()) {
                std::string bytes(static_cast<std::size_t>(fs::file_size(folder / name)), '\0');
                in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                h.Bytes(bytes);
            }
        }
        h.Texts(lists.AnswerList);
        h.NextRandom(random);
    }
};

void DefaultLook(ActivityState& s, int kind, int seed) {
    s.ActivityKind = static_cast<std::int16_t>(kind);
    s.ListName = "List " + std::to_string(seed);
    s.BodyTag = "<Body background=\"pageback.jpg\">";
    s.HeadingText = s.ListName;
    s.HeadingSizeTags = "<big><big><big>";
    s.HeadingFontAttr = "face=\"Times New Roman\" ";
    s.HeadingStyleTags = "<u><strong><strong><u>";
    if (seed % 3 == 0) {
        s.LinkUrl = "http://school.example/vocab.htm";
        s.LinkText = "Back";
        s.PageFontAttr = "face=\"Arial\"";
    }
    s.PuzzleTableTag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
}

using Recorder = std::map<std::string, std::vector<std::uint64_t>>;

// One seed of every case. Each case has its own sources, so a change in one
// does not move the others.
void RunSeed(int seed, const PageRun& pages, Recorder& out) {
    const auto source = [&](int kase) {
        return Random(static_cast<std::uint64_t>(seed) * 16 + static_cast<std::uint64_t>(kase));
    };
    auto record = [&](const char* name, const Hasher& h) { out[name].push_back(h.value()); };

    { // Crossword, choose mode, and its page
        Random pick = source(0), random = source(1);
        auto s = std::make_unique<ActivityState>();
        LoadSubList(*s, pick, 20 + seed % 20, seed % 4 == 0);
        const auto entries = PickEntries(pick, s->WordCount, 6 + seed % 9);
        testing::Mark(*s, entries);
        s->BestPuzzle = 0;
        s->CrosswordQuality = static_cast<std::int16_t>(1 + seed % 40);
        HandOverLists lists;
        Hasher h;
        AddBuild(h, BuildCrossword(*s, lists, random));
        AddCrossword(h, *s);
        AddLists(h, lists);
        AddWordTables(h, *s);
        h.NextRandom(random);
        record("crossword-choose", h);

        DefaultLook(*s, kCrossword, seed);
        Hasher page;
        pages.Write(page, *s, lists, random);
        record("page-crossword", page);
    }
    { // Crossword, best-puzzle mode: over 30 words stand alone at first
        Random pick = source(2), random = source(3);
        auto s = std::make_unique<ActivityState>();
        LoadSubList(*s, pick, 12 + seed % 30, seed % 5 == 0);
        for (int i = 1; i <= s->WordCount; ++i)
            s->WordState[i] = 1;
        s->MarkedCount = s->WordCount;
        s->BestPuzzle = 1;
        s->CrosswordQuality = static_cast<std::int16_t>(4 + seed % 24);
        HandOverLists lists;
        Hasher h;
        AddBuild(h, BuildCrossword(*s, lists, random));
        AddCrossword(h, *s);
        AddLists(h, lists);
        AddWordTables(h, *s);
        h.NextRandom(random);
        record("crossword-best", h);
    }
    { // Word search and its page
        Random pick = source(4), random = source(5);
        auto s = std::make_unique<ActivityState>();
        LoadSubList(*s, pick, 10 + seed % 12, seed % 6 == 0);
        MarkRandomly(*s, pick, 70);
        s->EasyPuzzle = seed % 2 == 0 ? -1 : 0;
        s->WordBankKind = static_cast<std::int16_t>(seed % 3);
        s->GridAcross = static_cast<std::int16_t>(10 + seed % 7);
        s->GridDown = static_cast<std::int16_t>(10 + (seed / 7) % 7);
        HandOverLists lists;
        Hasher h;
        AddBuild(h, BuildWordSearch(*s, lists, random));
        h.Number(s->GridAcross);
        h.Number(s->GridDown);
        for (int i = 1; i <= kMaxWords; ++i) {
            h.Bytes(s->Words[i]);
            h.Bytes(s->Definitions[i]);
        }
        AddLists(h, lists);
        h.NextRandom(random);
        record("wordsearch", h);

        DefaultLook(*s, kWordSearch, seed);
        Hasher page;
        pages.Write(page, *s, lists, random);
        record("page-wordsearch", page);
    }
    { // Study guide and scramble
        Random pick = source(6), random = source(7);
        auto s = std::make_unique<ActivityState>();
        LoadSubList(*s, pick, 5 + seed % 30, seed % 3 == 0);
        MarkRandomly(*s, pick, 60);
        HandOverLists lists;
        DefaultLook(*s, kStudyGuide, seed);
        FillStudyGuide(*s, lists);
        Hasher guide;
        pages.Write(guide, *s, lists, random);
        record("page-studyguide", guide);

        lists.Clear();
        DefaultLook(*s, kScramble, seed);
        s->GiveDefinition = seed % 2 == 0 ? -1 : 0;
        FillScramble(*s, lists, random);
        Hasher scramble;
        AddWordTables(scramble, *s);
        pages.Write(scramble, *s, lists, random);
        record("page-scramble", scramble);
    }
    { // Fill-in and multiple-choice quizzes, printed or e-mailed
        Random pick = source(8), random = source(9);
        auto s = std::make_unique<ActivityState>();
        LoadSubList(*s, pick, 3 + seed % 40, seed % 2 == 0);
        MarkRandomly(*s, pick, 50 + seed % 50);
        if (seed % 4 == 1) {
            s->EmailAddress = "teacher@school.example";
            s->ConfirmMessage = "Thank you!";
        }
        HandOverLists lists;
        DefaultLook(*s, kFillInQuiz, seed);
        auto marks = s->WordState;
        FillQuizLists(*s, lists, random);
        Hasher fillIn;
        AddWordTables(fillIn, *s);
        pages.Write(fillIn, *s, lists, random);
        record("page-fillin", fillIn);

        s->WordState = marks;
        DefaultLook(*s, kMultipleChoice, seed);
        s->GiveDefinition = seed % 3 == 0 ? 0 : -1;
        FillQuizLists(*s, lists, random);
        Hasher choice;
        AddWordTables(choice, *s);
        AddLists(choice, lists);
        pages.Write(choice, *s, lists, random);
        // A second writing draws the choices anew.
        pages.Write(choice, *s, lists, random);
        record("page-multiplechoice", choice);
    }
}

std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// "case block hash" lines; each hash chains the seeds of its block.
std::vector<std::string> ReferenceLines(const Recorder& rec) {
    std::vector<std::string> lines;
    for (const auto& [name, hashes] : rec) {
        for (int b = 0; b * kBlock < static_cast<int>(hashes.size()); ++b) {
            Hasher h;
            for (int i = b * kBlock; i < (b + 1) * kBlock && i < static_cast<int>(hashes.size());
                 ++i)
                h.Number(static_cast<std::int64_t>(hashes[static_cast<std::size_t>(i)]));
            lines.push_back(
                name + " " + std::to_string(b * kBlock + 1) + "-" +
                std::to_string(std::min<int>((b + 1) * kBlock, static_cast<int>(hashes.size()))) +
                " " + Hex(h.value()));
        }
    }
    return lines;
}

TEST(IdenticalResults, SeededBuildsAndPagesMatchTheReferences) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("lq_identical_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Recorder rec;
    for (int seed = 1; seed <= kSeeds; ++seed)
        RunSeed(seed, PageRun{folder}, rec);
    fs::remove_all(folder);
    const auto lines = ReferenceLines(rec);

    if (const char* path = std::getenv("LEXIQUILL_WRITE_REFERENCES")) {
        std::ofstream out(path, std::ios::binary);
        out << "# case seeds hash: made by tests/core/IdenticalResultsTest.cpp (see there)\n";
        for (const auto& line : lines)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << path;
        GTEST_SKIP() << "references written to " << path;
    }

    std::ifstream in(fs::path(LEXIQUILL_TEST_DATA) / "reference-hashes.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<std::string> want;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            want.push_back(line);
    EXPECT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < lines.size() && i < want.size(); ++i)
        EXPECT_EQ(lines[i], want[i]);
}

} // namespace
} // namespace lq
