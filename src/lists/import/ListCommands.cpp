/*
 * Turns parsed command-line options into one import, export or listing run. An import goes from
 * file to preview, name check, skip report and then the store, and ImportIntoStore is its last
 * step that can fail, so an earlier refusal has appended nothing. An export settles the format and
 * options first, loads the list, checks the target and writes the file last. The three handlers
 * share no state: each opens its ListStore from the given path when it needs one and tells the
 * caller everything through the exit code, `out` and `err`.
 */
#include "lists/import/ListCommands.h"

#include "lists/import/ListImport.h"
#include "lists/import/QuizExport.h"
#include "text/Cp1252Text.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace lq {
namespace {

QString Text(const std::string& cp1252) {
    return FromCp1252(cp1252);
}
QString Message(const Status& status) {
    return QString::fromStdString(status.message());
}

// A whole count prints without decimals and any other with one: 12 gives "12" and 2.5 gives "2.5".
// The cast needs a count that fits an int.
QString WordCount(double count) {
    return count == static_cast<int>(count) ? QString::number(static_cast<int>(count))
                                            : QString::number(count, 'f', 1);
}

} // namespace

int RunImportCommand(const QCommandLineParser& line, const ListCommandOptions& o,
                     const std::filesystem::path& listFile, QString& out, QString& err) {
    // The file is the value of --import itself, so a leftover argument is usually a file name with
    // an unquoted space: in "--import my words.txt" the stray part is "words.txt".
    if (!line.positionalArguments().isEmpty()) {
        err = QStringLiteral("Unexpected argument '%1'.\n").arg(line.positionalArguments().first());
        return 1;
    }
    const QString path = line.value(o.import);
    auto file = ReadImportFile(path, listFile);
    if (!file) {
        err = QString::fromStdString(file.message()) + QLatin1Char('\n');
        return 1;
    }
    ImportChoices choices;
    // An empty choices.separator means "detect it" to ReadText, so a separator given as empty is
    // refused here; passed on, it would quietly turn into detection.
    if (line.isSet(o.separator)) {
        choices.separator = SeparatorFromName(line.value(o.separator).toStdString());
        if (choices.separator.empty()) {
            err = QStringLiteral("The separator cannot be empty.\n");
            return 1;
        }
    }
    if (line.isSet(o.pairSeparator))
        choices.pairSeparator = SeparatorFromName(line.value(o.pairSeparator).toStdString());
    choices.swap = line.isSet(o.swap);
    choices.skipHeader = line.isSet(o.skipHeader);
    const ImportPreview preview = ReadPairs(*file, choices);
    if (!preview.error.isEmpty()) {
        err = preview.error + QStringLiteral(" Nothing was imported.\n");
        return 1;
    }

    const auto names = ListStore(listFile).ListNames();
    if (!names) {
        err = Message(names.status()) + QLatin1Char('\n');
        return 1;
    }
    const QString name = line.isSet(o.name) ? line.value(o.name) : ListNameFromFile(path);
    std::string nameBytes;
    // nameBytes receives the Windows-1252 form that the store compares and writes; `name` stays as
    // typed for the messages.
    if (const QString problem = NewListNameProblem(name, *names, nameBytes); !problem.isEmpty()) {
        err = problem + QStringLiteral(" Give a free name with --name. Nothing was imported.\n");
        return 1;
    }

    QString skips;
    // A kept line is one whose pair was still read, only without its extra columns, hence
    // "Shortened". Reason and text go in through one arg call, so a "%1" inside the file's own
    // text is not taken for a placeholder.
    for (const ImportSkip& s : preview.skipped)
        skips += QStringLiteral("%1 line %2, %3%4\n")
                     .arg(s.kept ? QStringLiteral("Shortened") : QStringLiteral("Skipped"))
                     .arg(s.line)
                     .arg(s.reason, s.text.isEmpty() ? QString() : QStringLiteral(": ") + s.text);
    if (preview.moreSkipped > 0)
        skips += QStringLiteral("Skipped %1 more lines.\n").arg(preview.moreSkipped);
    QString unstorable;
    for (const ImportedPair& p : preview.pairs)
        if (!p.problem.isEmpty())
            unstorable += QStringLiteral("Skipped line %1, %2: %3\n")
                              .arg(p.line)
                              .arg(p.problem, p.word + QStringLiteral(" / ") + p.meaning);
    // By default one unstorable pair refuses the whole file. With --skip-unstorable the same
    // report lines end up in `out` after the success line instead.
    if (!unstorable.isEmpty() && !line.isSet(o.skipUnstorable)) {
        err = unstorable + QStringLiteral("%1 hold what a list cannot store; add "
                                          "--skip-unstorable to import the others. Nothing "
                                          "was imported.\n")
                               .arg(PairCount(static_cast<std::size_t>(preview.UnstorableCount())));
        return 1;
    }
    const std::vector<WordPair> pairs = preview.StorablePairs();
    // Reached for a file without pairs and also when --skip-unstorable leaves none over; an empty
    // list is not created.
    if (pairs.empty()) {
        err = skips + QStringLiteral("The file \"%1\" holds no word pairs. Nothing was imported.\n")
                          .arg(path);
        return 1;
    }
    bool nameTaken = false;
    // nameTaken separates a refused name, where --name helps, from other failures, where that
    // advice would mislead.
    if (auto stored = ImportIntoStore(ListStore(listFile), nameBytes, pairs, &nameTaken); !stored) {
        // Taken by another copy since the check above.
        err = Message(stored) +
              (nameTaken ? QStringLiteral(" Give a free name with --name. Nothing was imported.\n")
                         : QStringLiteral("\n"));
        return 1;
    }
    out = QStringLiteral("Imported \"%1\": %2.\n").arg(name, PairCount(pairs.size())) + skips +
          unstorable;
    // The list is stored whole whatever its length; this only tells the user about the limit of an
    // activity.
    if (pairs.size() > kActivityMaxWords)
        out += QStringLiteral("An activity uses only the first %1 pairs of a list.\n")
                   .arg(kActivityMaxWords);
    return 0;
}

