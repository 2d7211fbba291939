/*
 * Exercises saving an activity's files into a folder of the user's choice, along with the helpers
 * for folder names, file listings and the remembered save directory. The fixture builds a small
 * tree with a working folder and an output folder, and its Save() runs SaveActivityFolder with a
 * fixed answer to the clean-out question while recording what was asked. A save ends as Saved,
 * Refused, CleanOutDeclined or Failed, and the tests tie each outcome to what is left on disk.
 * Many take a Snapshot before and after, because a refused or failed save must leave the tree as
 * it was. The expected order is checks, question, copying to a staging folder, then replacing the
 * old files.
 */
#include "base/FileLock.h"
#include "base/TextFile.h"
#include "publish/SaveActivity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace lq {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the \r\n line ends as given, since the tests compare exact bytes. An existing
// file is replaced, and the parent folder must already be there.
void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Gives a readable marker for a file that can't be read, so a failed comparison prints "<missing>"
// and nothing dereferences an empty result.
std::string Get(const fs::path& file) {
    auto bytes = ReadFileBytes(file);
    return bytes ? *bytes : "<missing>";
}

// Leaves request.own unset, so refusals in tests on this fixture come from the name, the target
// folder, the working folder or the lock. PublishOwnFolders adds the program's folders.
class PublishSave : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lq-publish-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "temp");
        fs::create_directories(root / "out");
        Put(root / "temp" / "temp.htm", "<html>main</html>\r\n");
        Put(root / "temp" / "tempanswer.htm", "<html>key</html>\r\n");
        // The length is given because the data holds a zero byte: built from the pointer alone,
        // the string would end after two bytes and the copy would no longer be tested with binary
        // content.
        Put(root / "temp" / "pageback.jpg", std::string("\xFF\xD8\x00\x01", 4));
        request.tempFolder = root / "temp";
        // The list is taken once, here. A test that adds a file to the working folder afterwards
        // has to list again, and one that appends a name without a file gets a copy that fails.
        request.tempFiles = ListOrdinaryFiles(root / "temp");
        request.saveDirectory = root / "out";
        request.folderName = kDefaultFolderName;
    }
    void TearDown() override {
        // The error code overload does not throw on a file system error, so a failed tidy-up can't
        // hide the test's own result.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Clears asked before each run, so its size counts the questions of the latest save alone.
    // listed is not cleared and means something only after a save that did ask.
    SaveReport Save(bool answer) {
        asked.clear();
        return SaveActivityFolder(
            request, [&](const fs::path& folder, const std::vector<std::string>& files) {
                asked.push_back(folder);
                listed = files;
                return answer;
            });
    }

    fs::path root;
    SaveRequest request;
    // The folder passed with each clean-out question of the last Save(). Empty means the save
    // ended, or went through, without asking.
    std::vector<fs::path> asked;
    std::vector<std::string> listed;
};

// An empty result means the name is usable. Both kinds of slash are refused wherever they stand,
// while dots matter only as the whole name "." or "..", so "..." and "a.b" pass. The byte \xE9
// alone is not valid UTF-8 and shows that names need not be.
TEST(PublishFolderName, RefusesAnythingButOneFolder) {
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/", "..\\up", "../up", "x/"})
        EXPECT_NE(FolderNameProblem(bad), "") << bad;
    for (const char* good : {"LexiquillPage", "My Page", "a.b", "...", "caf\xE9"})
        EXPECT_EQ(FolderNameProblem(good), "") << good;
}

// Joined to the save directory, "", "." and "../out" would all lead back to the output folder
// itself, where the clean-out would take keep.txt. The name must therefore be refused before any
// question is asked.
TEST_F(PublishSave, RefusedNameTouchesNothing) {
    Put(root / "out" / "keep.txt", "mine");
    for (const char* bad : {"", ".", "..", "../out", "sub/dir"}) {
        request.folderName = bad;
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << bad;
        EXPECT_NE(report.message, "") << bad;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ListOrdinaryFiles(root / "out"), std::vector<std::string>{"keep.txt"});
    EXPECT_FALSE(fs::exists(root / "sub"));
}

