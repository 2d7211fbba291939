// Build times and quality of the puzzle builders on the 1000-word list.
//   build/bench/lexiquill_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "core/PuzzleTestSupport.h"
#include "puzzles/Builders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using lq::ActivityState;
using lq::HandOverLists;
using lq::Random;

using lq::testing::PickEntries;
using lq::testing::Vocabulary;
using lq::testing::WordPairs;

// States are large: keep them off the stack.
std::unique_ptr<ActivityState> StateWithWords(const WordPairs& words) {
    auto s = std::make_unique<ActivityState>();
    lq::testing::LoadWords(*s, words);
    return s;
}

// Squares where an across word and a down word meet.
int Crossings(const ActivityState& s) {
    // A square counts when it has a letter beside it and another above or below; one with letters
    // only to its left and right belongs to an across word alone. The neighbours of edge squares
    // have index 0 or kCrossSize + 1, so the grid needs a rim of one square around it.
    auto letter = [&](int r, int c) { return !s.CrossLetters[r][c].empty(); };
    int n = 0;
    for (int r = 1; r <= lq::kCrossSize; ++r)
        for (int c = 1; c <= lq::kCrossSize; ++c)
            if (letter(r, c) && (letter(r, c - 1) || letter(r, c + 1)) &&
                (letter(r - 1, c) || letter(r + 1, c)))
                ++n;
    return n;
}

