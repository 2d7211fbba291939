// The installed program's data folder: which mode applies, and the seeding
// of the teacher's folder from the shared data.
#include "TestFolder.h"

#include "base/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace lq {
namespace {
namespace fs = std::filesystem;
using testing::TestFolder;

using Tree = std::map<std::string, std::string>; // relative path -> bytes

// Every file under `root` (links included, as "->target"), by relative path.
Tree ReadTree(const fs::path& root) {
    // Only links and regular files get an entry, so an empty directory left behind does not show
    // up in a comparison.
    Tree tree;
    // The iterator throws if the root does not exist, so a test that reads an unseeded folder
    // fails instead of comparing an empty tree. It does not descend into linked directories.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string rel = fs::relative(it->path(), root).string();
        // The link check must come first: is_regular_file() follows links, so a link to a file
        // would be recorded as plain bytes and a dangling one would be dropped from the tree.
        if (it->is_symlink())
            tree[rel] = "->" + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            tree[rel] = TestFolder::Read(it->path());
    }
    return tree;
}

void WriteTree(const fs::path& root, const Tree& tree) {
    for (const auto& [rel, bytes] : tree) {
        // For a name without a slash the parent is the root itself, so this also creates a root
        // that is not there yet.
        fs::create_directories((root / rel).parent_path());
        TestFolder::Write(root / rel, bytes);
    }
}

// The explicit length on pageback.jpg keeps the zero byte and what follows: 2 + 1 + 4 = 7 bytes.
// Without it the string would end after two, and a copy cut at a zero byte would go unnoticed.
const Tree kShared = {
    {"qlmdata.dat", "Lexiquill settings\r\nversion 1.0\r\n+++++\r\nlistpath\r\n"},
    {"TheLists.dat", "Weather\r\nhail\r\nballs of ice\r\n"},
    {"howtopublish.htm", "<html></html>"},
    {"images/pageback.jpg", std::string("\xff\xd8\0jpeg", 7)},
    {"images/qlmtitle.jpg", "title"},
};

class SeedTest : public ::testing::Test {
  protected:
    // Only the shared side is written. The data folder and its parent "home" stay absent, so a
    // test that wants them in place creates them itself.
    void SetUp() override { WriteTree(shared(), kShared); }
    fs::path shared() const { return folder / "share"; }
    fs::path data() const { return folder / "home" / "Lexiquill"; }
    TestFolder folder;
};

TEST_F(SeedTest, FirstStartCopiesEveryFileWholeAndLeavesTheSharedDataAlone) {
    ASSERT_TRUE(SeedDataFolder(shared(), data()).ok());
    EXPECT_EQ(ReadTree(data()), kShared) << "every file, nothing else (no temporary copy)";
    EXPECT_EQ(ReadTree(shared()), kShared);
    const auto perms = fs::status(data() / "TheLists.dat").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << "the teacher rewrites the lists";
    EXPECT_TRUE(SeedDataFolder(shared(), data()).ok()) << "a second start has nothing to do";
    EXPECT_EQ(ReadTree(data()), kShared);
}

TEST_F(SeedTest, TheTeachersFilesAreNeverReplaced) {
    const Tree teacher = {
        {"TheLists.dat", "My list\r\nword\r\nmeaning\r\n"},
        {"qlmdata.dat", "Lexiquill settings\r\nversion 1.0\r\n/home/t/web/\r\n/home/t/lists/\r\n"},
        {"images/pageback.jpg", ""}, // even an empty file is theirs
        {"notes.txt", "not ours"},
    };
    WriteTree(data(), teacher);
    // The link's target is never created, so fs::exists() on the link reports false although the
    // name is taken.
    fs::create_symlink(folder / "elsewhere.htm", data() / "howtopublish.htm");

    ASSERT_TRUE(SeedDataFolder(shared(), data()).ok());
    Tree expected = teacher;
    expected["howtopublish.htm"] = "->" + (folder / "elsewhere.htm").string();
    // Of the five shared files this is the one whose name is free in the teacher's folder, so it
    // alone is copied.
    expected["images/qlmtitle.jpg"] = kShared.at("images/qlmtitle.jpg");
    EXPECT_EQ(ReadTree(data()), expected);
    EXPECT_FALSE(fs::exists(folder / "elsewhere.htm")) << "a link is not written through";
}

