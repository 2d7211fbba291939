/*
 * Reads the program's arguments before the application object exists and decides whether to open
 * the windows or to answer on the console and end. AnswerCommandLine collects argv,
 * ReadCommandLine parses it into an outcome without printing anything, and AnswerCommandLine then
 * prints the outcome's texts and hands back an exit code, or nothing when the windows should open.
 * The application name and version must be set beforehand, since the version answer is made from
 * them.
 */
#include "shell/screens/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace lq {
namespace {

// An empty argument list is possible when argc is 0, so a fixed name stands in for the first
// argument.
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
    // The replacement runs only if the first line has the expected form; otherwise the text stays
    // as Qt made it. All before " [options]" is exchanged, so a program started as
    // /opt/x/lexiquill shows as "Usage: lexiquill [options]".
    if (text.startsWith(QStringLiteral("Usage: ")) && options > 0 && options < lineEnd)
        text.replace(0, options,
                     QStringLiteral("Usage: ") + QFileInfo(ProgramFile(arguments)).fileName());
    return text;
}

} // namespace

std::vector<CommandLineCommand> CommandLineCommands() {
    return {};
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
    for (const CommandLineCommand& command : commands)
        parser.addOption(command.option);
}

// The order of the checks decides which answer wins: a parse error, then help, then version, then
// the commands. Help given together with a command therefore prints the help and runs nothing.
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
        // A second command is refused before either has run, because run is called only after the
        // loop. The message names each by the last of its option names, so the long name should be
        // listed last, as in "h", "help".
        if (chosen)
            return Refuse(arguments,
                          QStringLiteral("Give one command at a time: --%1 or --%2.")
                              .arg(chosen->option.names().last(), command.option.names().last()));
        chosen = &command;
    }
    // Stray arguments are refused only when no command was chosen; a command gets the parser and
    // can read them itself.
    if (!chosen) {
        if (!parser.positionalArguments().isEmpty())
            return Refuse(arguments, QStringLiteral("Unexpected argument '%1'.")
                                         .arg(parser.positionalArguments().first()));
        return outcome;
    }
    outcome.openWindows = false;
    // The command fills both texts itself, and its return value becomes the exit code of the
    // program.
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
    // No value tells the caller to go on and open the windows; a value, 0 included, ends the
    // program.
    if (outcome.openWindows)
        return std::nullopt;
    return outcome.exitCode;
}

} // namespace lq
