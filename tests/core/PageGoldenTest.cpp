// Every kind of page, byte for byte, against the reviewed files in
// tests/data/pages/<case>/. LEXIQUILL_UPDATE_PAGES=1 rewrites those files
// (review the diff before committing it).
#include "base/TextFile.h"
#include "core/PageSampleCases.h"
#include "pages/WritePages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace lq;

namespace {

// Clears what an earlier run may have left, since a failed ASSERT ends the test before it removes
// its folder. A stale page would otherwise show up as an extra file name.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("lq_pages_" + name + "_" +
                          std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A missing folder gives an empty set, where directory_iterator would throw. A case without
// expected pages therefore fails on the comparison of names.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
    return names;
}

class PageGolden : public ::testing::TestWithParam<samples::PageCase> {};

TEST_P(PageGolden, MatchesReviewedPages) {
    const auto& pc = GetParam();
    auto state = std::make_unique<ActivityState>();
    HandOverLists lists;
    Random random(pc.Seed);
    // Setup and WritePages share one generator, so an additional draw in Setup shifts every draw
    // that WritePages makes after it.
    pc.Setup(*state, lists, random);
    const fs::path out = FreshFolder(pc.Name);
    ASSERT_TRUE(WritePages(*state, lists, random, out).ok());

    const fs::path expected = fs::path(LEXIQUILL_TEST_DATA) / "pages" / pc.Name;
    // Only the variable's presence counts: even the value 0 rewrites the files. The old folder
    // goes first, so pages no longer written disappear from it.
    if (std::getenv("LEXIQUILL_UPDATE_PAGES")) {
        fs::remove_all(expected);
        fs::create_directories(expected);
        for (const auto& name : FileNames(out))
            fs::copy_file(out / name, expected / name);
    }
    ASSERT_EQ(FileNames(out), FileNames(expected));
    for (const auto& name : FileNames(expected)) {
        SCOPED_TRACE(name);
        const auto got = ReadFileBytes(out / name);
        const auto want = ReadFileBytes(expected / name);
        ASSERT_TRUE(got.ok() && want.ok());
        EXPECT_EQ(*got, *want);
    }
    // Also reached after a byte mismatch, as EXPECT_EQ does not stop the test.
    fs::remove_all(out);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AllKinds, PageGolden, ::testing::ValuesIn(samples::PageCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