TEST_F(PublishSave, NewFolderGetsEveryTempFileByteForByte) {
    const SaveReport report = Save(true);
    ASSERT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    EXPECT_TRUE(asked.empty()) << "a new folder needs no clean-out question";
    const fs::path folder = root / "out" / kDefaultFolderName;
    EXPECT_EQ(report.folder, folder);
    EXPECT_EQ(ListOrdinaryFiles(folder), request.tempFiles);
    // Compares contents as well as names; pageback.jpg with its zero byte would reveal a copy made
    // as text.
    for (const auto& name : request.tempFiles)
        EXPECT_EQ(Get(folder / name), Get(root / "temp" / name)) << name;
}

TEST_F(PublishSave, CleanOutAskedAndHonoured) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    fs::create_directories(folder / "sub");
    // Two visible files, one of them named like a new page, beside a hidden file and a subfolder.
    // Only the visible files are offered for deletion; the other two must survive a Yes as well.
    Put(folder / "old.htm", "old");
    Put(folder / "temp.htm", "stale");
    Put(folder / ".hidden", "h");
    Put(folder / "sub" / "inner.txt", "i");

    // No: nothing deleted, nothing copied.
    SaveReport report = Save(false);
    EXPECT_EQ(report.outcome, SaveOutcome::CleanOutDeclined);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], folder);
    EXPECT_EQ(listed, (std::vector<std::string>{"old.htm", "temp.htm"}));
    EXPECT_EQ(Get(folder / "old.htm"), "old");
    EXPECT_EQ(Get(folder / "temp.htm"), "stale");
    EXPECT_FALSE(fs::exists(folder / "pageback.jpg"));

    // Yes: only what this save copied is left, beside subfolders and hidden files.
    report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    // Still one, not two, because Save() empties the record before each run.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(ListOrdinaryFiles(folder), request.tempFiles);
    EXPECT_EQ(Get(folder / "temp.htm"), "<html>main</html>\r\n");
    EXPECT_EQ(Get(folder / ".hidden"), "h");
    EXPECT_EQ(Get(folder / "sub" / "inner.txt"), "i");
}

TEST_F(PublishSave, CopyFailureIsReported) {
    // A name in the list with no file behind it makes the copying fail.
    request.tempFiles.push_back("vanished.gif");
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Failed);
    EXPECT_EQ(report.message, "File save error.");
}

TEST_F(PublishSave, NeverCleansOutTheTempFolder) {
    // Directory and name together give the working folder itself. Cleaning it out would delete the
    // very files about to be copied, so the save has to be refused before the question.
    request.saveDirectory = root;
    request.folderName = "temp";
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ListOrdinaryFiles(root / "temp"), request.tempFiles);
}

TEST(PublishFiles, OnlyOrdinaryVisibleFilesSorted) {
    const fs::path dir =
        fs::temp_directory_path() / ("lq-list-" + std::to_string(std::random_device{}()));
    // A folder with a page-like name shows that the kind of entry is checked and not the ending. A
    // folder that doesn't exist gives an empty list and no error.
    fs::create_directories(dir / "folder.htm");
    Put(dir / "b.htm", "");
    Put(dir / "a.jpg", "");
    Put(dir / ".secret", "");
    EXPECT_EQ(ListOrdinaryFiles(dir), (std::vector<std::string>{"a.jpg", "b.htm"}));
    EXPECT_TRUE(ListOrdinaryFiles(dir / "missing").empty());
    fs::remove_all(dir);
}

