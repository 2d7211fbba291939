#include "app/CommandLine.h"

#include "app/ListLocking.h"
#include "base/DataFolder.h"
#include "base/Settings.h"
#include "lists/import/ListCommands.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace lq {
namespace {

QString ProgramFile(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("lexiquill") : arguments.first();
}

CommandLineOutcome Refuse(const QStringList& arguments, const QString& why) {
    CommandLineOutcome outcome;
    outcome.openWindows = false;
    outcome.exitCode = 1;
    outcome.err =
        why +
        QStringLiteral("\nTry '%1 --help' for more information.\n").arg(ProgramFile(arguments));
    return outcome;
}

// Qt names the program in the usage line only once the application object
// exists; the line is read before, so it is named here.
QString HelpText(const QCommandLineParser& parser, const QStringList& arguments) {
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (text.startsWith(QStringLiteral("Usage: ")) && options > 0 && options < lineEnd)
        text.replace(0, options,
                     QStringLiteral("Usage: ") + QFileInfo(ProgramFile(arguments)).fileName());
    return text;
}

// The list file the program's screens would use. The application object
// the program's folder comes from does not exist yet; one is made for the
// command's run.
ListCommandPlace ProgramListPlace() {
    static int argc = 1;
    static char program[] = "lexiquill";
    static char* argv[] = {program, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    // As StartingAppFolder, without its message box: there is no window
    // here. A seeding that failed leaves the list file missing, which the
    // command reports, and the next start of the screens finishes it.
    const std::filesystem::path programFolder =
        QStringToPath(QCoreApplication::applicationDirPath());
    std::filesystem::path folder = programFolder;
    const auto shared = InstalledSharedData(programFolder);
    if (shared) {
        folder = QStringToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        static_cast<void>(SeedDataFolder(*shared, folder));
    }
    ActivityState state;
    ReadSettings(state, folder);
    if (const std::string refusal = SettingsFileRefusal(folder); !refusal.empty())
        std::fprintf(stderr, "%s\n", refusal.c_str());
    return {state.ListFilePath,
            {folder, folder / "images", folder / "temp"},
            programFolder,
            shared.value_or(std::filesystem::path())};
}

} // namespace

std::vector<CommandLineCommand> ListCommandLine(std::function<ListCommandPlace()> where) {
    auto o = std::make_shared<ListCommandOptions>();
    std::vector<CommandLineCommand> commands;
    commands.push_back(
        {o->import,
         [o, where](const QCommandLineParser& line, QString& out, QString& err) {
             return RunImportCommand(line, *o, where().listFile, out, err);
         },
         {o->name, o->separator, o->pairSeparator, o->swap, o->skipHeader, o->skipUnstorable}});
    commands.push_back({o->exportList,
                        [o, where](const QCommandLineParser& line, QString& out, QString& err) {
                            const ListCommandPlace place = where();
                            // Never into the program's folders, as every output.
                            std::vector<std::filesystem::path> own = place.ownFolders;
                            for (const auto& folder : {place.programFolder, place.sharedDataFolder})
                                if (!folder.empty())
                                    own.push_back(folder);
                            return RunExportCommand(line, *o, place.listFile, own, out, err);
                        },
                        {o->format, o->reverse, o->seed}});
    commands.push_back({o->list, [where](const QCommandLineParser&, QString& out, QString& err) {
                            return RunListCommand(where().listFile, out, err);
                        }});
    return commands;
}

std::vector<CommandLineCommand> CommandLineCommands() {
    const auto place = [] {
        // A list command changes the lists as the screens do, under the same
        // lock: a copy on the screens, or another command, may be changing them.
        // A save takes the lock beside its folder as the Save screen does.
        InstallListLocking();
        InstallSaveLocking();
        return ProgramListPlace();
    };
    std::vector<CommandLineCommand> commands = ListCommandLine(place);
    commands.push_back(MakeCommandLine(place));
    return commands;
}

void BuildCommandLineParser(QCommandLineParser& parser,
                            const std::vector<CommandLineCommand>& commands) {
    parser.setApplicationDescription(
        QStringLiteral("Turns vocabulary lists into web-page activities for the classroom.\n"
                       "Started without options, it opens its screens."));
    // Not Qt's help option: that one also offers Qt's own options, which
    // this line, read before the application object, does not take.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options.")));
    parser.addVersionOption();
    QStringList added;
    for (const CommandLineCommand& command : commands)
        parser.addOption(command.option);
    for (const CommandLineCommand& command : commands)
        for (const QCommandLineOption& extra : command.extras)
            if (!added.contains(extra.names().first())) {
                added << extra.names().first();
                parser.addOption(extra);
            }
}

CommandLineOutcome ReadCommandLine(const QStringList& arguments,
                                   const std::vector<CommandLineCommand>& commands) {
    QCommandLineParser parser;
    BuildCommandLineParser(parser, commands);
    if (!parser.parse(arguments))
        return Refuse(arguments, parser.errorText());

    CommandLineOutcome outcome;
    if (parser.isSet(QStringLiteral("help"))) {
        outcome.openWindows = false;
        outcome.out = HelpText(parser, arguments);
        return outcome;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        outcome.openWindows = false;
        outcome.out = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return outcome;
    }
    const CommandLineCommand* chosen = nullptr;
    for (const CommandLineCommand& command : commands) {
        if (!parser.isSet(command.option))
            continue;
        if (chosen)
            return Refuse(arguments,
                          QStringLiteral("Give one command at a time: --%1 or --%2.")
                              .arg(chosen->option.names().last(), command.option.names().last()));
        chosen = &command;
    }
    // An option of a command given without that command would be ignored.
    for (const CommandLineCommand& command : commands)
        for (const QCommandLineOption& extra : command.extras) {
            if (!parser.isSet(extra))
                continue;
            const bool belongs = chosen && std::any_of(chosen->extras.begin(), chosen->extras.end(),
                                                       [&](const QCommandLineOption& mine) {
                                                           return mine.names() == extra.names();
                                                       });
            if (!belongs)
                return Refuse(arguments,
                              QStringLiteral("--%1 goes with --%2.")
                                  .arg(extra.names().last(), command.option.names().last()));
        }
    if (!chosen) {
        if (!parser.positionalArguments().isEmpty())
            return Refuse(arguments, QStringLiteral("Unexpected argument '%1'.")
                                         .arg(parser.positionalArguments().first()));
        return outcome;
    }
    outcome.openWindows = false;
    outcome.exitCode = chosen->run(parser, outcome.out, outcome.err);
    return outcome;
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineOutcome outcome = ReadCommandLine(arguments, CommandLineCommands());
    if (!outcome.out.isEmpty())
        std::fputs(outcome.out.toLocal8Bit().constData(), stdout);
    if (!outcome.err.isEmpty())
        std::fputs(outcome.err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    if (outcome.openWindows)
        return std::nullopt;
    return outcome.exitCode;
}

} // namespace lq
