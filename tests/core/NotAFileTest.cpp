// Every reader of the program's own files refuses, promptly and saying what it
// is, whatever stands where a file should: a folder, a FIFO, a socket, a
// device.
#include "base/ActivityState.h"
#include "base/Settings.h"
#include "base/TextFile.h"
#include "core/TestFolder.h"
#include "format/TempPictures.h"
#include "lists/ListFileCopy.h"
#include "lists/ListStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lq {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

// Runs `read` in a child process and returns what it returned. A FIFO opened
// for reading waits for a writer: a reader that blocks is stopped after ten
// seconds and gives "<hung>", so that it fails the test instead of hanging it.
std::string InChild(const std::function<std::string()>& read) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child < 0)
        return "<no child>";
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(10);
        const std::string said = read();
        _exit(WriteAll(pipeEnds[1], said) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "<hung>";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<failed>";
    return said;
}

enum class Kind { Folder, Fifo, Socket, Device };

struct KindRow {
    Kind kind;
    const char* name;
    const char* says;
};

const KindRow kKinds[] = {
    {Kind::Folder, "folder", "a folder"},
    {Kind::Fifo, "FIFO", "a FIFO (named pipe)"},
    {Kind::Socket, "socket", "a socket"},
    {Kind::Device, "device", "a device"},
};

// Puts a `kind` at `at`; the socket stays bound after its descriptor goes.
void Make(Kind kind, const fs::path& at) {
    switch (kind) {
    case Kind::Folder:
        fs::create_directory(at);
        return;
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << std::strerror(errno);
        return;
    case Kind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(at.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, at.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        ::close(fd);
        return;
    }
    case Kind::Device:
        // A reader that took it for a file could go on to write it through
        // the link: as root, a node of our own (the null device's numbers)
        // keeps the real /dev/null out of reach; others cannot replace it.
        if (::geteuid() == 0)
            ASSERT_EQ(::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0)
                << std::strerror(errno);
        else
            fs::create_symlink("/dev/null", at);
        return;
    }
}

std::string Refusal(const fs::path& at, const KindRow& k) {
    return "\"" + at.string() + "\" is " + k.says + ", not a file.";
}

TEST(NotAFile, EveryReaderSaysWhatStandsThereAndReturnsPromptly) {
    struct Reader {
        const char* name;
        const char* file; // what stands in the folder in place of a file
        std::function<std::string(const fs::path& folder)> read;
    };
    const Reader readers[] = {
        {"bytes", "words.txt",
         [](const fs::path& d) { return ReadFileBytes(d / "words.txt").message(); }},
        {"list file", "TheLists.dat",
         [](const fs::path& d) { return ListStore(d / "TheLists.dat").ListNames().message(); }},
        {"settings", "qlmdata.dat",
         [](const fs::path& d) { return RewriteSettingsLine(d, 3, "x").message(); }},
        {"backup of the list file", "TheLists.dat",
         [](const fs::path& d) {
             std::string said;
             const CopyFailure failure = BackupListFile(d / "TheLists.dat", &said);
             return failure == CopyFailure::NotAFile ? said : "<not NotAFile>";
         }},
        {"restore from the backup", "TheLists.bak",
         [](const fs::path& d) {
             std::string said;
             const CopyFailure failure = RestoreListFile(d / "TheLists.dat", &said);
             return failure == CopyFailure::NotAFile ? said : "<not NotAFile>";
         }},
        {"picture", "sun.jpg",
         [](const fs::path& d) { return CopyPictureToTemp(d / "sun.jpg", d / "temp").message(); }},
    };
    for (const KindRow& k : kKinds)
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(k.name) + " as " + r.name);
            TestFolder dir;
            Make(k.kind, dir / r.file);
            EXPECT_EQ(InChild([&] { return r.read(dir.path()); }), Refusal(dir / r.file, k));
        }
}

TEST(NotAFile, SettingsThatAreNoFileLeaveTheListsBesideTheProgram) {
    for (const KindRow& k : kKinds) {
        SCOPED_TRACE(k.name);
        TestFolder dir;
        Make(k.kind, dir / "qlmdata.dat");
        EXPECT_EQ(InChild([&] {
                      ActivityState state;
                      ReadSettings(state, dir.path());
                      return state.ListFilePath + "|" + SettingsLine(dir.path(), 4);
                  }),
                  (dir / "TheLists.dat").string() + "|");
    }
}

TEST(NotAFile, OpenRegularFileTakesOnlyRegularFiles) {
    TestFolder dir;
    TestFolder::Write(dir / "a.txt", "abc");
    fs::create_symlink("a.txt", dir / "link.txt");
    for (const char* name : {"a.txt", "link.txt"}) {
        const auto opened = OpenRegularFile(dir / name);
        ASSERT_TRUE(opened.ok()) << opened.message();
        EXPECT_EQ(opened->size, 3u);
        EXPECT_EQ(opened->mode, static_cast<unsigned>(fs::status(dir / "a.txt").permissions()));
    }
    EXPECT_EQ(OpenRegularFile(dir / "none.txt", "\"none\"").message(),
              "The file \"none\" was not found.");
    EXPECT_EQ(ReadFileBytes("/dev/zero", 10).message(), "\"/dev/zero\" is a device, not a file.");
    EXPECT_EQ(NotAFileMessage("\"x\"", S_IFREG | 0644), "");
}

} // namespace
} // namespace lq
