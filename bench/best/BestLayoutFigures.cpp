// Give-ups of choose mode and their best layouts: 1,000 seeded random choices
// of 50 words from the 1000-word list at Q = 120 and Q = 200. Over the builds
// that give up, the best attempt as remembered, the older improvement step
// (adding words only) and the layout search that "Use the Best Layout" runs,
// side by side: the share of give-ups with every word placed, the words
// standing alone, the squares shared per placed word and the time of the
// step. The rule checker runs over every layout, accepted or found, and the
// search runs twice on each of the first choices to see that it repeats.
//   build/bench/lexiquill_best_layout [choices]
#include "core/PuzzleTestSupport.h"
#include "puzzles/Builders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace lq;
using lq::testing::PickEntries;
using lq::testing::Vocabulary;

namespace {

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

// Nearest rank.
double Percentile95(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(v.size())));
    return v[std::max<std::size_t>(rank, 1) - 1];
}

double Max(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

bool SameLayout(const ActivityState& a, const ActivityState& b) {
    if (a.CrossLetters != b.CrossLetters || a.CrossNumbers != b.CrossNumbers)
        return false;
    for (int p = 1; p <= a.MarkedCount; ++p)
        if (a.WordRecords[p].NumberKey != b.WordRecords[p].NumberKey ||
            a.WordRecords[p].Direction != b.WordRecords[p].Direction)
            return false;
    return true;
}

// The time of one step by the clock, and the processor time of this thread
// beside it (on a machine shared with other work, the work alone).
struct Took {
    double wall = 0, cpu = 0;
};
Took Milliseconds(const std::function<void()>& step) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto took = std::chrono::steady_clock::now() - start;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    return {std::chrono::duration<double, std::milli>(took).count(),
            static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 +
                static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e6};
}

struct Column {
    std::vector<double> all, alone, cross, ms, cpu;
    void Add(const CrosswordLayout& l, int words, Took took) {
        all.push_back(l.Placed == words ? 1 : 0);
        alone.push_back(l.FreeStanding);
        cross.push_back(l.Placed > 0 ? static_cast<double>(l.Crossings) / l.Placed : 0);
        ms.push_back(took.wall);
        cpu.push_back(took.cpu);
    }
    void Print(const char* name) const {
        double every = 0, crossSum = 0;
        for (double v : all)
            every += v;
        for (double v : cross)
            crossSum += v;
        const double n = all.empty() ? 1 : static_cast<double>(all.size());
        std::printf("  %-14s %6.1f%% %6.1f %4.0f %7.3f %7.3f | %6.2f %6.2f %6.2f | %6.2f %6.2f "
                    "%6.2f\n",
                    name, 100 * every / n, Median(alone), Max(alone), Median(cross), crossSum / n,
                    Median(ms), Percentile95(ms), Max(ms), Median(cpu), Percentile95(cpu),
                    Max(cpu));
    }
};

} // namespace

int main(int argc, char** argv) {
    const int choices = argc > 1 ? std::atoi(argv[1]) : 1000;
    constexpr int kWords = 50;
    auto base = std::make_unique<ActivityState>();
    lq::testing::LoadWords(*base, Vocabulary());
    base->BestPuzzle = 0;
    auto s = std::make_unique<ActivityState>();
    auto again = std::make_unique<ActivityState>();
    HandOverLists lists;
    long violations = 0, differing = 0;
    const auto check = [&](const char* what, int q, int i) {
        const auto found = CrosswordRuleViolations(*s);
        if (!found.empty() && violations < 5)
            std::printf("Q=%d choice %d, %s: %s\n", q, i, what, found.front().c_str());
        violations += static_cast<long>(found.size());
    };
    for (const int q : {120, 200}) {
        Column remembered, improved, searched;
        int giveUps = 0;
        for (int i = 1; i <= choices; ++i) {
            *s = *base;
            Random pick(static_cast<std::uint64_t>(i));
            lq::testing::Mark(*s, PickEntries(pick, 1000, kWords));
            s->CrosswordQuality = static_cast<std::int16_t>(q);
            Random random(static_cast<std::uint64_t>(i));
            const BuildResult result = BuildCrossword(*s, lists, random);
            if (result.Success) {
                check("accepted layout", q, i);
                continue;
            }
            if (!result.BestLayout)
                continue;
            ++giveUps;
            const CrosswordLayout& best = *result.BestLayout;
            RestoreLayout(*s, best);
            check("best attempt", q, i);
            remembered.Add(best, kWords, Took{});

            const Took improveMs = Milliseconds([&] { ImproveLayout(*s); });
            check("improved layout", q, i);
            improved.Add(CaptureLayout(*s), kWords, improveMs);

            RestoreLayout(*s, best);
            const Took searchMs = Milliseconds([&] { SearchLayout(*s); });
            check("searched layout", q, i);
            searched.Add(CaptureLayout(*s), kWords, searchMs);
            if (i <= 150) {
                // The same layout searched again, and the whole step as the
                // button runs it, numbers and clue lists too.
                *again = *s;
                UseBestLayout(*s, lists, best);
                check("layout of the button", q, i);
                RestoreLayout(*s, best);
                SearchLayout(*s);
                differing += !SameLayout(*s, *again);
            }
        }
        std::printf("Q=%d: %d choices of %d words, %d give-ups (%.1f%%)\n", q, choices, kWords,
                    giveUps, 100.0 * giveUps / std::max(choices, 1));
        std::printf("  %-14s %7s %6s %4s %7s %7s | %-20s | %-20s\n", "give-ups", "all in",
                    "alone", "max", "x/w md", "x/w avg", "ms md / p95 / max",
                    "cpu ms md / p95 / max");
        remembered.Print("best attempt");
        improved.Print("adding words");
        searched.Print("layout search");
    }
    std::printf("rule violations over every layout: %ld\n", violations);
    std::printf("searches that did not repeat: %ld\n", differing);
    return violations == 0 && differing == 0 ? 0 : 1;
}