// The third line of the settings file holds the directory, and five asterisks there mean that none
// is stored. Storing and clearing must leave the other lines and the \r\n line ends untouched.
TEST_F(PublishSave, DefaultDirectoryStoredAndClearedInLineThree) {
    const fs::path settings = root / "qlmdata.dat";
    Put(settings, "one\r\ntwo\r\n*****\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "");

    ASSERT_TRUE(StoreSaveDirectory(root, "/home/teacher/web/").ok());
    EXPECT_EQ(Get(settings), "one\r\ntwo\r\n/home/teacher/web/\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "/home/teacher/web/");

    ASSERT_TRUE(StoreSaveDirectory(root, "").ok());
    EXPECT_EQ(Get(settings), "one\r\ntwo\r\n*****\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "");
}

// At most five names are shown, then the number left over: 6 names give five and "and 1 more", 12
// give five and "and 7 more". Exactly five get no extra line, and the text never ends in a line
// break.
TEST(PublishCleanOutListing, FirstFewNamesThenHowManyMore) {
    const std::vector<std::string> twelve{"a", "b", "c", "d", "e", "f",
                                          "g", "h", "i", "j", "k", "l"};
    const struct {
        std::size_t count;
        const char* listing;
    } cases[] = {
        {0, ""},
        {1, "a"},
        {3, "a\nb\nc"},
        {5, "a\nb\nc\nd\ne"},
        {6, "a\nb\nc\nd\ne\nand 1 more"},
        {12, "a\nb\nc\nd\ne\nand 7 more"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names(twelve.begin(),
                                             twelve.begin() + static_cast<long>(c.count));
        EXPECT_EQ(CleanOutListing(names), c.listing) << c.count;
    }
}

// Every file and folder under `root` with its bytes (links as their target
// text), without following links: what a save must leave alone.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the
    // directory is read in.
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string key = fs::relative(it->path(), root).string();
        // The link test has to come first. is_directory() follows links, so a link to a folder
        // would be recorded as a plain folder, and a dangling link would reach file_size(), which
        // throws.
        if (it->is_symlink())
            tree[key] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            tree[key] = "folder";
        else
            tree[key] = std::to_string(fs::file_size(it->path())) + " bytes, hash " +
                        std::to_string(std::hash<std::string>{}(Get(it->path())));
    }
    return tree;
}

// An installed program (its folder, pictures, working folder, list file and
// settings) beside a separate list folder, with the files of an activity in
// its working folder.
class PublishOwnFolders : public PublishSave {
  protected:
    // The base setup has to run first, as it creates root and fills the request that is then
    // pointed at the program's working folder. The save directory stays root/out until a test
    // changes it.
    void SetUp() override {
        PublishSave::SetUp();
        app = root / "app";
        fs::create_directories(app / "images");
        fs::create_directories(app / "temp");
        fs::create_directories(root / "lists");
        Put(app / "lexiquill", "program");
        Put(app / "TheLists.dat", "Weather\r\n");
        Put(app / "qlmdata.dat", "a\r\nb\r\n*****\r\nlistpath\r\n");
        Put(app / "howtopublish.htm", "help");
        Put(app / "images" / "pageback.jpg", "picture");
        Put(app / "images" / "webback2.jpg", "picture");
        Put(app / "temp" / "temp.htm", "<html>main</html>\r\n");
        Put(app / "temp" / "pageback.jpg", "picture");
        Put(root / "lists" / "TheLists.dat", "Shared\r\n");
        // A link back to the test folder gives each folder below it a second path, so
        // root/alias/app is the same place as root/app. A check that compared path text alone
        // would miss that.
        fs::create_directory_symlink(root, root / "alias");
        request.tempFolder = app / "temp";
        request.tempFiles = ListOrdinaryFiles(app / "temp");
        // The order matters: program folder, pictures, working folder, folder of the list file.
        // The refusal messages expected below depend on which is which.
        request.own = {app, app / "images", app / "temp", root / "lists"};
    }
    fs::path app;
};

// Covers the four folders themselves and new folders inside the pictures and working folders.
// Later rows reach the same places through the link or through "..": "app/temp/../.." with the
// name "app" is the program's folder again.
TEST_F(PublishOwnFolders, NeverCleansOutOrWritesIntoTheProgramsFolders) {
    const struct {
        const char* directory; // below the test folder
        const char* name;
        const char* why;
    } refused[] = {
        {"", "app", "is the program's own folder"},
        {"app", "images", "is the program's pictures folder"},
        {"app", "temp", "is the program's working folder"},
        {"", "lists", "is the folder of the vocabulary list file"},
        {"app/images", "new", "lies inside the program's pictures folder"},
        {"app/temp", "new", "lies inside the program's working folder"},
        {"alias", "app", "is the program's own folder"},
        {"alias/app", "images", "is the program's pictures folder"},
        {"app/images/..", "temp", "is the program's working folder"},
        {"app/temp/../..", "app", "is the program's own folder"},
    };
    // Taken once before the loop, as no refused save may change anything; a single comparison
    // afterwards then covers the whole table.
    const auto before = Snapshot(root);
    for (const auto& c : refused) {
        request.saveDirectory = root / c.directory;
        request.folderName = c.name;
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << c.directory << " " << c.name;
        EXPECT_NE(report.message.find(c.why), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("Choose another name or directory."), std::string::npos);
        EXPECT_TRUE(asked.empty()) << c.directory << " " << c.name;
    }
    EXPECT_EQ(Snapshot(root), before);

    // A folder that holds one of them, by its real path or through a link.
    const fs::path outside = root.parent_path();
    // The name is that of the test folder, so the target is the test folder itself, which contains
    // the program. The second path needs the link followed before ".." is applied: alias leads to
    // root, whose parent is outside. Shortened as text, root/alias/.. would be root, and the
    // target a new folder inside it.
    for (const fs::path& directory : {outside, root / "alias" / ".."}) {
        request.saveDirectory = directory;
        request.folderName = root.filename().string();
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << directory;
        EXPECT_NE(report.message.find("holds the program's own folder"), std::string::npos)
            << report.message;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Snapshot(root), before);
}

TEST_F(PublishOwnFolders, InstalledProgramAndItsSharedDataAreRefusedToo) {
    // Installed: the program file and the delivered data sit under a prefix,
    // apart from the per-user data folder.
    const fs::path prefix = root / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "lexiquill" / "images");
    Put(prefix / "bin" / "lexiquill", "program");
    Put(prefix / "share" / "lexiquill" / "TheLists.dat", "Starter\r\n");
    // Adds the two locations of an installed program to the folders the fixture has already set,
    // so both groups are guarded together.
    request.own.programFolder = prefix / "bin";
    request.own.sharedDataFolder = prefix / "share" / "lexiquill";
    const struct {
        const char* directory;
        const char* name;
        const char* why;
    } refused[] = {
        {"prefix", "bin", "is the folder of the program file"},
        {"prefix/share", "lexiquill", "is the program's installed data folder"},
        {"prefix/share/lexiquill", "new", "lies inside the program's installed data folder"},
        {"", "prefix", "holds the folder of the program file"},
        {"prefix", "share", "holds the program's installed data folder"},
    };
    const auto before = Snapshot(root);
    for (const auto& c : refused) {
        request.saveDirectory = root / c.directory;
        request.folderName = c.name;
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << c.directory << " " << c.name;
        EXPECT_NE(report.message.find(c.why), std::string::npos) << report.message;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Snapshot(root), before);
}

// The counterpart of the refusals: a new folder directly inside the program's folder or the list
// folder is fine, although one inside the pictures or working folder is not. The five targets are
// different and new, so no question may come up.
TEST_F(PublishOwnFolders, NewFoldersBesideOrInsideTheProgramStayAllowed) {
    const struct {
        const char* directory;
        const char* name;
        const char* landsIn;
    } allowed[] = {
        {"app", kDefaultFolderName, "app/LexiquillPage"}, // where saves go by default
        {"alias", "web", "web"},                          // a link higher up is fine
        {"alias/app", "Second", "app/Second"},
        {"lists", "page", "lists/page"},
        {"app/images/..", "Third", "app/Third"},
    };
    for (const auto& c : allowed) {
        request.saveDirectory = root / c.directory;
        request.folderName = c.name;
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Saved) << c.landsIn << ": " << report.message;
        // Looks for the files by the real path, which shows that a save through the link or
        // through ".." landed where it should.
        EXPECT_EQ(ListOrdinaryFiles(root / c.landsIn), request.tempFiles) << c.landsIn;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Get(app / "TheLists.dat"), "Weather\r\n");
    EXPECT_EQ(ListOrdinaryFiles(app / "images"),
              (std::vector<std::string>{"pageback.jpg", "webback2.jpg"}));
}

