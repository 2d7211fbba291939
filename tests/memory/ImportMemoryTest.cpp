// The real peak memory of refusing an import far too large for a list: a
// CSV of a million lines is refused within five times its own size, as the
// list file's reader keeps to.
#include "lists/import/ListImport.h"
#include "memory/PeakMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace lq {
namespace {

namespace fs = std::filesystem;

TEST(ImportMemory, AMillionLineCsvIsRefusedWithinFiveTimesItsSize) {
    const fs::path file =
        fs::temp_directory_path() / ("lq-import-memory-" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 1000000; ++i)
            out << 'w' << i << ",m" << i << '\n';
    }
    const auto size = static_cast<std::int64_t>(fs::file_size(file));
    ASSERT_LT(size, static_cast<std::int64_t>(kImportMaxFileBytes)) << "refused for its size";
    QString error;
    const std::int64_t peak = testing::PeakGrowthBytes([&] {
        const auto read = ReadImportFile(QString::fromStdString(file.string()));
        if (!read)
            _exit(2);
        // Refused while reading, or else by the room check before storing.
        const ImportPreview preview = ReadPairs(*read, {});
        if (!preview.error.isEmpty())
            return;
        std::vector<std::pair<std::string, std::string>> lines;
        for (const WordPair& p : preview.StorablePairs())
            lines.emplace_back(p.Word, p.Meaning);
        if (CheckListFileRoom({}, "Many", lines).ok())
            _exit(3);
    });
    fs::remove(file);
    ASSERT_GE(peak, 0) << "the child failed: the file was not refused";
    EXPECT_LT(peak, 5 * size) << "peak " << peak << " bytes for a file of " << size;
}

} // namespace
} // namespace lq
