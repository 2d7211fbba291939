// Every file an output writes, as a teacher names it on the command line:
// one check of the target for all of them, and a --make run that writes all
// of its outputs or none.
#include "ProgramCopy.h"
#include "ZipEntries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace lq::test;

// Runs the program on targets it must refuse, replace or leave alone, and compares the file system
// before and after. One table, kOutputs, holds the arguments for each kind of output; With() puts
// a real path into them, so the refusal and replacement tests cover the whole table with the same
// checks. TypeOf() and Names() give the before and after views. The --make tests ask for several
// outputs in one run, where a single bad target or a failed save has to keep the others from
// appearing. The last test drops root's rights, since root passes over folder permissions.
const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "elephant\r\ntrunk\r\n"
                           "ant\r\ntiny worker\r\n";

// Each output that writes one file, with TARGET standing for it.
const struct Output {
    const char* name;
    QStringList arguments;
} kOutputs[] = {
    {"pdf", {"--make", "Animals", "--activity", "fillin", "--pdf", "TARGET"}},
    {"play", {"--make", "Animals", "--activity", "fillin", "--play", "TARGET"}},
    {"scorm", {"--make", "Animals", "--activity", "fillin", "--scorm", "TARGET"}},
    {"tsv", {"--export", "Animals", "--format", "tsv", "TARGET"}},
    {"csv", {"--export", "Animals", "--format", "csv", "TARGET"}},
    {"kvtml", {"--export", "Animals", "--format", "kvtml", "TARGET"}},
    {"gift", {"--export", "Animals", "--format", "gift", "TARGET"}},
    {"moodle", {"--export", "Animals", "--format", "moodle", "TARGET"}},
};

// Works on a copy of the arguments, so the table keeps its TARGET marks for the next call. The
// mark is replaced inside strings, so no other argument may contain that word.
QStringList With(const Output& output, const fs::path& target) {
    QStringList arguments = output.arguments;
    arguments.replaceInStrings("TARGET", Path(target));
    return arguments;
}

// Uses lstat, so a link is reported as a link and not as what it points to. A path that does not
// exist gives 0, which matches no file type.
mode_t TypeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Leaves a socket file at the path: bind() creates it and closing the descriptor does not remove
// it. The ASSERT lines return from this helper only, so the caller goes on and finds out by
// TypeOf() giving 0.
void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because the path needs one more byte for its closing zero.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Sorted because a directory iterator promises no order, and callers compare whole vectors. A
// folder that does not exist throws here.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputTargets, EveryOutputRefusesWhatIsNoPlainFileAndLeavesItAsItWas) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    fs::create_directory(base / "real");
    WriteBytes(base / "real" / "kept.txt", "kept");
    const struct Kind {
        const char* name;
        // Called once for each kind, so the eight outputs all meet the very same target, and what
        // one of them changed would show in the next.
        std::function<fs::path()> make;
        std::string said;
    } kinds[] = {
        {"FIFO",
         [&] {
             ::mkfifo((base / "fifo").c_str(), 0644);
             // Opening a FIFO to write waits for a reader, so a program that opened the target
             // before looking at its type would hang here.
             return base / "fifo";
         },
         "is a FIFO (named pipe), not a file."},
        {"socket",
         [&] {
             MakeSocket(base / "sock");
             return base / "sock";
         },
         "is a socket, not a file."},
        {"device", [] { return fs::path("/dev/null"); }, "is a device, not a file."},
        {"folder", [&] { return base / "real"; }, "is a folder. Choose a file name."},
        {"link to a file",
         [&] {
             // The link leads to a real file, so a program that followed it would overwrite
             // kept.txt, which is read again at the end.
             fs::create_symlink(base / "real" / "kept.txt", base / "link");
             return base / "link";
         },
         "is a link to another place."},
    };
    for (const Kind& kind : kinds) {
        const fs::path target = kind.make();
        const mode_t type = TypeOf(target);
        ASSERT_NE(type, 0u) << kind.name;
        for (const Output& output : kOutputs) {
            SCOPED_TRACE(std::string(output.name) + " into a " + kind.name);
            const auto run = program.Start(With(output, target));
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find(kind.said), std::string::npos) << run.err;
            // A program that writes a temporary file and renames it over the target would turn the
            // FIFO or socket into a regular file, and this sees it.
            EXPECT_EQ(TypeOf(target), type);
        }
    }
    EXPECT_EQ(ReadBytes(base / "real" / "kept.txt"), "kept");
    EXPECT_EQ(Names(base / "real"), std::vector<std::string>{"kept.txt"});
}