int RunExportCommand(const QCommandLineParser& line, const ListCommandOptions& o,
                     const std::filesystem::path& listFile,
                     const std::vector<std::filesystem::path>& ownFolders, QString& out,
                     QString& err) {
    ExportFormat format{};
    QuizFormat quizFormat{};
    // `quiz` tells which of the two format variables the rest of the function may use; the other
    // keeps its zero value.
    const bool quiz = QuizFormatFromName(line.value(o.format), quizFormat);
    if (!quiz && !ExportFormatFromName(line.value(o.format), format)) {
        err = QStringLiteral("Give the format with --format tsv, --format csv, --format kvtml, "
                             "--format gift or --format moodle.\n");
        return 1;
    }
    // An option that has no effect on the chosen format is refused, not ignored, so nobody takes a
    // plain export for a seeded or reversed one.
    for (const QCommandLineOption* quizOnly : {&o.reverse, &o.seed})
        if (!quiz && line.isSet(*quizOnly)) {
            err = QStringLiteral("--%1 goes with --format gift or --format moodle.\n")
                      .arg(quizOnly->names().first());
            return 1;
        }
    std::uint64_t seed = 0;
    if (line.isSet(o.seed)) {
        bool number = false;
        // Text that is no whole number, such as "abc" or "1.5", leaves `number` false. The value
        // alone cannot show this, as 0 is also a valid seed.
        seed = line.value(o.seed).toULongLong(&number);
        if (!number) {
            err = QStringLiteral("Give the seed as a whole number from 0 to %1.\n")
                      .arg(std::numeric_limits<std::uint64_t>::max());
            return 1;
        }
    }
    if (line.positionalArguments().size() != 1) {
        err = QStringLiteral("Give one file to write after the options.\n");
        return 1;
    }
    const QString target = line.positionalArguments().first();
    std::string name;
    // Text that cannot be stored as a name cannot be the name of a stored list either, so any such
    // problem is reported as a list that does not exist. On success `name` holds the bytes to look
    // up.
    if (const QString problem = UnstorableProblem(line.value(o.exportList), name, TextUse::Name);
        !problem.isEmpty()) {
        err = QStringLiteral("No list is named \"%1\".\n").arg(line.value(o.exportList));
        return 1;
    }
    const auto pairs = ListStore(listFile).LoadList(name);
    if (!pairs) {
        err = Message(pairs.status()) + QLatin1Char('\n');
        return 1;
    }
    // The target is checked before any file content is built, for quiz and plain exports alike.
    if (const QString problem =
            ExportTargetProblem(std::filesystem::path(target.toStdString()), ownFolders, listFile);
        !problem.isEmpty()) {
        err = problem + QLatin1Char('\n');
        return 1;
    }
    if (quiz) {
        // The choice rests on isSet and not on the seed's value, so "--seed 0" gives a repeatable
        // run too.
        auto random =
            line.isSet(o.seed) ? std::make_unique<Random>(seed) : std::make_unique<Random>();
        const auto file = QuizExportBytes(quizFormat, name, *pairs, line.isSet(o.reverse), *random);
        if (!file) {
            err = Message(file.status()) + QLatin1Char('\n');
            return 1;
        }
        if (auto written = WriteExportFile(target, file->bytes); !written) {
            err = Message(written) + QLatin1Char('\n');
            return 1;
        }
        out = QStringLiteral("Exported \"%1\": %2 %3 to \"%4\".\n")
                  .arg(Text(name))
                  .arg(file->questions)
                  .arg(file->questions == 1 ? QStringLiteral("question")
                                            : QStringLiteral("questions"))
                  .arg(target);
        // A notice goes to `err` although the export succeeded; only the exit code tells success
        // from failure.
        if (!file->notice.isEmpty())
            err = file->notice + QLatin1Char('\n');
        return 0;
    }
    const auto bytes = ExportBytes(format, name, *pairs);
    if (!bytes) {
        err = Message(bytes.status()) + QLatin1Char('\n');
        return 1;
    }
    if (auto written = WriteExportFile(target, *bytes); !written) {
        err = Message(written) + QLatin1Char('\n');
        return 1;
    }
    out = QStringLiteral("Exported \"%1\": %2 to \"%3\".\n")
              .arg(Text(name))
              .arg(PairCount(pairs->size()))
              .arg(target);
    return 0;
}

int RunListCommand(const std::filesystem::path& listFile, QString& out, QString& err) {
    const auto summaries = ListStore(listFile).Summaries();
    if (!summaries) {
        err = Message(summaries.status()) + QLatin1Char('\n');
        return 1;
    }
    // A tab parts name and count, so a name with spaces stays one column. One arg call fills all
    // three places, which keeps a "%2" in a name as it is.
    for (const ListSummary& s : summaries->Lists)
        out += QStringLiteral("%1\t%2 %3\n")
                   .arg(Text(s.Name), WordCount(s.Count),
                        s.Count == 1 ? QStringLiteral("word") : QStringLiteral("words"));
    const auto& lists = summaries->Lists;
    // A file without lists can show up as a single entry with the marker's name and no words. The
    // assignment then replaces the row the loop has just written for it.
    if (lists.empty() ||
        (lists.size() == 1 && lists[0].Name == kNoListsMarker && lists[0].Count == 0))
        out = QStringLiteral("No lists.\n");
    return 0;
}

} // namespace lq
