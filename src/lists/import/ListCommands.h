/*
 * Declares the switches and entry points for working on a list file from a terminal. One
 * ListCommandOptions object is added to the parser before parsing and then handed to the import or
 * export function, which looks up its values through the same option objects. Choosing the
 * function is up to the caller: none of them checks that its own switch was given.
 */
#pragma once
// The list commands of the command line: import a file, export a list, list
// the stored lists. Each works on the given list file, without a window, and
// writes it only through ListStore.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <filesystem>
#include <vector>

namespace lq {

// Options built with a value name as their last argument take a value; the others are plain flags
// to be read with isSet. None has a default value, so value() is empty for a switch that was not
// given.
struct ListCommandOptions {
    QCommandLineOption import{QStringLiteral("import"),
                              QStringLiteral("Adds the word list in <file> (separated text, CSV, "
                                             "Anki notes or KVTML) as a new list."),
                              QStringLiteral("file")};
    QCommandLineOption name{QStringLiteral("name"),
                            QStringLiteral("With --import: the name of the new list (default: "
                                           "the file's name without its extension)."),
                            QStringLiteral("name")};
    // An empty value is refused by RunImportCommand, since empty stands for detection further
    // down.
    QCommandLineOption separator{
        QStringLiteral("separator"),
        QStringLiteral("With --import: the text between word and meaning: tab, comma, "
                       "semicolon or any text (default: found in the file)."),
        QStringLiteral("text")};
    QCommandLineOption pairSeparator{
        QStringLiteral("pair-separator"),
        QStringLiteral("With --import: the text between pairs (default: line breaks)."),
        QStringLiteral("text")};
    QCommandLineOption swap{QStringLiteral("swap"),
                            QStringLiteral("With --import: the first column holds the meanings.")};
    QCommandLineOption skipHeader{QStringLiteral("skip-header"),
                                  QStringLiteral("With --import: the first line is a header row.")};
    QCommandLineOption skipUnstorable{
        QStringLiteral("skip-unstorable"),
        QStringLiteral("With --import: leave out the pairs whose characters a list cannot "
                       "hold instead of refusing the file.")};
    // `export` is a C++ keyword, so the member cannot share the switch's name. The value is the
    // list's name; the file is the one positional argument.
    QCommandLineOption exportList{QStringLiteral("export"),
                                  QStringLiteral("Writes the list <name> to the file given after "
                                                 "the options, in the format of --format. An "
                                                 "existing file is replaced."),
                                  QStringLiteral("name")};
    // There is no default format. The words here, the two name lookups in RunExportCommand and its
    // refusal message have to stay in step.
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("With --export: tsv (tab-separated UTF-8 text), "
                                             "csv (UTF-8 CSV), kvtml, or quiz questions for "
                                             "Moodle: gift (GIFT, UTF-8) or moodle (Moodle XML)."),
                              QStringLiteral("tsv|csv|kvtml|gift|moodle")};
    // Given with another format, it refuses the export.
    QCommandLineOption reverse{
        QStringLiteral("reverse"),
        QStringLiteral("With --export to gift or moodle: the questions give the word and ask "
                       "for its meaning.")};
    // Also --make's: one option of the line serves both.
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("With --make, or --export to gift or moodle: starts "
                                           "the random choices at <n>, so a run repeats."),
                            QStringLiteral("n")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Prints the stored lists with their word counts.")};
};

// Each returns the exit code, 0 on success, and writes its report to `out`
// and its refusal to `err`.
int RunImportCommand(const QCommandLineParser& line, const ListCommandOptions& o,
                     const std::filesystem::path& listFile, QString& out, QString& err);
// `err` can hold a notice on success too, so callers go by the exit code. ownFolders and listFile
// are what the target is checked against.
int RunExportCommand(const QCommandLineParser& line, const ListCommandOptions& o,
                     const std::filesystem::path& listFile,
                     const std::vector<std::filesystem::path>& ownFolders, QString& out,
                     QString& err);
// Needs no parser, as it has no options of its own.
int RunListCommand(const std::filesystem::path& listFile, QString& out, QString& err);

} // namespace lq
