// Writing the PDF of a made activity, worksheet and key: a 75-word word
// search and a 50-word crossword from the 1000-word list.
#include "core/PuzzleTestSupport.h"
#include "print/PrintActivity.h"
#include "wizard/MakeActivity.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Painting needs Qt's GUI side; no screen is needed.
void NeedGui() {
    static int argc = 1;
    static char program[] = "lexiquill_bench";
    static char* argv[] = {program, nullptr};
    static std::unique_ptr<QGuiApplication> app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

void PrintPdf(benchmark::State& bench, const lq::MakeChoices& choices) {
    NeedGui();
    std::vector<lq::WordPair> list;
    for (const auto& [word, meaning] : lq::testing::Vocabulary())
        if (list.size() < 200)
            list.push_back({word, meaning});
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    lq::Random random(3);
    const lq::MakeOutcome made =
        lq::MakeActivity("Vocab", list, choices, *state, lists, random, folder, folder);
    if (!made.refusal.empty()) {
        bench.SkipWithError(made.refusal.c_str());
        return;
    }
    const fs::path pdf = folder / "activity.pdf";
    for (auto _ : bench) {
        const lq::Status written = lq::WriteActivityPdf(*state, lists, made.draws, folder, pdf);
        if (!written.ok()) {
            bench.SkipWithError(written.message().c_str());
            return;
        }
    }
    bench.counters["file_bytes"] = static_cast<double>(fs::file_size(pdf));
    bench.counters["words"] = state->ActivityKind == lq::kWordSearch
                                  ? static_cast<double>(lists.WBank1.size())
                                  : static_cast<double>(lists.WBank1.size() + lists.WBank2.size());
}

void PdfWordSearch75(benchmark::State& bench) {
    lq::MakeChoices choices;
    choices.kind = lq::kWordSearch;
    PrintPdf(bench, choices);
}
BENCHMARK(PdfWordSearch75)->Unit(benchmark::kMillisecond);

void PdfCrossword50(benchmark::State& bench) {
    lq::MakeChoices choices;
    choices.kind = lq::kCrossword;
    choices.wordsChosen = true;
    for (int i = 1; i <= 50; ++i)
        choices.words.push_back(i);
    PrintPdf(bench, choices);
}
BENCHMARK(PdfCrossword50)->Unit(benchmark::kMillisecond);

} // namespace