// A leftover is removed only if it is a dot, a shared file's name, ".seed-" and six characters, in
// that file's folder. "a1B2c3" and "zzzzzz" fit; "toolong" has seven characters, and notes.txt is
// not a shared file, so those two stay.
TEST_F(SeedTest, AnInterruptedSeedingIsFinishedByTheNextRun) {
    // What a run cut short leaves: some files in place, a half-written
    // temporary copy, the rest missing.
    WriteTree(data(), {{"qlmdata.dat", kShared.at("qlmdata.dat")},
                       {".TheLists.dat.seed-a1B2c3", "Weath"},
                       {"images/.qlmtitle.jpg.seed-zzzzzz", ""},
                       {".notes.txt.seed-abcdef", "the teacher's, not a copy of ours"},
                       {".TheLists.dat.seed-toolong", "the teacher's too"}});

    ASSERT_TRUE(SeedDataFolder(shared(), data()).ok());
    Tree expected = kShared;
    expected[".notes.txt.seed-abcdef"] = "the teacher's, not a copy of ours";
    expected[".TheLists.dat.seed-toolong"] = "the teacher's too";
    EXPECT_EQ(ReadTree(data()), expected);
}

TEST_F(SeedTest, AFailureLeavesNoHalfFileAndTheNextRunCompletesIt) {
    // A file where the pictures folder should be stops that folder's copies.
    fs::create_directories(data());
    TestFolder::Write(data() / "images", "in the way");

    const Status first = SeedDataFolder(shared(), data());
    ASSERT_FALSE(first.ok());
    // The message has to name the path that is in the way.
    EXPECT_NE(first.message().find((data() / "images").string()), std::string::npos)
        << first.message();
    // The three top-level files must arrive even though the run reports failure, so one blocked
    // folder may not end the seeding.
    Tree expected = kShared;
    expected.erase("images/pageback.jpg");
    expected.erase("images/qlmtitle.jpg");
    expected["images"] = "in the way";
    EXPECT_EQ(ReadTree(data()), expected) << "the other files are in place and whole";

    fs::remove(data() / "images");
    ASSERT_TRUE(SeedDataFolder(shared(), data()).ok());
    EXPECT_EQ(ReadTree(data()), kShared);
}

TEST_F(SeedTest, AMissingSharedFolderIsAFailureThatWritesNothing) {
    const Status status = SeedDataFolder(folder / "nowhere", data());
    EXPECT_FALSE(status.ok());
    // SetUp never makes the data folder, so its absence here shows that the failed call did not
    // create it.
    EXPECT_FALSE(fs::exists(data()));
}

TEST(InstalledModeTest, InstalledOnlyWithTheSharedDataBesideTheProgramFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> folders; // made under the test folder
        std::vector<std::string> files;
        const char* programFolder;
        bool installed;
    };
    const Case cases[] = {
        {"installed prefix", {"usr/bin", "usr/share/lexiquill"}, {}, "usr/bin", true},
        {"build folder", {"build/app/images"}, {"build/app/TheLists.dat"}, "build/app", false},
        {"shared data of another program", {"usr/bin", "usr/share/other"}, {}, "usr/bin", false},
        {"a file in its place",
         {"usr/bin", "usr/share"},
         {"usr/share/lexiquill"},
         "usr/bin",
         false},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the usr/share/lexiquill made by the first from turning
        // a later one into an installed layout.
        TestFolder folder;
        for (const auto& f : c.folders)
            fs::create_directories(folder / f);
        for (const auto& f : c.files)
            TestFolder::Write(folder / f, "x");
        const auto shared = InstalledSharedData(folder / c.programFolder);
        EXPECT_EQ(shared.has_value(), c.installed) << c.name;
        // EXPECT_EQ above carries on after a mismatch, so the optional may be empty here. Paths
        // compare by spelling, so a result still holding "bin/.." would not match.
        if (shared)
            EXPECT_EQ(*shared, folder / "usr/share/lexiquill") << c.name;
    }
}

} // namespace
} // namespace lq