TEST(OutputTargets, AnExistingFileIsReplacedWholeKeepingItsModeThroughALinkedFolder) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    fs::create_directory(base / "real");
    // The folder on the way may be reached through a link.
    fs::create_directory_symlink(base / "real", base / "linked");
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.name);
        const fs::path target = base / "linked" / (std::string("out-") + output.name);
        WriteBytes(target, "old");
        // 0640 is unlike the 0644 a new file gets under the common umask 022, so a replacement
        // that forgets the old mode is caught.
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        const auto run = program.Start(With(output, target));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(ReadBytes(target), "old");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_TRUE(S_ISREG(info.st_mode));
    }
    // No temporary file is left beside the targets.
    for (const std::string& name : Names(base / "real"))
        EXPECT_EQ(name.rfind("out-", 0), 0u) << name;
}

TEST(OutputTargets, HelpSaysAnExistingFileIsReplaced) {
    ProgramCopy program(kLists);
    const auto help = program.Start({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    for (const char* option : {"--pdf", "--play", "--scorm", "--export"}) {
        // Each option's text runs to the next line that starts an option.
        const auto at = help.out.find(std::string("\n  ") + option + " <");
        ASSERT_NE(at, std::string::npos) << option;
        // For the last option next is npos; next - at is then still larger than the rest of the
        // text, and substr stops at the end.
        const auto next = help.out.find("\n  -", at + 1);
        // simplified() turns line breaks and indents into single spaces, so the sentence is found
        // even where the help text wraps in its middle.
        const QString text = QString::fromStdString(help.out.substr(at, next - at)).simplified();
        EXPECT_TRUE(text.contains("An existing file is replaced.")) << text.toStdString();
    }
}

// --make: two outputs on one file, a target that cannot be written, a save
// that fails after the files were made: each leaves every target as it was.
TEST(MakeAllOrNothing, ARefusedOrFailedRunLeavesEveryTargetAsItWas) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    const fs::path old = base / "old.pdf";
    const auto make = [](QStringList more) {
        return QStringList{"--make", "Animals", "--activity", "fillin"} + more;
    };
    fs::create_directories(base / "blocked" / "temp.htm"); // a folder where a page goes
    const struct Case {
        const char* name;
        QStringList arguments;
        std::string said;
    } cases[] = {
        {"one file twice", make({"--play", Path(base / "x"), "--pdf", Path(base / "x")}),
         "--pdf and --play name the same file"},
        {"one file twice by another spelling",
         make({"--pdf", Path(base / "y"), "--scorm", Path(base / "." / "y")}),
         "--pdf and --scorm name the same file"},
        {"a missing folder",
         make({"--play", Path(base / "missing" / "x.htm"), "--pdf", Path(base / "a.pdf"), "--scorm",
               Path(base / "a.zip")}),
         "could not be written: No such file or directory."},
        {"a save that fails once the files were made",
         make({"--pdf", Path(old), "--play", Path(base / "b.htm"), "--save",
               Path(base / "blocked")}),
         "Nothing was written."},
        {"a page inside the folder saved",
         make({"--save", Path(base / "empty"), "--play", Path(base / "empty" / "play.htm")}),
         "--play names a file in the folder --save writes"},
        {"the folder saved as a file",
         make({"--save", Path(base / "empty"), "--pdf", Path(base / "empty")}),
         "--pdf names a file in the folder --save writes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, together with the old PDF, so every case starts from the same
        // content; making a folder that exists is no error.
        fs::create_directories(base / "empty");
        WriteBytes(old, "old pdf");
        // Taken after the set-up, so it holds old.pdf, blocked and empty. Equal lists afterwards
        // rule out new outputs, leftover temporary files and a newly created missing folder.
        const auto before = Names(base);
        const auto run = program.Start(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Names(base), before);
        EXPECT_TRUE(Names(base / "empty").empty());
        EXPECT_EQ(Names(base / "blocked"), std::vector<std::string>{"temp.htm"});
        EXPECT_EQ(ReadBytes(old), "old pdf");
    }
}

TEST(MakeAllOrNothing, PdfAndSaveFailuresSayWhy) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path missing = fs::path(elsewhere.path().toStdString()) / "missing";
    for (const char* option : {"--pdf", "--save"}) {
        SCOPED_TRACE(option);
        // The parent of out does not exist and neither option may make it, so both must report
        // that in the same words.
        const auto run = program.Start(
            {"--make", "Animals", "--activity", "studyguide", option, Path(missing / "out")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("could not be written: No such file or directory."),
                  std::string::npos)
            << run.err;
    }
}

// The Save screen's two boxes on the command line: play.htm and the package
// in the folder, each the very file --play and --scorm write for the run.
TEST(MakeAllOrNothing, SaveWithPlayAndScormSavesThemInTheFolder) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    // The shared seed makes the two runs below draw alike, so their files can be compared byte for
    // byte.
    const QStringList make{"--make", "Animals", "--activity", "fillin", "--seed", "5"};
    // A folder name as long as a name can be: the package's name is cut to fit.
    const std::string longName(253, 'f');
    const auto saved =
        program.Start(make + QStringList{"--save", Path(base / longName), "--with-play",
                                         "--with-scorm", "--pass-mark", "65"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const auto apart = program.Start(make + QStringList{"--save", Path(base / "plain"), "--play",
                                                        Path(base / "p.htm"), "--scorm",
                                                        Path(base / "s.zip"), "--pass-mark", "65"});
    ASSERT_EQ(apart.exitCode, 0) << apart.err;

    const fs::path folder = base / longName;
    // Names end at 255 bytes on common file systems: 253 letters and .zip would be 257, so two
    // letters go and 251 + 4 fits exactly.
    const std::string zipName = std::string(251, 'f') + ".zip";
    std::vector<std::string> expected = Names(base / "plain");
    expected.push_back("play.htm");
    expected.push_back(zipName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected);
    EXPECT_EQ(ReadBytes(folder / "play.htm"), ReadBytes(base / "p.htm"));
    // Compared by unpacked entries; the check for emptiness keeps two packages without entries
    // from passing as equal.
    const auto package = Unzip(folder / zipName);
    EXPECT_FALSE(package.empty());
    EXPECT_EQ(package, Unzip(base / "s.zip"));
    for (const char* name : {"temp.htm", "answers.htm"})
        if (fs::exists(base / "plain" / name))
            EXPECT_EQ(ReadBytes(folder / name), ReadBytes(base / "plain" / name)) << name;

    // The boxes go with --save only.
    const auto alone =
        program.Start(make + QStringList{"--with-play", "--pdf", Path(base / "q.pdf")});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_NE(alone.err.find("--with-play goes with --save."), std::string::npos) << alone.err;
    EXPECT_FALSE(fs::exists(base / "q.pdf"));
}

// Only a user who is not root meets a folder's permissions.
TEST(MakeAllOrNothing, AFolderThatCannotBeWrittenInIsRefusedBeforeAnyWork) {
    // Changing owners and switching the user needs root. Elsewhere the test may be skipped, but
    // where CI is set it must not drop out unnoticed, so it fails.
    if (::geteuid() != 0) {
        if (std::getenv("CI"))
            FAIL() << "runs as root on CI";
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    fs::create_directory(base / "open");
    fs::create_directory(base / "shut");
    // User 4111 becomes the owner of the folders and program files, so the mode of shut is what is
    // left to refuse it.
    for (const fs::path& p : {base, base / "open", base / "shut", program.Folder(),
                              program.ListFile(), program / "qlmdata.dat"})
        ASSERT_EQ(::chown(p.c_str(), 4111, 4111), 0);
    ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
    // 0555 allows listing and entering but no new files, and the owner is bound by it too.
    ASSERT_EQ(::chmod((base / "shut").c_str(), 0555), 0);
    const QStringList teacher{"setpriv", "--reuid=4111", "--regid=4111", "--clear-groups"};
    const auto run =
        program.Start({"--make", "Animals", "--activity", "fillin", "--pdf",
                       Path(base / "open" / "a.pdf"), "--play", Path(base / "shut" / "b.htm")},
                      teacher);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("could not be written: Permission denied."), std::string::npos)
        << run.err;
    // a.pdf could have been written here, but the refused b.htm holds back the whole run.
    EXPECT_TRUE(Names(base / "open").empty());
    EXPECT_TRUE(Names(base / "shut").empty());
}

} // namespace
