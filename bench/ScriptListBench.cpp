// Making the study guide and the multiple-choice quiz from 1000 words in
// Cyrillic, which the list file keeps as character references, against the
// same from the English list:
//   build/bench/lexiquill_bench --benchmark_filter=ScriptList --benchmark_repetitions=9
#include "core/PuzzleTestSupport.h"
#include "wizard/MakeActivity.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each Latin letter as a Cyrillic one, in the list file's form ("&#1072;").
std::string Cyrillic(const std::string& latin) {
    // Only the letters a to z are replaced; capitals, digits, spaces and punctuation pass through
    // as they are.
    std::string out;
    for (const char c : latin) {
        // The distance from 'a' is added to 0x430, which is 1072, so "cat" becomes
        // "&#1074;&#1072;&#1091;". Each letter grows to seven characters, and the Cyrillic list is
        // therefore far longer in bytes than the English one.
        if (c >= 'a' && c <= 'z')
            out += "&#" + std::to_string(0x430 + (c - 'a')) + ";";
        else
            out.push_back(c);
    }
    return out;
}

// Both lists come from the same entries in the same order, so a pair of runs differs in the script
// alone.
std::vector<lq::WordPair> ThousandWords(bool cyrillic) {
    std::vector<lq::WordPair> list;
    for (const auto& [word, meaning] : lq::testing::Vocabulary())
        list.push_back(cyrillic ? lq::WordPair{Cyrillic(word), Cyrillic(meaning)}
                                : lq::WordPair{word, meaning});
    return list;
}

// Times the whole making of an activity, not just one step of it; converting the list comes before
// the loop and is not counted.
void Make(benchmark::State& bench, std::int16_t kind, bool cyrillic) {
    const std::vector<lq::WordPair> list = ThousandWords(cyrillic);
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    lq::MakeChoices choices;
    choices.kind = kind;
    for (auto _ : bench) {
        // State, lists and generator start afresh in every iteration, so each one makes the same
        // activity and nothing piles up; creating them is part of the time.
        auto state = std::make_unique<lq::ActivityState>();
        lq::HandOverLists lists;
        lq::Random random(3);
        const lq::MakeOutcome made =
            lq::MakeActivity("Vocab", list, choices, *state, lists, random, folder, folder);
        if (!made.refusal.empty()) {
            bench.SkipWithError(made.refusal.c_str());
            return;
        }
        benchmark::DoNotOptimize(lists.WBank1.data());
    }
    bench.counters["words"] = static_cast<double>(list.size());
}

} // namespace

// The registered name is Make/ScriptList_studyguide_english, and the ScriptList in it is what the
// filter finds.
BENCHMARK_CAPTURE(Make, ScriptList_studyguide_english, lq::kStudyGuide, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Make, ScriptList_studyguide_russian, lq::kStudyGuide, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Make, ScriptList_multiplechoice_english, lq::kMultipleChoice, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Make, ScriptList_multiplechoice_russian, lq::kMultipleChoice, true)
    ->Unit(benchmark::kMillisecond);
