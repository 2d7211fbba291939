// Imports from the command line while other copies change the same list
// file, and on list and settings files the user may not write: real
// processes, as teachers on one machine or one shared drive start them.
#include "ProgramCopy.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lq::test;

// A list file large enough that one change takes a while, so imports started
// together are all between their reading and their writing at once.
std::string BigLists() {
    std::string lists = "Big\r\n";
    const std::string word(3000, 'w');
    for (int i = 0; i < 1000; ++i)
        lists += word + std::to_string(i) + "\r\nmeaning " + std::to_string(i) + "\r\n";
    return lists;
}

int Count(const std::string& listOutput, const std::string& line) {
    int n = 0;
    for (std::size_t at = 0; (at = listOutput.find(line, at)) != std::string::npos; ++at)
        n += (at == 0 || listOutput[at - 1] == '\n') ? 1 : 0;
    return n;
}

// Two copies in one folder and one in another folder linked to it through its
// settings file import at the same moment: every list reported imported is
// there, once, and a temporary file that a killed copy left behind is
// cleared. (On a slow disk a copy may wait for the others longer than the
// lock allows; it is then refused, having stored nothing.)
TEST(CommandLineImportLocks, ImportsAtOnceLoseNothing) {
    ProgramCopy first(BigLists());
    ProgramCopy linked("Own\r\n");
    WriteBytes(linked / "qlmdata.dat", "Lexiquill settings\r\nversion 1.0\r\n*****\r\n" +
                                           first.Folder().string() + "/\r\n");
    WriteBytes(first / "words.txt", "Katze\tcat\nHund\tdog\n");
    WriteBytes(first / ".TheLists.dat.Ab12Cd.tmp~", std::string(100000, 'x'));

    std::vector<std::pair<std::string, bool>> imports; // name, reported imported
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const ProgramCopy* copy : {&first, &first, &linked}) {
            const std::string name = "Pets " + std::to_string(imports.size() + running.size());
            running.push_back(copy->Launch(
                {"--import", Path(first / "words.txt"), "--name", QString::fromStdString(name)}));
        }
        int imported = 0;
        for (auto& process : running) {
            const std::string name = "Pets " + std::to_string(imports.size());
            const auto run = ProgramCopy::Finish(*process);
            const bool ok = run.exitCode == 0;
            imported += ok ? 1 : 0;
            imports.emplace_back(name, ok);
            if (ok)
                EXPECT_EQ(run.out, "Imported \"" + name + "\": 2 pairs.\n");
            else
                EXPECT_NE(run.err.find("another copy of Lexiquill is changing the lists"),
                          std::string::npos)
                    << run.err;
        }
        EXPECT_GE(imported, 1) << "the first to take the lock stores its list";
    }
    const auto listed = first.Start({"--list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(Count(listed.out, "Big\t1000 words\n"), 1) << listed.out;
    for (const auto& [name, imported] : imports)
        EXPECT_EQ(Count(listed.out, name + "\t2 words\n"), imported ? 1 : 0) << name << " in\n"
                                                                             << listed.out;
    EXPECT_EQ(ReadBytes(linked.ListFile()), "Own\r\n") << "the link is followed";
    EXPECT_FALSE(fs::exists(first / ".TheLists.dat.Ab12Cd.tmp~"));
}

// Two imports of one new name at once: one stores it, the other is refused
// for the name, and the list is there once.
TEST(CommandLineImportLocks, TwoImportsOfOneNameStoreItOnce) {
    ProgramCopy program(BigLists());
    WriteBytes(program / "words.txt", "Katze\tcat\n");
    for (const QString name : {"Pets", "Animals"}) {
        auto one = program.Launch({"--import", Path(program / "words.txt"), "--name", name});
        auto two = program.Launch({"--import", Path(program / "words.txt"), "--name", name});
        const ProgramCopy::Run runs[] = {ProgramCopy::Finish(*one), ProgramCopy::Finish(*two)};
        int stored = 0;
        for (const auto& run : runs) {
            if (run.exitCode == 0) {
                ++stored;
                continue;
            }
            EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Nothing was imported."), std::string::npos) << run.err;
        }
        EXPECT_EQ(stored, 1) << name.toStdString();
        const auto listed = program.Start({"--list"});
        EXPECT_EQ(Count(listed.out, name.toStdString() + "\t1 word\n"), 1) << listed.out;
    }
}

// A copy on the screens that is changing the lists holds the list lock; the
// command line waits for it and, when it keeps it, changes nothing.
TEST(CommandLineImportLocks, AnImportWaitsForTheListLockOfAnotherCopy) {
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    ProgramCopy program(lists);
    WriteBytes(program / "words.txt", "Katze\tcat\n");
    QLockFile screens(Path(program / "TheLists.dat.lock"));
    ASSERT_TRUE(screens.tryLock(0));
    auto run = program.Start({"--import", Path(program / "words.txt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("another copy of Lexiquill is changing the lists"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(program.ListFile()), lists);
    screens.unlock();
    run = program.Start({"--import", Path(program / "words.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(program.ListFile()), lists + "<New List>\r\nwords\r\nKatze\r\ncat\r\n");
}

// Users other than root; the test makes their files as root.
constexpr uid_t kTeacher = 4101;
constexpr uid_t kColleague = 4102;
constexpr gid_t kStaff = 4103; // a group the teacher is in for one case

// Runs the program as `user` (and that user's group), with `group` as the
// one further group when given.
QStringList As(uid_t user, gid_t group = 0) {
    return {"setpriv", QStringLiteral("--reuid=%1").arg(user),
            QStringLiteral("--regid=%1").arg(user),
            group ? QStringLiteral("--groups=%1").arg(group) : QStringLiteral("--clear-groups")};
}

// Only root can start the program as other users; CI runs the tests as root.
#define NEEDS_ROOT()                                                                               \
    if (::geteuid() != 0) {                                                                        \
        if (std::getenv("CI"))                                                                     \
            FAIL() << "runs as root on CI";                                                        \
        GTEST_SKIP() << "needs root to run the program as other users";                            \
    }

struct FileFacts {
    ino_t inode;
    uid_t owner;
    gid_t group;
    mode_t mode;
};
FileFacts Facts(const fs::path& file) {
    struct stat s {};
    EXPECT_EQ(::stat(file.c_str(), &s), 0);
    return {s.st_ino, s.st_uid, s.st_gid, s.st_mode & 07777};
}

// A rename over the list file needs only the folder's permission: the import
// must still not replace a file the user could not write in place, nor one
// whose group the new copy cannot keep; a file it may change keeps its mode
// and group.
TEST(CommandLinePermissions, AnImportChangesOnlyAListFileTheUserMayWrite) {
    NEEDS_ROOT();
    struct Row {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        QStringList runAs;
        const char* refusal; // nullptr: imported
    };
    const Row rows[] = {
        {"read-only for its owner", kTeacher, kTeacher, 0444, As(kTeacher),
         "you do not have permission to write it"},
        {"another user's", kColleague, kColleague, 0644, As(kTeacher),
         "you do not have permission to write it"},
        {"writable for all, in a group not the user's", kColleague, kColleague, 0666, As(kTeacher),
         "could not keep the file's group"},
        {"shared through a group of the user", kColleague, kStaff, 0664, As(kTeacher, kStaff),
         nullptr},
        {"the user's own", kColleague, kColleague, 0640, As(kColleague), nullptr},
    };
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ProgramCopy program(lists);
        // A folder both users may write, as a shared drive's.
        fs::permissions(program.Folder(), fs::perms::all);
        WriteBytes(program / "words.txt", "Katze\tcat\n");
        ASSERT_EQ(::chown(program.ListFile().c_str(), r.owner, r.group), 0);
        ASSERT_EQ(::chmod(program.ListFile().c_str(), r.mode), 0);
        const FileFacts before = Facts(program.ListFile());

        const auto run = program.Start({"--import", Path(program / "words.txt")}, r.runAs);
        const FileFacts after = Facts(program.ListFile());
        EXPECT_EQ(after.group, r.group);
        EXPECT_EQ(after.mode, r.mode);
        if (r.refusal) {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find(r.refusal), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(program.ListFile().string()), std::string::npos) << run.err;
            EXPECT_EQ(ReadBytes(program.ListFile()), lists);
            EXPECT_EQ(after.inode, before.inode);
            EXPECT_EQ(after.owner, r.owner);
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(ReadBytes(program.ListFile()),
                      lists + "<New List>\r\nwords\r\nKatze\r\ncat\r\n");
        }
        for (const auto& entry : fs::directory_iterator(program.Folder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp~"), std::string::npos)
                << entry.path();
    }
}

// The settings file of a first start is rewritten as the list commands read
// it; one the user may not write stays as it is.
TEST(CommandLinePermissions, ASettingsFileTheUserMayNotWriteStaysAsItIs) {
    NEEDS_ROOT();
    ProgramCopy program("Animals\r\nHund\r\ndog\r\n");
    fs::permissions(program.Folder(), fs::perms::all);
    const fs::path settings = program / "qlmdata.dat";
    const std::string firstStart = ReadBytes(settings);
    ASSERT_NE(firstStart.find("+++++"), std::string::npos);
    ASSERT_EQ(::chown(settings.c_str(), kTeacher, kTeacher), 0);
    ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
    const FileFacts before = Facts(settings);
    const auto run = program.Start({"--list"}, As(kTeacher));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Animals\t1 word\n");
    EXPECT_EQ(ReadBytes(settings), firstStart);
    EXPECT_EQ(Facts(settings).inode, before.inode);
}

} // namespace
