// The fixed cases of scripts/count_instructions.sh. Each case prepares its
// input outside RunMeasured and runs only the build or the page writer inside
// it, so that callgrind, collecting in RunMeasured alone, counts that work.
//   lexiquill_count <case> [runs]   (prints the case names without arguments)
#include "core/PuzzleTestSupport.h"
#include "pages/WordListFills.h"
#include "pages/WritePages.h"
#include "puzzles/Builders.h"
#include "wizard/Generation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace lq;
using lq::testing::PickEntries;
using lq::testing::Vocabulary;

namespace {

// A case works in two stages: prepare sets up the shared state and hands back a closure, and only
// calling that closure is counted.
struct Case {
    const char* name;
    int runs; // default number of runs averaged
    // Prepares run i and returns the measured work.
    std::function<std::function<void()>(int)> prepare;
};

// The measured region: callgrind collects from its entry to its exit.
extern "C" __attribute__((noinline)) void RunMeasured(const std::function<void()>& work) {
    work();
    // With this after the call, the compiler cannot turn the call into a jump that leaves
    // RunMeasured early, so the function's exit really follows the work.
    __asm__ volatile("" ::: "memory");
}

std::unique_ptr<ActivityState> WholeList() {
    auto s = std::make_unique<ActivityState>();
    lq::testing::LoadWords(*s, Vocabulary());
    return s;
}

// The folder has a fixed name and may be there from an earlier run, which create_directories
// accepts.
fs::path PageFolder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "lq_count_pages";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Sets by hand the kind, heading and tags of the page. The quiz cases call it before
// FillQuizLists, so that the kind is already set when the lists are filled.
void PageFormat(ActivityState& s, int kind) {
    s.ActivityKind = static_cast<std::int16_t>(kind);
    s.ListName = "Vocabulary";
    s.BodyTag = "<Body background=\"pageback.jpg\">";
    s.HeadingText = "Vocabulary";
    s.HeadingSizeTags = "<big><big><big>";
    s.HeadingFontAttr = "face=\"Times New Roman\" ";
    s.HeadingStyleTags = "<u><strong><strong><u>";
    s.PuzzleTableTag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
}

// State shared between preparing a run and running it.
struct Shared {
    // The closures hold references to this object, so it has to outlive them.
    std::unique_ptr<ActivityState> s = WholeList();
    HandOverLists lists;
    // Both generators are seeded once and run on from one run to the next. The same number of runs
    // repeats the same work, while another number changes the average.
    Random random{2024};
    Random pick{7};
};

// The marks are set at once, outside the count, with 50 new words from sh.pick on each call; the
// build waits in the returned closure.
std::function<void()> ChooseCrossword(Shared& sh, int quality) {
    auto& s = *sh.s;
    s.BestPuzzle = 0;
    s.CrosswordQuality = static_cast<std::int16_t>(quality);
    lq::testing::Mark(s, PickEntries(sh.pick, 1000, 50));
    return [&sh] { BuildCrossword(*sh.s, sh.lists, sh.random); };
}

std::function<void()> BestCrossword(Shared& sh) {
    auto& s = *sh.s;
    s.BestPuzzle = 1;
    s.CrosswordQuality = 200;
    s.WordState.fill(0);
    for (int i = 1; i <= 1000; ++i)
        s.WordState[i] = 1;
    s.MarkedCount = 1000;
    return [&sh] { BuildCrossword(*sh.s, sh.lists, sh.random); };
}

// The benchmark's word search: 75 words of the list on 30 by 30.
void PrepareWordSearch(Shared& sh) {
    // Drawn once with the benchmark's seed, so all runs place the same words and differ only
    // through sh.random.
    static const std::vector<int> chosen = [] {
        Random r(1);
        return PickEntries(r, 1000, 75);
    }();
    auto& s = *sh.s;
    lq::testing::WordPairs pairs;
    for (int i : chosen)
        pairs.push_back(Vocabulary()[static_cast<std::size_t>(i - 1)]);
    // Shared starts with all 1000 words loaded, so the arrays are emptied before the 75 go in. The
    // full list is then gone from sh, and a case that needs it cannot follow on the same object;
    // main runs one case in a process.
    s.Words.fill({});
    s.Definitions.fill({});
    lq::testing::LoadWords(s, pairs);
    s.WordState.fill(0);
    for (int i = 1; i <= 75; ++i)
        s.WordState[i] = 1;
    s.MarkedCount = 75;
    s.EasyPuzzle = 0;
    s.WordBankKind = 1;
    // Set for every run, since a build may leave other sizes behind.
    s.GridAcross = 30;
    s.GridDown = 30;
}

std::function<void()> WritePage(Shared& sh) {
    return [&sh] {
        const Status st = WritePages(*sh.s, sh.lists, sh.random, PageFolder());
        // Ending the process here keeps main from printing the case as done when a page failed.
        if (!st.ok()) {
            std::fprintf(stderr, "page not written: %s\n", st.message().c_str());
            std::exit(1);
        }
    };
}

void MarkAll(ActivityState& s) {
    s.WordState.fill(0);
    for (int i = 1; i <= 1000; ++i)
        s.WordState[i] = 1;
    s.MarkedCount = 1000;
}

// Nothing is prepared while the table is made: the lambdas only refer to sh, and main calls
// prepare for the case it runs.
std::vector<Case> Cases(Shared& sh) {
    return {
        {"crossword_choose_50_Q120", 10, [&](int) { return ChooseCrossword(sh, 120); }},
        {"crossword_choose_50_Q200", 10, [&](int) { return ChooseCrossword(sh, 200); }},
        {"crossword_best_1000_Q200", 3, [&](int) { return BestCrossword(sh); }},
        {"wordsearch_75_30x30", 100,
         [&](int) {
             PrepareWordSearch(sh);
             return std::function<void()>([&sh] { BuildWordSearch(*sh.s, sh.lists, sh.random); });
         }},
        {"page_wordsearch", 5,
         [&](int) {
             PrepareWordSearch(sh);
             // The puzzle is built during preparation, so the count covers the page writer alone.
             BuildWordSearch(*sh.s, sh.lists, sh.random);
             PageFormat(*sh.s, kWordSearch);
             return WritePage(sh);
         }},
        {"page_crossword", 5,
         [&](int) {
             // The second pair of parentheses runs the returned build right here, still outside
             // the measured region.
             BestCrossword(sh)();
             PageFormat(*sh.s, kCrossword);
             return WritePage(sh);
         }},
        {"page_scramble", 3,
         [&](int) {
             MarkAll(*sh.s);
             // All runs share sh.lists, so what the last run left has to go before the lists are
             // filled again.
             sh.lists.Clear();
             FillScramble(*sh.s, sh.lists, sh.random);
             PageFormat(*sh.s, kScramble);
             return WritePage(sh);
         }},
        {"page_studyguide", 3,
         [&](int) {
             MarkAll(*sh.s);
             sh.lists.Clear();
             FillStudyGuide(*sh.s, sh.lists);
             PageFormat(*sh.s, kStudyGuide);
             return WritePage(sh);
         }},
        {"page_fillin", 3,
         [&](int) {
             MarkAll(*sh.s);
             PageFormat(*sh.s, kFillInQuiz);
             FillQuizLists(*sh.s, sh.lists, sh.random);
             return WritePage(sh);
         }},
        {"page_multiplechoice", 3,
         [&](int i) {
             MarkAll(*sh.s);
             PageFormat(*sh.s, kMultipleChoice);
             // The setting alternates: the default three runs use -1, 0 and -1.
             sh.s->GiveDefinition = i % 2 == 0 ? -1 : 0;
             FillQuizLists(*sh.s, sh.lists, sh.random);
             return WritePage(sh);
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    Shared sh;
    const auto cases = Cases(sh);
    if (argc < 2) {
        for (const auto& c : cases)
            std::printf("%s %d\n", c.name, c.runs);
        return 0;
    }
    for (const auto& c : cases) {
        // Comparing with a std::string compares the text; two bare char pointers would compare
        // addresses.
        if (c.name != std::string(argv[1]))
            continue;
        const int runs = argc > 2 ? std::atoi(argv[2]) : c.runs;
        // The argument is evaluated before RunMeasured is entered, which keeps the preparation out
        // of the count.
        for (int i = 0; i < runs; ++i)
            RunMeasured(c.prepare(i));
        std::printf("%s %d\n", c.name, runs);
        return 0;
    }
    // An unknown name ends with 2, apart from the 1 of a page that could not be written.
    std::fprintf(stderr, "unknown case: %s\n", argv[1]);
    return 2;
}
