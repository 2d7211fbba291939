#pragma once
// The command line, read before any window opens. --help and --version are
// answered here; a further command (an import or an export of lists, say) is
// one more entry of CommandLineCommands(), and --help lists it.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace lq {

// A command that runs instead of the program's screens.
struct CommandLineCommand {
    QCommandLineOption option;
    // Runs with the whole parsed line; writes what it reports to `out`
    // (standard output) or `err` (standard error); returns the exit code.
    std::function<int(const QCommandLineParser& line, QString& out, QString& err)> run;
    // Options that go with this command only; the same option may go with
    // several commands.
    std::vector<QCommandLineOption> extras = {};
};

// The program's commands besides --help and --version, in the order that
// --help lists them.
std::vector<CommandLineCommand> CommandLineCommands();

// Where the list commands work: the list file and the program's own folders
// (never written by an export).
struct ListCommandPlace {
    std::filesystem::path listFile;
    std::vector<std::filesystem::path> ownFolders; // the data folder, its images and temp
    std::filesystem::path programFolder;           // where the program file is
    std::filesystem::path sharedDataFolder;        // installed: the delivered files
};
// --import, --export and --list on the place `where` gives when one of them
// runs, built from the commands of the lists' import code.
std::vector<CommandLineCommand> ListCommandLine(std::function<ListCommandPlace()> where);

// --make: an activity from a list, saved into a folder as the Save screen
// saves it, on the place `where` gives.
CommandLineCommand MakeCommandLine(std::function<ListCommandPlace()> where);

// Adds --help, --version and the option of every command to `parser`.
void BuildCommandLineParser(QCommandLineParser& parser,
                            const std::vector<CommandLineCommand>& commands);

struct CommandLineOutcome {
    bool openWindows = true; // nothing asked: the program's screens start
    int exitCode = 0;        // otherwise the program ends at once with this code
    QString out;             // for standard output
    QString err;             // for standard error
};

// Reads `arguments` (the program's name first). An unknown option, a stray
// argument or two commands at once end the program with exit code 1 and a
// hint at --help. Needs the application's name and version set, not the
// application object, so it works without a display.
CommandLineOutcome ReadCommandLine(const QStringList& arguments,
                                   const std::vector<CommandLineCommand>& commands);

// ReadCommandLine of the program's own arguments with its own commands;
// prints what it reports. Returns the exit code when the program is to end
// without opening a window.
std::optional<int> AnswerCommandLine(int argc, char** argv);

} // namespace lq
