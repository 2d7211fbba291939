// Writing the PDF of a made activity, worksheet and key: a 75-word word
// search and a 50-word crossword from the 1000-word list; the 1000-question
// multiple-choice quiz; and the largest list there is (1000 words and
// meanings of 4096 characters) as a multiple-choice quiz and a study guide.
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
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so all of
    // these are static like the application itself.
    static int argc = 1;
    static char program[] = "lexiquill_bench";
    static char* argv[] = {program, nullptr};
    // Built on the first call and shared by the later ones, since Qt allows one application object
    // in a process.
    static std::unique_ptr<QGuiApplication> app = [] {
        // Has to come before the constructor, which chooses the platform plugin; the 1 replaces a
        // value already in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// Makes the activity once, untimed, then times only the writing of its PDF. An empty list stands
// for the default one.
void PrintPdf(benchmark::State& bench, const lq::MakeChoices& choices,
              std::vector<lq::WordPair> list = {}) {
    NeedGui();
    // The default is the first 200 entries of the vocabulary; the loop still walks the rest but
    // adds nothing more.
    if (list.empty())
        for (const auto& [word, meaning] : lq::testing::Vocabulary())
            if (list.size() < 200)
                list.push_back({word, meaning});
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    // The fixed seed gives the same activity in every run, so the PDFs stay comparable.
    lq::Random random(3);
    const lq::MakeOutcome made =
        lq::MakeActivity("Vocab", list, choices, *state, lists, random, folder, folder);
    // A refusal leaves no activity to print, so the benchmark ends before its loop with the
    // refusal as its error.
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
    // A word search is counted by its first word bank alone; for the other kinds the sizes of both
    // banks are added, so banks of 25 and 25 give 50.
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
    // The numbers 1 to 50 stay within the 200 entries that PrintPdf fills in when it gets no list.
    for (int i = 1; i <= 50; ++i)
        choices.words.push_back(i);
    PrintPdf(bench, choices);
}
BENCHMARK(PdfCrossword50)->Unit(benchmark::kMillisecond);

std::vector<lq::WordPair> WholeVocabulary() {
    std::vector<lq::WordPair> list;
    for (const auto& [word, meaning] : lq::testing::Vocabulary())
        list.push_back({word, meaning});
    return list;
}

// 1000 pairs of the longest lines a list holds; each text different, the
// words without a space to break at, the meanings of ordinary words.
std::vector<lq::WordPair> LongestList() {
    std::vector<lq::WordPair> list;
    // Each text begins with its own number, which makes all thousand of them different.
    for (int i = 0; i < 1000; ++i) {
        std::string word = std::to_string(i), meaning = std::to_string(i);
        // The letter depends on the length so far and on i: word 0 goes on with 'h' (1 * 7 % 26 =
        // 7), then 'o' (14). As 7 and 26 share no factor, the letters run through the whole
        // alphabet before repeating.
        while (word.size() < 4096)
            word += static_cast<char>('a' + (word.size() * 7 + i) % 26);
        // A piece is 6 or 7 characters long, so the last one, added at 4089 at most, ends at 4096
        // or before; the resize below only pads with dots and cuts nothing.
        while (meaning.size() < 4090)
            meaning += " word" + std::to_string(meaning.size() % 97);
        meaning.resize(4096, '.');
        list.push_back({word, meaning});
    }
    return list;
}

void PdfMultipleChoice1000(benchmark::State& bench) {
    lq::MakeChoices choices;
    choices.kind = lq::kMultipleChoice;
    PrintPdf(bench, choices, WholeVocabulary());
}
// One iteration for each repetition keeps the library from adding iterations to fill its minimum
// time; every repetition calls the function anew, so the five samples each make the activity
// again.
BENCHMARK(PdfMultipleChoice1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void PdfLongestMultipleChoice(benchmark::State& bench) {
    lq::MakeChoices choices;
    choices.kind = lq::kMultipleChoice;
    PrintPdf(bench, choices, LongestList());
}
BENCHMARK(PdfLongestMultipleChoice)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void PdfLongestStudyGuide(benchmark::State& bench) {
    lq::MakeChoices choices;
    choices.kind = lq::kStudyGuide;
    PrintPdf(bench, choices, LongestList());
}
BENCHMARK(PdfLongestStudyGuide)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace
