// Give-ups of choose mode and their best layouts: 1,000 seeded random choices
// of 50 words from the 1000-word list at Q = 120 and Q = 200. Over the builds
// that give up, the words left out and the crossings per placed word before
// and after the improvement step, and the time that step takes; the rule
// checker runs over every layout, accepted or best.
//   build/bench/lexiquill_best_layout [choices]
#include "core/PuzzleTestSupport.h"
#include "puzzles/Builders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

int Placed(const ActivityState& s) {
    int n = 0;
    for (int p = 1; p <= s.MarkedCount; ++p)
        n += s.WordRecords[p].NumberKey != 0;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int choices = argc > 1 ? std::atoi(argv[1]) : 1000;
    auto base = std::make_unique<ActivityState>();
    lq::testing::LoadWords(*base, Vocabulary());
    base->BestPuzzle = 0;
    auto s = std::make_unique<ActivityState>();
    HandOverLists lists;
    long violations = 0;
    std::printf("%-4s %6s %7s | %-22s | %-22s | %-17s | %-15s\n", "Q", "builds", "give-up",
                "left out med/p95/max", "left out after", "cross/word bef>aft",
                "improve ms med/p95");
    for (const int q : {120, 200}) {
        std::vector<double> outBefore, outAfter, crossBefore, crossAfter, ms;
        for (int i = 1; i <= choices; ++i) {
            *s = *base;
            Random pick(static_cast<std::uint64_t>(i));
            lq::testing::Mark(*s, PickEntries(pick, 1000, 50));
            s->CrosswordQuality = static_cast<std::int16_t>(q);
            Random random(static_cast<std::uint64_t>(i));
            const BuildResult result = BuildCrossword(*s, lists, random);
            if (result.Success) {
                violations += static_cast<long>(CrosswordRuleViolations(*s).size());
                continue;
            }
            if (!result.BestLayout)
                continue;
            const CrosswordLayout& best = *result.BestLayout;
            RestoreLayout(*s, best);
            violations += static_cast<long>(CrosswordRuleViolations(*s).size());
            outBefore.push_back(50 - best.Placed);
            crossBefore.push_back(static_cast<double>(best.Crossings) / best.Placed);
            const auto start = std::chrono::steady_clock::now();
            ImproveLayout(*s);
            const auto took = std::chrono::steady_clock::now() - start;
            ms.push_back(std::chrono::duration<double, std::milli>(took).count());
            const CrosswordLayout after = CaptureLayout(*s);
            violations += static_cast<long>(CrosswordRuleViolations(*s).size());
            outAfter.push_back(50 - Placed(*s));
            crossAfter.push_back(static_cast<double>(after.Crossings) / after.Placed);
            // The whole step as the button runs it: numbers and clue lists too.
            UseBestLayout(*s, lists, best);
            violations += static_cast<long>(CrosswordRuleViolations(*s).size());
        }
        const auto n = static_cast<double>(outBefore.size());
        std::printf("%-4d %6d %6.1f%% | %6.1f %6.1f %6.0f     | %6.1f %6.1f %6.0f     | %7.3f > "
                    "%7.3f | %6.2f %6.2f\n",
                    q, choices, 100 * n / choices, Median(outBefore), Percentile95(outBefore),
                    Max(outBefore), Median(outAfter), Percentile95(outAfter), Max(outAfter),
                    Median(crossBefore), Median(crossAfter), Median(ms), Percentile95(ms));
        double sumBefore = 0, sumAfter = 0;
        for (double v : crossBefore)
            sumBefore += v;
        for (double v : crossAfter)
            sumAfter += v;
        std::printf("     mean crossings per placed word: %.3f before, %.3f after\n",
                    n > 0 ? sumBefore / n : 0, n > 0 ? sumAfter / n : 0);
    }
    std::printf("rule violations over every layout: %ld\n", violations);
    return violations == 0 ? 0 : 1;
}
