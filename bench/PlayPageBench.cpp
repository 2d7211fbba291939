// Writing play.htm (data, template and file) for the largest puzzles.
//   build/bench/lexiquill_bench --benchmark_filter=PlayPage --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true
#include "core/PuzzleTestSupport.h"
#include "interactive/PlayPage.h"
#include "puzzles/Builders.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using lq::ActivityState;
using lq::HandOverLists;
using lq::Random;

// Times the page writer alone: the caller has already built the puzzle, and the loop writes the
// same const state to the same path each time.
void WritePlay(benchmark::State& bench, const ActivityState& s, const HandOverLists& lists) {
    // The folder is deleted when dir leaves scope, so the file's size has to be read before this
    // function returns.
    QTemporaryDir dir;
    const std::filesystem::path file =
        std::filesystem::path(dir.path().toStdString()) / lq::kPlayPageName;
    for (auto _ : bench) {
        const lq::Status written = lq::WritePlayPage(s, lists, {}, file.parent_path(), file);
        if (!written.ok())
            bench.SkipWithError(written.message().c_str());
    }
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void PlayPageWordSearch75(benchmark::State& bench) {
    const auto& vocab = lq::testing::Vocabulary();
    // A fixed seed picks the same 75 words in every run, which keeps times and byte counts
    // comparable.
    Random pick(1);
    lq::testing::WordPairs chosen;
    // Picks count from 1 and the vector from 0, so pick 1 is vocab[0].
    for (int i : lq::testing::PickEntries(pick, static_cast<int>(vocab.size()), 75))
        chosen.push_back(vocab[i - 1]);
    auto s = std::make_unique<ActivityState>();
    lq::testing::LoadWords(*s, chosen);
    // Only the chosen words were loaded and they stand in entries 1 to 75, so this marks them all;
    // MarkedCount has to agree with the number of marks.
    for (int i = 1; i <= 75; ++i)
        s->WordState[i] = 1;
    s->MarkedCount = 75;
    s->GridAcross = 30;
    s->GridDown = 30;
    s->WordBankKind = 2;
    s->ActivityKind = lq::kWordSearch;
    HandOverLists lists;
    Random random(2024);
    if (!lq::BuildWordSearch(*s, lists, random).Success) {
        bench.SkipWithError("the word search was not built");
        return;
    }
    WritePlay(bench, *s, lists);
}

void PlayPageCrossword50(benchmark::State& bench) {
    const auto& vocab = lq::testing::Vocabulary();
    auto s = std::make_unique<ActivityState>();
    // The whole list is loaded here and 50 entries of it are marked, where the word search loads
    // just its chosen words.
    lq::testing::LoadWords(*s, vocab);
    Random pick(7);
    // These picks index the state's own arrays, which count from 1 too, so no - 1 is needed.
    for (int i : lq::testing::PickEntries(pick, 1000, 50))
        s->WordMarks[i] = s->WordState[i] = 1;
    s->MarkedCount = 50;
    s->BestPuzzle = 0;
    s->CrosswordQuality = 200;
    s->ActivityKind = lq::kCrossword;
    HandOverLists lists;
    Random random(2024);
    if (!lq::BuildCrossword(*s, lists, random).Success) {
        bench.SkipWithError("the crossword gave up");
        return;
    }
    WritePlay(bench, *s, lists);
}

BENCHMARK(PlayPageWordSearch75)
    ->Name("PlayPage/wordsearch_75_words_30x30")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayPageCrossword50)->Name("PlayPage/crossword_50_words")->Unit(benchmark::kMicrosecond);

} // namespace
