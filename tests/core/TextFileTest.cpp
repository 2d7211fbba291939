#include "base/TextFile.h"
#include "core/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lq {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Two copies of the program rewriting one file: every write succeeds and the
// file is always one writer's whole text, never a mix or a truncation.
TEST(AtomicWrite, TwoWritersNeverShareATemporaryFile) {
    TestFolder dir;
    const fs::path file = dir / "TheLists.dat";
    const std::string mine(200000, 'a'), theirs(200000, 'b');
    ASSERT_TRUE(WriteFileAtomic(file, mine).ok());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < 150; ++i)
            failures += WriteFileAtomic(file, theirs).ok() ? 0 : 1;
        ::_exit(failures > 0 ? 1 : 0);
    }
    int failures = 0, mixed = 0;
    for (int i = 0; i < 150; ++i) {
        failures += WriteFileAtomic(file, mine).ok() ? 0 : 1;
        const std::string now = TestFolder::Read(file);
        mixed += now == mine || now == theirs ? 0 : 1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(AtomicWrite, FollowsLinksToTheirTarget) {
    TestFolder dir;
    fs::create_directories(dir / "a" / "b");
    TestFolder::Write(dir / "a" / "b" / "real.dat", "old");
    ::chmod((dir / "a" / "b" / "real.dat").c_str(), 0640);
    // A chain of relative links, and a link to a file not there yet.
    fs::create_symlink("b/real.dat", dir / "a" / "hop");
    fs::create_symlink("a/hop", dir / "link.dat");
    fs::create_symlink("a/b/new.dat", dir / "dangling.dat");

    ASSERT_TRUE(WriteFileAtomic(dir / "link.dat", "new").ok());
    ASSERT_TRUE(WriteFileAtomic(dir / "dangling.dat", "made").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_TRUE(fs::is_symlink(dir / "a" / "hop"));
    EXPECT_EQ(TestFolder::Read(dir / "a" / "b" / "real.dat"), "new");
    EXPECT_EQ(TestFolder::Read(dir / "a" / "b" / "new.dat"), "made");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "a" / "b" / "real.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir / "a" / "b"), 2u); // no temporary file left
}

// A rename replaces whatever stands at the target; a FIFO or a folder that a
// link leads to (or a device, for an administrator) must stay as it is.
TEST(AtomicWrite, WhatIsNoFileIsNeverReplaced) {
    TestFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    fs::create_symlink("pipe", dir / "TheLists.dat");
    fs::create_symlink("folder", dir / "TheLists.bak");
    const auto fifo = WriteFileAtomic(dir / "TheLists.dat", "Weather\r\n");
    ASSERT_FALSE(fifo.ok());
    EXPECT_NE(fifo.message().find("is a FIFO (named pipe), not a file. It was not changed."),
              std::string::npos)
        << fifo.message();
    const auto folder = WriteFileAtomic(dir / "TheLists.bak", "Weather\r\n");
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.message().find("is a folder, not a file."), std::string::npos)
        << folder.message();
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(Entries(dir.path()), 4u); // no temporary file left
}

TEST(AtomicWrite, StaleTemporariesOfOneFileAreRemoved) {
    TestFolder dir;
    for (const char* name : {".TheLists.dat.x1Y2z3.tmp~", ".TheLists.dat.q9W8e7.tmp~",
                             ".qlmdata.dat.x1Y2z3.tmp~", "TheLists.dat.tmp~", "TheLists.dat"})
        TestFolder::Write(dir / name, "x");
    EXPECT_TRUE(IsRewriteTemporaryOf(".TheLists.dat.x1Y2z3.tmp~", "TheLists.dat"));
    EXPECT_FALSE(IsRewriteTemporaryOf(".TheLists.dat.x1Y2z3.tmp~", "qlmdata.dat"));
    RemoveStaleRewrites(dir / "TheLists.dat");
    EXPECT_FALSE(fs::exists(dir / ".TheLists.dat.x1Y2z3.tmp~"));
    EXPECT_FALSE(fs::exists(dir / ".TheLists.dat.q9W8e7.tmp~"));
    EXPECT_TRUE(fs::exists(dir / ".qlmdata.dat.x1Y2z3.tmp~"));
    EXPECT_TRUE(fs::exists(dir / "TheLists.dat.tmp~"));
    EXPECT_TRUE(fs::exists(dir / "TheLists.dat"));
}

// A name as long as the file system takes: its temporary file's name must
// fit too, and a staged file not put in place leaves nothing behind.
TEST(AtomicWrite, ATargetOfTheLongestNameIsWrittenAndStagingCanBeUndone) {
    TestFolder dir;
    const std::string longest = std::string(250, 'a') + "\xE2\x82\xAC.z"; // 255 bytes
    ASSERT_EQ(longest.size(), 255u);
    const auto written = WriteFileAtomic(dir / longest, "new");
    ASSERT_TRUE(written.ok()) << written.message();
    EXPECT_EQ(TestFolder::Read(dir / longest), "new");
    EXPECT_EQ(Entries(dir.path()), 1u);

    {
        auto staged = StagedFile::Write(dir / longest, "newer");
        ASSERT_TRUE(staged.ok()) << staged.message();
        EXPECT_EQ(Entries(dir.path()), 2u);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename() != longest)
                EXPECT_TRUE(IsRewriteTemporaryOf(entry.path().filename().string(), longest));
    }
    EXPECT_EQ(TestFolder::Read(dir / longest), "new"); // never committed
    EXPECT_EQ(Entries(dir.path()), 1u);
    auto staged = StagedFile::Write(dir / longest, "newest");
    ASSERT_TRUE(staged.ok());
    ASSERT_TRUE(staged->Commit().ok());
    EXPECT_EQ(TestFolder::Read(dir / longest), "newest");
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SplitLines, LineFeedEndsLinesOnlyInFilesWithoutCarriageReturns) {
    EXPECT_EQ(SplitLines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb\r\nc"), (Lines{"a\nb", "c"}));
}

} // namespace
} // namespace lq
