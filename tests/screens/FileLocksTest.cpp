// Two copies of the program on one folder or one list file, each a process
// of its own (fork): the list lock and the lock on the application folder.
#include "ScreenFixture.h"

#include "app/DataFolderStart.h"
#include "base/TextFile.h"
#include "lists/ListFileCopy.h"
#include "lists/ListStore.h"

#include <QLockFile>

#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lq::test {
namespace {

namespace fs = std::filesystem;

// Another copy holding a lock file, until Leave(): it then ends without
// unlocking, as a copy that crashed would, so the lock it leaves is stale.
class OtherCopy {
  public:
    explicit OtherCopy(const fs::path& lockFile) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            QLockFile lock(PathToQString(lockFile));
            lock.setStaleLockTime(0);
            const char taken = lock.tryLock(2000) ? 'y' : 'n';
            (void)!::write(fromChild[1], &taken, 1);
            char go;
            (void)!::read(toChild[0], &go, 1);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        release_ = toChild[1];
        char taken = 'n';
        (void)!::read(fromChild[0], &taken, 1);
        ::close(fromChild[0]);
        holding_ = taken == 'y';
    }
    ~OtherCopy() { Leave(); }
    bool Holding() const { return holding_; }
    void Leave() {
        if (pid_ <= 0)
            return;
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// Runs `work` in a process of its own as a user who is not root (`id` as
// user and group, no further groups, as setpriv --reuid --regid
// --clear-groups starts one) and returns what it reports.
std::string AsOtherUser(uid_t id, const std::function<std::string()>& work) {
    int report[2];
    if (::pipe(report) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        const bool became = ::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 &&
                            ::setresuid(id, id, id) == 0;
        (void)WriteAll(report[1], became ? work() : std::string("could not change user"));
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}

constexpr uid_t kTeacher = 4101;

// Only root can become another user; CI runs the tests as root.
#define NEEDS_ROOT()                                                                               \
    if (::geteuid() != 0) {                                                                        \
        if (std::getenv("CI"))                                                                     \
            FAIL() << "runs as root on CI";                                                        \
        GTEST_SKIP() << "needs root to act as another user";                                       \
    }

class FileLocksTest : public ScreenFixture {
  protected:
    void TearDown() override {
        ReleaseAppFolder();
        ScreenFixture::TearDown();
    }
    fs::path ListFile() const { return appFolder() / "TheLists.dat"; }
};

TEST_F(FileLocksTest, AListChangeWaitsForNoOtherCopyAndIsRefusedWhenOneKeepsTheLock) {
    const std::string before = *ReadFileBytes(ListFile());
    ListStore store(ListFile());
    {
        OtherCopy other(appFolder() / "TheLists.dat.lock");
        ASSERT_TRUE(other.Holding());
        InstallListLocking(300);
        for (const Status& st : {store.AppendList("New", {{"w", "m"}}), store.RemoveList("Weather"),
                                 store.ReplaceList("Weather", "W", {})}) {
            EXPECT_FALSE(st.ok());
            EXPECT_NE(st.message().find("another copy of Lexiquill is changing the lists"),
                      std::string::npos)
                << st.message();
        }
        EXPECT_EQ(*ReadFileBytes(ListFile()), before);
        EXPECT_TRUE(store.ListNames().ok()) << "reading needs no lock";
        other.Leave(); // gone without unlocking
    }
    const Status st = store.AppendList("New", {{"w", "m"}});
    EXPECT_TRUE(st.ok()) << st.message();
    EXPECT_FALSE(fs::exists(appFolder() / "TheLists.dat.lock"))
        << "stale lock removed, own released";
}

// Two copies changing the lists at once: every change lands whole, and a
// large list neither of them touched stays as it was.
TEST_F(FileLocksTest, TwoCopiesChangingTheListsLoseNothing) {
    std::vector<WordPair> big;
    for (int i = 0; i < 10000; ++i)
        big.push_back({"word" + std::to_string(i), "meaning " + std::to_string(i)});
    ListStore store(ListFile());
    ASSERT_TRUE(store.AppendList("Untouched", big).ok());
    const auto changes = [&](const std::string& who) {
        int failures = 0;
        for (int i = 0; i < 25; ++i) {
            const std::string name = who + std::to_string(i);
            failures += store.AppendList(name, {{"w", name}}).ok() ? 0 : 1;
            if (i % 5 == 4)
                failures += store.ReplaceList(name, name + "*", {}).ok() ? 0 : 1;
        }
        return failures;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(changes("theirs") == 0 ? 0 : 1);
    EXPECT_EQ(changes("mine"), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's changes failed";

    const auto names = store.ListNames();
    ASSERT_TRUE(names.ok()) << names.message();
    for (const std::string who : {"mine", "theirs"})
        for (int i = 0; i < 25; ++i) {
            const std::string name = who + std::to_string(i) + (i % 5 == 4 ? "*" : "");
            EXPECT_EQ(std::count(names->begin(), names->end(), name), 1) << name;
        }
    EXPECT_EQ(*store.LoadList("Untouched"), big);
}

// A second copy started on a folder a running copy works in says so and
// ends, in both run modes, without emptying the temp folder, seeding or
// cleaning anything; once the first copy is gone, the folder can be taken.
TEST_F(FileLocksTest, ASecondCopyOnTheSameFolderEndsWithoutTouchingIt) {
    const fs::path shared = appFolder();
    const fs::path data = appFolder().parent_path() / "data";
    fs::create_directories(data / "temp");
    for (const AppFolderChoice& choice :
         {AppFolderChoice{appFolder(), std::nullopt}, AppFolderChoice{data, shared}}) {
        const fs::path folder = choice.Folder;
        SCOPED_TRACE(folder.string());
        fs::create_directories(folder / "temp");
        for (const fs::path& f :
             {folder / "temp" / "temp.htm", folder / ".qlmdata.dat.Ab12Cd.tmp~"})
            std::ofstream(f) << "first copy's";
        {
            OtherCopy first(TempFolderLockFile(folder));
            ASSERT_TRUE(first.Holding());
            const int messages = desktop().MessageTexts().size();
            EXPECT_FALSE(TakeAppFolder(choice));
            ASSERT_EQ(desktop().MessageTexts().size(), messages + 1);
            EXPECT_TRUE(desktop().MessageTexts().last().startsWith("Lexiquill is already open."));
            EXPECT_TRUE(fs::exists(folder / "temp" / "temp.htm"));
            EXPECT_TRUE(fs::exists(folder / ".qlmdata.dat.Ab12Cd.tmp~"));
            EXPECT_EQ(fs::exists(folder / "TheLists.dat"), !choice.Shared) << "not seeded";
            first.Leave();
        }
        ASSERT_TRUE(TakeAppFolder(choice));
        EXPECT_EQ(AppFolder(), folder);
        EXPECT_TRUE(fs::exists(folder / "TheLists.dat"));
        EXPECT_FALSE(fs::exists(folder / ".qlmdata.dat.Ab12Cd.tmp~"));
        // The lock stays out of the temp folder the title screen empties.
        OpenTitle();
        ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
        EXPECT_FALSE(fs::exists(folder / "temp" / "temp.htm"));
        EXPECT_TRUE(fs::exists(TempFolderLockFile(folder)));
        EXPECT_NE(TempFolderLockFile(folder).parent_path(), folder / "temp");
        OtherCopy second(TempFolderLockFile(folder));
        EXPECT_FALSE(second.Holding()) << "the folder is held while the program runs";
        second.Leave();
        CloseAllWindows();
        ReleaseAppFolder();
    }
}

// An application folder the user may not write is no sign of another copy,
// even with the lock a copy that ended left there: the program says that
// the folder cannot be written, and so does a list change there.
TEST_F(FileLocksTest, AFolderTheUserMayNotWriteIsNotTakenForAnOpenCopy) {
    NEEDS_ROOT();
    fs::permissions(appFolder().parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    InstallListLocking(300);
    for (const bool staleLock : {false, true}) {
        SCOPED_TRACE(staleLock ? "with a stale lock" : "without a lock");
        fs::permissions(appFolder(), fs::perms::all);
        if (staleLock) {
            OtherCopy ended(TempFolderLockFile(appFolder()));
            ASSERT_TRUE(ended.Holding());
        }
        ASSERT_EQ(fs::exists(TempFolderLockFile(appFolder())), staleLock);
        fs::permissions(appFolder(),
                        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const std::string report = AsOtherUser(kTeacher, [&] {
            const bool taken = TakeAppFolder({appFolder(), std::nullopt});
            const QStringList texts = desktop().MessageTexts();
            const Status change = ListStore(ListFile()).AppendList("New", {{"w", "m"}});
            return std::string(taken ? "taken" : "refused") + "\n" +
                   (texts.isEmpty() ? QString() : texts.last()).toStdString() + "\n" +
                   change.message();
        });
        EXPECT_EQ(report.rfind("refused\n", 0), 0u) << report;
        EXPECT_EQ(report.find("already open"), std::string::npos) << report;
        EXPECT_EQ(report.find("another copy"), std::string::npos) << report;
        EXPECT_NE(report.find("the folder " + appFolder().string() + " cannot be written"),
                  std::string::npos)
            << report;
        EXPECT_NE(
            report.find("\"" + appFolder().string() + "\" of the list file cannot be written"),
            std::string::npos)
            << report;
    }
    fs::permissions(appFolder(), fs::perms::all);
}

// Back-up and restore replace a file by renaming a new copy over it, which
// needs only the folder's permission: a backup or list file the user may not
// write in place stays as it is.
TEST_F(FileLocksTest, BackUpAndRestoreLeaveFilesTheUserMayNotWrite) {
    NEEDS_ROOT();
    fs::permissions(appFolder().parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(appFolder(), fs::perms::all);
    const fs::path backup = BackupPathFor(ListFile());
    std::ofstream(backup, std::ios::binary) << "Old\r\n";
    const std::string lists = *ReadFileBytes(ListFile());
    struct Row {
        const char* what;
        fs::path readOnly;
        CopyFailure (*run)(const fs::path&, std::string*);
    };
    for (const Row& r :
         {Row{"back-up", backup, BackupListFile}, Row{"restore", ListFile(), RestoreListFile}}) {
        SCOPED_TRACE(r.what);
        fs::permissions(ListFile(), fs::perms::all);
        fs::permissions(backup, fs::perms::all);
        // Another user's file: readable, not writable.
        fs::permissions(r.readOnly, fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
        const std::string report = AsOtherUser(kTeacher, [&] {
            return r.run(ListFile(), nullptr) == CopyFailure::Write ? std::string("refused")
                                                           : std::string("written");
        });
        EXPECT_EQ(report, "refused");
        EXPECT_EQ(*ReadFileBytes(backup), "Old\r\n");
        EXPECT_EQ(*ReadFileBytes(ListFile()), lists);
        struct stat s {};
        ASSERT_EQ(::stat(r.readOnly.c_str(), &s), 0);
        EXPECT_EQ(s.st_uid, 0u) << "still root's";
    }
}

} // namespace
} // namespace lq::test
