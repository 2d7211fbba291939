// The command line, read before any window opens.
#include "app/CommandLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lq {
namespace {

// One command line and its expected outcome. The two texts are matched as parts of the output, so
// a case needs to give only the telling piece.
struct LineCase {
    const char* name;
    QStringList arguments; // after the program's name
    bool openWindows;
    int exitCode;
    QString outHas; // "" expects nothing on standard output
    QString errHas; // "" expects nothing on standard error
};

// GoogleTest finds this through the type's namespace and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<LineCase> {
  protected:
    // The name and version belong to the whole process. They are saved, set to fixed values that
    // the version cases expect, and put back afterwards for other tests.
    void SetUp() override {
        name_ = QCoreApplication::applicationName();
        version_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName("Lexiquill");
        QCoreApplication::setApplicationVersion("1.0");
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
    }
    QString name_, version_;
};

TEST_P(CommandLineTest, AnswersOrOpensTheScreens) {
    const LineCase& c = GetParam();
    // The program's name goes first, as in a real argument list.
    const auto outcome =
        ReadCommandLine(QStringList{"lexiquill"} + c.arguments, CommandLineCommands());
    EXPECT_EQ(outcome.openWindows, c.openWindows);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    // Every string contains the empty one, so an empty expectation needs a comparison of its own
    // to test anything.
    if (c.outHas.isEmpty())
        EXPECT_EQ(outcome.out, QString());
    else
        EXPECT_TRUE(outcome.out.contains(c.outHas)) << outcome.out.toStdString();
    if (c.errHas.isEmpty())
        EXPECT_EQ(outcome.err, QString());
    else
        EXPECT_TRUE(outcome.err.contains(c.errHas)) << outcome.err.toStdString();
}

// Only the empty line opens the windows. Help and version exit with 0 on standard output, mistakes
// with 1 on standard error, and help wins over version when both are given.
const LineCase kLines[] = {
    {"Nothing", {}, true, 0, "", ""},
    {"Version", {"--version"}, false, 0, "Lexiquill 1.0\n", ""},
    {"VersionShort", {"-v"}, false, 0, "Lexiquill 1.0\n", ""},
    {"Help", {"--help"}, false, 0, "--version", ""},
    {"HelpShort", {"-h"}, false, 0, "Usage: lexiquill [options]\n", ""},
    {"HelpWins", {"--version", "--help"}, false, 0, "--help", ""},
    {"UnknownOption", {"--bogus"}, false, 1, "", "Unknown option 'bogus'"},
    {"StrayArgument", {"lists.dat"}, false, 1, "", "Unexpected argument 'lists.dat'"},
};

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A command added to the list is parsed, listed by --help and run instead of
// the screens; two commands at once are refused.
TEST(CommandLineCommandsTest, AnAddedCommandIsListedAndRun) {
    std::vector<CommandLineCommand> commands;
    // The first handler writes to this by reference, so it has to live until the last command line
    // has been read.
    QString seen;
    // The option has a short and a long name and takes a value, called "list" in the help. The
    // handler's return value is the exit code.
    commands.push_back({QCommandLineOption({"x", "export"}, "Writes a list to a file.", "list"),
                        [&seen](const QCommandLineParser& line, QString& out, QString&) {
                            seen = line.value("export");
                            out = "exported\n";
                            return 3;
                        }});
    commands.push_back({QCommandLineOption("list-names", "Prints the names of the lists."),
                        [](const QCommandLineParser&, QString&, QString&) { return 0; }});

    const auto help = ReadCommandLine({"lexiquill", "--help"}, commands);
    EXPECT_TRUE(help.out.contains("--export <list>")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--list-names")) << help.out.toStdString();

    const auto run = ReadCommandLine({"lexiquill", "--export", "Weather"}, commands);
    EXPECT_FALSE(run.openWindows);
    // 3 differs from the 0 and 1 of the built-in cases, so it can only have come from the handler.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "exported\n");
    EXPECT_EQ(seen, "Weather");

    // Uses the short name this time. Each command would be valid alone, so the refusal comes from
    // giving them together.
    const auto both = ReadCommandLine({"lexiquill", "-x", "Weather", "--list-names"}, commands);
    EXPECT_FALSE(both.openWindows);
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_TRUE(both.err.contains("one command at a time")) << both.err.toStdString();
}

} // namespace
} // namespace lq