// A link could carry a deletion or a write to a place the user did not choose, so the save is
// refused if the target is a link or holds one directly, hidden or not. Refusal comes before the
// question.
TEST_F(PublishSave, RefusesALinkAtOrInsideTheTarget) {
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    Put(elsewhere / "precious.txt", "keep");
    const fs::path folder = root / "out" / kDefaultFolderName;
    // Each make function builds its own version of the target when called in the loop, and the
    // reason names the link that was found.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"the folder is a link", [&] { fs::create_directory_symlink(elsewhere, folder); },
         "is a link to another place"},
        {"a dangling link named like a page",
         [&] {
             fs::create_directories(folder);
             Put(folder / "old.htm", "old");
             // Writing to temp.htm through this dangling link would create root/outside.htm, which
             // is why the loop checks that no such file appears.
             fs::create_symlink(root / "outside.htm", folder / "temp.htm");
         },
         "holds a link to another place, \"temp.htm\""},
        {"a link to a folder among the entries",
         [&] {
             fs::create_directories(folder);
             Put(folder / "old.htm", "old");
             fs::create_directory_symlink(elsewhere, folder / "sub");
         },
         "holds a link to another place, \"sub\""},
        {"a hidden link",
         [&] {
             fs::create_directories(folder);
             fs::create_symlink(elsewhere / "precious.txt", folder / ".hidden");
         },
         "holds a link to another place, \".hidden\""},
    };
    for (const auto& c : cases) {
        // Clears what the previous case built. remove_all deletes a link itself and not what it
        // points to, so the elsewhere folder stays whole between cases.
        fs::remove_all(folder);
        c.make();
        // Taken after make(), so the comparison covers the save alone, including the links and
        // their targets.
        const auto before = Snapshot(root);
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << c.what;
        EXPECT_NE(report.message.find(c.why), std::string::npos)
            << c.what << ": " << report.message;
        EXPECT_TRUE(asked.empty()) << c.what;
        EXPECT_EQ(Snapshot(root), before) << c.what;
        EXPECT_FALSE(fs::exists(root / "outside.htm")) << c.what;
        EXPECT_EQ(Get(elsewhere / "precious.txt"), "keep") << c.what;
        EXPECT_EQ(ListOrdinaryFiles(elsewhere), std::vector<std::string>{"precious.txt"});
    }
}