// Offers the same 75 words in every iteration while random runs on, so each build is a different
// puzzle of the same words.
void WordSearch(benchmark::State& bench, bool easy) {
    const auto& vocab = Vocabulary();
    Random pickRandom(1);
    WordPairs chosen;
    for (int i : PickEntries(pickRandom, static_cast<int>(vocab.size()), 75))
        chosen.push_back(vocab[i - 1]);
    auto s = StateWithWords(chosen); // the marked words already stand first
    for (int i = 1; i <= 75; ++i)
        s->WordState[i] = 1;
    s->MarkedCount = 75;
    s->EasyPuzzle = easy ? -1 : 0;
    s->WordBankKind = 1;
    HandOverLists lists;
    Random random(2024);
    double across = 0, down = 0, failures = 0, shared = 0;
    for (auto _ : bench) {
        // Set again before every build, because the sizes are read back afterwards as a result and
        // must not carry over into the next build.
        s->GridAcross = 30;
        s->GridDown = 30;
        const auto result = lq::BuildWordSearch(*s, lists, random);
        benchmark::DoNotOptimize(lists.PuzzleList.data());
        failures += !result.Success;
        across += s->GridAcross;
        down += s->GridDown;
        int letters = 0, cells = 0;
        for (int i = 1; i <= 75; ++i)
            letters += static_cast<int>(s->Words[i].size());
        // The squares of an answer row stand at the odd positions 1, 3, 5 and so on, and '*' marks
        // one that no word uses; cells is thus the number of squares in use.
        for (const auto& row : lists.AnswerList)
            for (std::size_t k = 1; k < row.size(); k += 2)
                cells += row[k] != '*';
        // Letters beyond the squares in use are shared: words of 5 and 6 letters that cross once
        // have 11 letters in 10 squares, which gives 1. A square used by three words adds 2.
        shared += letters - cells;
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["words_offered"] = 75;
    // A build counts as all 75 words or none, so one failure in four builds reports 56.25.
    bench.counters["words_placed"] = failures == 0 ? 75 : 75 * (1 - failures / n);
    bench.counters["grid_across"] = across / n;
    bench.counters["grid_down"] = down / n;
    bench.counters["shared_cells"] = shared / n;
}

// Each iteration builds from a fresh choice of 50 words. The choices have their own generator, so
// they stay the same however many numbers the builder draws from random.
void CrosswordChoose(benchmark::State& bench, int quality) {
    const auto& vocab = Vocabulary();
    auto s = StateWithWords(vocab);
    s->BestPuzzle = 0;
    s->CrosswordQuality = static_cast<std::int16_t>(quality);
    HandOverLists lists;
    Random pickRandom(7);
    Random random(2024);
    double placed = 0, crossings = 0, giveUps = 0, attempts = 0;
    for (auto _ : bench) {
        // The marking is setup and stays off the clock.
        bench.PauseTiming();
        // The marks of the last iteration have to go first, or more than the 50 words in
        // MarkedCount would be marked.
        s->WordMarks.fill(0);
        s->WordState.fill(0);
        for (int i : PickEntries(pickRandom, 1000, 50))
            s->WordMarks[i] = s->WordState[i] = 1;
        s->MarkedCount = 50;
        bench.ResumeTiming();
        const auto result = lq::BuildCrossword(*s, lists, random);
        benchmark::DoNotOptimize(lists.WBank1.data());
        // A give-up still counts in the time, but its layout is left out of the figures for placed
        // words, crossings and attempts.
        if (!result.Success) {
            ++giveUps;
            continue;
        }
        // The 1 makes a build that ends with AttemptCount 0 enter as one attempt.
        attempts += s->AttemptCount + 1;
        // A record whose NumberKey is not 0 counts as a placed word.
        for (int p = 1; p <= 50; ++p)
            placed += s->WordRecords[p].NumberKey != 0;
        crossings += Crossings(*s);
    }
    const double n = static_cast<double>(bench.iterations());
    // Averages go over the finished builds: with 10 iterations and 2 give-ups, placed is divided
    // by 8 and give_up_pct is 20. The tests for zero below cover a run in which every build gave
    // up.
    const double built = n - giveUps;
    bench.counters["words_offered"] = 50;
    bench.counters["words_placed"] = built > 0 ? placed / built : 0;
    bench.counters["crossings_per_word"] = placed > 0 ? crossings / placed : 0;
    bench.counters["give_up_pct"] = 100 * giveUps / n;
    bench.counters["attempts"] = built > 0 ? attempts / built : 0;
}

// Every word is offered each time, so the iterations differ only in what the builder draws from
// random.
void CrosswordBest(benchmark::State& bench) {
    const auto& vocab = Vocabulary();
    auto s = StateWithWords(vocab);
    s->BestPuzzle = 1;
    s->CrosswordQuality = 200;
    HandOverLists lists;
    Random random(2024);
    double placed = 0, crossings = 0, giveUps = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // Entries 1 to 1000 are marked anew before each build, so it does not matter what the last
        // one left in them.
        s->WordState.fill(0);
        for (int i = 1; i <= 1000; ++i)
            s->WordState[i] = 1;
        s->MarkedCount = 1000;
        bench.ResumeTiming();
        const auto result = lq::BuildCrossword(*s, lists, random);
        benchmark::DoNotOptimize(lists.WBank1.data());
        if (!result.Success) {
            ++giveUps;
            continue;
        }
        int here = 0;
        for (int p = 1; p <= 1000; ++p)
            here += s->WordRecords[p].NumberKey != 0;
        placed += here;
        crossings += Crossings(*s);
    }
    const double n = static_cast<double>(bench.iterations());
    const double built = n - giveUps;
    bench.counters["words_offered"] = 1000;
    bench.counters["words_placed"] = built > 0 ? placed / built : 0;
    bench.counters["crossings_per_word"] = placed > 0 ? crossings / placed : 0;
    bench.counters["give_up_pct"] = 100 * giveUps / n;
}

// The last argument is passed on as easy, and the middle one becomes the part of the benchmark's
// name after the slash.
BENCHMARK_CAPTURE(WordSearch, normal_75_words_30x30, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordSearch, easy_75_words_30x30, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CrosswordChoose, choose_50_words_Q120, 120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrosswordChoose, choose_50_words_Q200, 200)->Unit(benchmark::kMillisecond);
BENCHMARK(CrosswordBest)->Name("CrosswordBest/best_1000_words_Q200")->Unit(benchmark::kMillisecond);

} // namespace

// The program can have one main only; benchmarks in other sources linked with this one register
// themselves before it starts.
BENCHMARK_MAIN();
