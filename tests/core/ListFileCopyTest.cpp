/*
 * Checks the copying of the list file to its backup and back, the choice of a folder to link to,
 * and the removal of a list from the file together with a copy of its lines held in memory. Each
 * test builds its files in a TestFolder of its own and compares what is on disk afterwards. The
 * steps within a test build on each other, since later ones start from the files that earlier ones
 * left.
 */
#include "lists/ListFileCopy.h"
#include "core/TestFolder.h"
#include "lists/ListStore.h"

#include <gtest/gtest.h>

namespace lq {
namespace {

using testing::TestFolder;

TEST(ListFileCopyTest, BackUpAndRestoreReturnTheFileWithEveryLineEndedByCrLf) {
    TestFolder dir;
    const auto list = dir / "TheLists.dat";
    EXPECT_EQ(BackupPathFor(list), dir / "TheLists.bak");
    EXPECT_EQ(RestoreListFile(list), CopyFailure::Read); // no backup yet
    EXPECT_EQ(BackupListFile(list), CopyFailure::Read);  // no list file either

    // The text has a lone CR after "rain" and no line end after "Empty"; both come out as CR LF in
    // the backup.
    TestFolder::Write(list, "Weather\r\nrain\rwet\r\n<New List>\r\nEmpty");
    // An older backup is already there, so the comparison below also shows that it is replaced and
    // not added to.
    TestFolder::Write(dir / "TheLists.bak", "old backup\r\n");
    ASSERT_EQ(BackupListFile(list), CopyFailure::None);
    const std::string expected = "Weather\r\nrain\r\nwet\r\n<New List>\r\nEmpty\r\n";
    EXPECT_EQ(TestFolder::Read(dir / "TheLists.bak"), expected);
    // The list file has to differ from the backup first, or the restore could do nothing and still
    // pass.
    TestFolder::Write(list, "No Lists\r\n");
    ASSERT_EQ(RestoreListFile(list), CopyFailure::None);
    EXPECT_EQ(TestFolder::Read(list), expected);
}

TEST(ListFileCopyTest, ABackUpThatCannotBeWrittenSaysWhy) {
    TestFolder dir;
    const auto list = dir / "TheLists.dat";
    TestFolder::Write(list, "Weather\r\nrain\r\nwet\r\n");
    // The backup leads into a folder that does not exist (as root too).
    std::filesystem::create_symlink(dir / "gone" / "TheLists.bak", dir / "TheLists.bak");
    std::string why;
    EXPECT_EQ(BackupListFile(list, &why), CopyFailure::Write);
    // The reason given is the system's own error text.
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
    EXPECT_EQ(TestFolder::Read(list), "Weather\r\nrain\r\nwet\r\n");
}

TEST(ListFileCopyTest, LinkTakesTheFolderOnlyWhenItHoldsTheListFileByItsExactName) {
    TestFolder dir;
    std::filesystem::create_directories(dir / "share");
    std::filesystem::create_directories(dir / "lower");
    TestFolder::Write(dir / "share" / "TheLists.dat", "A\r\n");
    TestFolder::Write(dir / "lower" / "thelists.dat", "B\r\n");
    std::filesystem::create_directory_symlink(dir / "share", dir / "mounted");
    struct Row {
        std::filesystem::path chosen;
        std::string folder; // "" = refused
    };
    // The name may be chosen in any case as long as the folder holds "TheLists.dat" exactly. The
    // result ends in a slash, and a folder reached through a link keeps the path that was chosen
    // instead of the link's target.
    const Row rows[] = {
        {dir / "share" / "TheLists.dat", (dir / "share").string() + "/"},
        {dir / "share" / "THELISTS.DAT", (dir / "share").string() + "/"},
        {dir / "mounted" / "thelists.dat", (dir / "mounted").string() + "/"},
        {dir / "lower" / "thelists.dat", ""},
        {dir / "missing" / "TheLists.dat", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chosen.string());
        const auto folder = LinkFolderFor(r.chosen);
        EXPECT_EQ(folder.ok(), !r.folder.empty());
        if (folder)
            EXPECT_EQ(*folder, r.folder);
        else
            EXPECT_NE(folder.message().find("TheLists.dat"), std::string::npos);
    }
}

TEST(ListFileCopyTest, RemovingFromAScreensCopyFollowsTheCopyOnlyWhenWritten) {
    TestFolder dir;
    const auto file = dir / "TheLists.dat";
    TestFolder::Write(file, "A\r\n<New List>\r\nB\r\nx\r\ny\r\n");
    ListStore store(file);
    Lines copy = {"A", "<New List>", "B", "x", "y"};
    // The switch belongs to the class, not to this store, so it has to be turned off again before
    // the writes that should succeed.
    ListStore::FailWritesForTesting(true);
    EXPECT_FALSE(store.RemoveListFrom(copy, "A").ok());
    ListStore::FailWritesForTesting(false);
    EXPECT_EQ(copy.size(), 5u);
    EXPECT_EQ(TestFolder::Read(file), "A\r\n<New List>\r\nB\r\nx\r\ny\r\n");
    ASSERT_TRUE(store.RemoveListFrom(copy, "A").ok());
    // The separator goes with the removed list; otherwise the copy would begin with one.
    EXPECT_EQ(copy, (Lines{"B", "x", "y"}));
    ASSERT_TRUE(store.RemoveListFrom(copy, "B").ok());
    EXPECT_EQ(copy, Lines{"No Lists"});
    EXPECT_EQ(TestFolder::Read(file), "No Lists\r\n");
    EXPECT_FALSE(store.RemoveListFrom(copy, "B").ok());

    // A list written by someone else after the copy was read survives.
    TestFolder::Write(file, "C\r\n<New List>\r\nD\r\nw\r\nm\r\n");
    // This copy is stale, as it knows nothing of D. Removal edits the lines in the file and the
    // lines in the copy separately: the copy ends up empty and gets the placeholder, while the
    // file keeps D.
    copy = {"C"};
    ASSERT_TRUE(store.RemoveListFrom(copy, "C").ok());
    EXPECT_EQ(copy, Lines{"No Lists"});
    EXPECT_EQ(TestFolder::Read(file), "D\r\nw\r\nm\r\n");
}

} // namespace
} // namespace lq