// The answer is Yes, so the save may delete old.htm and temp.htm, yet the missing file has to stop
// it first. This holds only if the whole set is copied to a staging folder before anything in the
// target is removed or replaced.
TEST_F(PublishSave, FailedCopyLeavesTheFolderExactlyAsItWas) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    fs::create_directories(folder / "sub");
    Put(folder / "old.htm", "old");
    Put(folder / "temp.htm", "stale");
    request.tempFiles.push_back("vanished.gif"); // listed at opening, gone since
    const auto before = Snapshot(folder);
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Failed);
    EXPECT_EQ(report.message, "File save error.");
    EXPECT_EQ(asked.size(), 1u) << "the question comes before the copy";
    EXPECT_EQ(Snapshot(folder), before) << "nothing deleted, no page half-written, no staging left";
}

// Another run's staging folder (or one an interrupted save left) is not this
// run's to remove: only its own goes.
TEST_F(PublishSave, StagedFilesReplaceTheOldOnesAndOnlyTheirOwnStagingGoes) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    // Has the same prefix as a real staging folder but another ending, so a tidy-up that went by
    // the prefix alone would wrongly remove it.
    const fs::path leftover = folder / (std::string(kStagingPrefix) + "0badf00d");
    fs::create_directories(leftover);
    fs::create_directories(folder / "sub");
    Put(leftover / "temp.htm", "half a page from an interrupted save");
    Put(folder / "old.htm", "old");
    Put(folder / ".hidden", "h");
    // A page that a crash left half-written in the working folder.
    Put(root / "temp" / "temp.htm.tmp~", "<html>ha");
    request.tempFiles = ListOrdinaryFiles(root / "temp");
    // Makes sure the half-written temp.htm.tmp~ is in the list handed over. Its absence from the
    // saved folder then shows that the save itself leaves it out.
    ASSERT_EQ(request.tempFiles.size(), 4u);

    const SaveReport report = Save(true);
    ASSERT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    std::set<std::string> entries;
    // Reads the folder directly, because ListOrdinaryFiles leaves out hidden files and subfolders,
    // and a forgotten staging folder would go unnoticed.
    for (const auto& entry : fs::directory_iterator(folder))
        entries.insert(entry.path().filename().string());
    EXPECT_EQ(entries,
              (std::set<std::string>{".hidden", leftover.filename().string(), "pageback.jpg", "sub",
                                     "temp.htm", "tempanswer.htm"}));
    EXPECT_EQ(Get(leftover / "temp.htm"), "half a page from an interrupted save");
    EXPECT_EQ(Get(folder / "temp.htm"), "<html>main</html>\r\n");
    EXPECT_EQ(Get(folder / "tempanswer.htm"), "<html>key</html>\r\n");
}

