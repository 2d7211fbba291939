// The refusal of a CSV of a million lines, far more pairs than a list can
// have: time, and the real peak memory against the file's size.
//   build/bench/lexiquill_bench --benchmark_filter=Import --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true
#include "lists/import/ListImport.h"
#include "memory/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// "w0,m0" ... one pair a line, a million lines: 15 MB, within the size an
// import may have.
fs::path MillionLineCsv() {
    static const fs::path file = [] {
        const fs::path p =
            fs::temp_directory_path() / ("lexiquill-bench-" + std::to_string(::getpid()) + ".csv");
        std::ofstream out(p, std::ios::binary);
        std::string line;
        for (int i = 0; i < 1000000; ++i) {
            line = "w" + std::to_string(i) + ",m" + std::to_string(i) + "\n";
            out << line;
        }
        return p;
    }();
    return file;
}

bool Refused(const QString& path) {
    const auto file = lq::ReadImportFile(path);
    if (!file)
        return false;
    const lq::ImportPreview preview = lq::ReadPairs(*file, {});
    benchmark::DoNotOptimize(preview.pairs.data());
    return !preview.error.isEmpty();
}

void RefuseMillionLineCsv(benchmark::State& state) {
    const fs::path file = MillionLineCsv();
    const QString path = QString::fromStdString(file.string());
    const double size = static_cast<double>(fs::file_size(file));
    // Measured once, in a child, before this process has read the file: the
    // memory the runs below free stays with the process and would be reused.
    static const double peak = static_cast<double>(lq::testing::PeakGrowthBytes([&] {
        if (!Refused(path))
            _exit(2);
    }));
    for (auto _ : state)
        if (!Refused(path))
            state.SkipWithError("the file was not refused");
    constexpr double MB = 1024.0 * 1024.0;
    state.counters["file_MB"] = size / MB;
    state.counters["peak_MB"] = peak / MB;
    state.counters["peak_per_file_size"] = peak / size;
}

BENCHMARK(RefuseMillionLineCsv)
    ->Name("Import/refuse_csv_1000000_lines")
    ->Unit(benchmark::kMillisecond);

struct RemoveFile {
    ~RemoveFile() {
        std::error_code ec;
        fs::remove(fs::temp_directory_path() /
                       ("lexiquill-bench-" + std::to_string(::getpid()) + ".csv"),
                   ec);
    }
} removeFile;

} // namespace