// A lock that logs when it is taken and let go, and what the folder holds
// then.
class LoggedLock : public HeldLock {
  public:
    LoggedLock(std::vector<std::string>& log, fs::path folder)
        : log_(log), folder_(std::move(folder)) {
        log_.push_back("take");
    }
    ~LoggedLock() override {
        std::string files;
        for (const auto& name : ListOrdinaryFiles(folder_))
            files += " " + name;
        log_.push_back("release:" + files);
    }

  private:
    std::vector<std::string>& log_;
    fs::path folder_;
};

// Replaces the lock with a logged one, so that a single list shows how locking, the question and
// the file changes follow one another. A second save then gets a failed lock.
TEST_F(PublishSave, TheFolderIsCheckedAndFilledUnderTheLockBesideIt) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    fs::create_directories(folder);
    Put(folder / "old.htm", "old");
    std::vector<std::string> log;
    std::vector<fs::path> lockFiles;
    // Starts out as a success, so the first save gets its lock. Setting it to a failure later
    // makes the same taker turn the next save away.
    Status refusal;
    SetSaveLockTaker([&](const fs::path& lockFile) -> Result<std::unique_ptr<HeldLock>> {
        lockFiles.push_back(lockFile);
        if (!refusal.ok())
            return refusal;
        return std::unique_ptr<HeldLock>(std::make_unique<LoggedLock>(log, folder));
    });
    const SaveReport report =
        SaveActivityFolder(request, [&](const fs::path&, const std::vector<std::string>& files) {
            log.push_back("ask: " + files.front());
            return true;
        });
    EXPECT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    // Held from before the question until every file is in place.
    EXPECT_EQ(log, (std::vector<std::string>{"take", "ask: old.htm",
                                             "release: pageback.jpg temp.htm tempanswer.htm"}));
    // Beside the folder, hidden, the same for the same name; short even for
    // the longest name a folder may have.
    ASSERT_EQ(lockFiles.size(), 1u);
    EXPECT_EQ(lockFiles[0], SaveLockFile(folder));
    EXPECT_EQ(lockFiles[0].parent_path(), root / "out");
    // rfind with position 0 can match only at the start, so this asks whether the name begins with
    // the prefix.
    EXPECT_EQ(lockFiles[0].filename().string().rfind(kSaveLockPrefix, 0), 0u);
    EXPECT_NE(SaveLockFile(root / "out" / "Other"), lockFiles[0]);
    EXPECT_LT(SaveLockFile(root / std::string(255, 'x')).filename().string().size(), 64u);

    // Another copy saving into the folder: refused, nothing made or asked.
    log.clear();
    // A folder that doesn't exist yet shows that the lock is taken before the target is created.
    // The refusal text must end up unchanged at the end of the report's message.
    request.folderName = "New";
    refusal = Status::Fail("another copy of Lexiquill is saving into it.");
    const SaveReport refused = Save(true);
    EXPECT_EQ(refused.outcome, SaveOutcome::Refused);
    EXPECT_EQ(refused.message,
              "The folder \"" + (root / "out" / "New").string() +
                  "\" was not saved: another copy of Lexiquill is saving into it.");
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(fs::exists(root / "out" / "New"));
    // The taker refers to local variables of this test, so it must be put back before they go, or
    // a later save would call it with dangling references.
    SetSaveLockTaker(nullptr);
}

TEST_F(PublishSave, ExtraFilesAreSavedWithThePagesOrNothingIs) {
    // Made elsewhere for this save alone, as the learning-platform package is.
    fs::create_directories(root / "made");
    Put(root / "made" / "LexiquillPage.zip", "PK zip bytes");
    // Extra files are given as full paths, unlike tempFiles, which are names inside the working
    // folder. They are saved under their own file names.
    request.extraFiles = {root / "made" / "LexiquillPage.zip"};
    const fs::path folder = root / "out" / kDefaultFolderName;
    fs::create_directories(folder);
    Put(folder / "LexiquillPage.zip", "an older package");

    SaveReport report = Save(true);
    ASSERT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    // The older package is an ordinary visible file, so it is part of the clean-out question even
    // though a new one of the same name replaces it.
    EXPECT_EQ(listed, std::vector<std::string>{"LexiquillPage.zip"});
    EXPECT_EQ(ListOrdinaryFiles(folder),
              (std::vector<std::string>{"LexiquillPage.zip", "pageback.jpg", "temp.htm",
                                        "tempanswer.htm"}));
    EXPECT_EQ(Get(folder / "LexiquillPage.zip"), "PK zip bytes");
    EXPECT_EQ(ListOrdinaryFiles(root / "temp"), request.tempFiles)
        << "the temp folder is left alone";

    // An extra file that cannot be copied fails the whole save before anything is deleted.
    const auto before = Snapshot(folder);
    // This path was never created. The folder now holds four saved files and the answer is Yes, so
    // an unchanged snapshot shows that extra files, too, are copied before anything is deleted.
    request.extraFiles = {root / "made" / "gone.zip"};
    report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Failed);
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(PublishSave, SubfolderNamedLikeAPageIsRefusedBeforeAnythingIsDeleted) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    // A folder stands where a page has to go. The clean-out removes only ordinary files, so it
    // could not make room, and the save must find this out before it asks or deletes old.htm.
    fs::create_directories(folder / "temp.htm");
    Put(folder / "old.htm", "old");
    const auto before = Snapshot(folder);
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Refused);
    EXPECT_NE(report.message.find("holds a folder named \"temp.htm\""), std::string::npos);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Snapshot(folder), before);
}

// Reading without a settings file gives an empty directory, and storing writes all four lines
// anew, with the directory or the five asterisks in the third.
TEST_F(PublishSave, MissingSettingsFileIsMadeAgainWithItsDefaults) {
    const fs::path settings = root / "qlmdata.dat";
    ASSERT_FALSE(fs::exists(settings));
    EXPECT_EQ(StoredSaveDirectory(root), "");
    const struct {
        const char* directory;
        const char* line3;
    } cases[] = {{"", "*****"}, {"/home/teacher/web/", "/home/teacher/web/"}};
    for (const auto& c : cases) {
        // Removed before each case, so the second starts without a file as well and doesn't merely
        // edit what the first one wrote.
        fs::remove(settings);
        ASSERT_TRUE(StoreSaveDirectory(root, c.directory).ok()) << c.directory;
        EXPECT_EQ(Get(settings), std::string("Lexiquill settings\r\nversion 1.0\r\n") + c.line3 +
                                     "\r\nlistpath\r\n");
        EXPECT_EQ(StoredSaveDirectory(root), c.directory);
    }
}

} // namespace
} // namespace lq
