// --make: the wizard's road without a window, from a list to a saved folder
// and to the other outputs made from the same run.
#include "app/CommandLine.h"
#include "interactive/PlayPage.h"
#include "lists/import/ListImport.h"
#include "platform/Platform.h"
#include "print/PrintActivity.h"
#include "publish/SaveActivity.h"
#include "scorm/ScormPackage.h"
#include "text/Cp1252Text.h"
#include "wizard/MakeActivity.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>

namespace lq {
namespace {

namespace fs = std::filesystem;

struct MakeOptions {
    QCommandLineOption make{QStringLiteral("make"),
                            QStringLiteral("Makes an activity from the list <name> and writes "
                                           "the outputs asked for, such as --save."),
                            QStringLiteral("name")};
    QCommandLineOption activity{
        QStringLiteral("activity"),
        QStringLiteral("With --make: wordsearch, crossword, scramble, studyguide, fillin or "
                       "multiplechoice."),
        QStringLiteral("kind")};
    QCommandLineOption words{
        QStringLiteral("words"),
        QStringLiteral("With --make: the words to use by their places in the list, as 1,4,9, "
                       "or all (default: every usable word up to the activity's limit; a "
                       "crossword then makes the best puzzle of the list)."),
        QStringLiteral("all|n,n,...")};
    QCommandLineOption seed{
        QStringLiteral("seed"),
        QStringLiteral("With --make: starts the random choices at <n>, so a run repeats."),
        QStringLiteral("n")};
    QCommandLineOption grid{QStringLiteral("grid"),
                            QStringLiteral("With --make a word search: the least size, across "
                                           "by down, each 10 to 30 (default: 20x20)."),
                            QStringLiteral("AxD")};
    QCommandLineOption bank{
        QStringLiteral("bank"),
        QStringLiteral("With --make a word search: the word bank gives the words or the "
                       "meanings (default: words)."),
        QStringLiteral("words|meanings")};
    QCommandLineOption easy{
        QStringLiteral("easy"),
        QStringLiteral("With --make a word search: an easy puzzle, no diagonal words.")};
    QCommandLineOption quality{
        QStringLiteral("quality"),
        QStringLiteral("With --make a crossword: speed (20) against quality (200) (default: 120)."),
        QStringLiteral("20..200")};
    QCommandLineOption best{
        QStringLiteral("best"),
        QStringLiteral("With --make a crossword: the best puzzle of the list (the default "
                       "without --words).")};
    QCommandLineOption clue{
        QStringLiteral("clue"),
        QStringLiteral("With --make a scramble: each word's meaning is given as a clue.")};
    QCommandLineOption direction{
        QStringLiteral("direction"),
        QStringLiteral("With --make a multiple-choice quiz: the students choose words (for "
                       "the meanings given) or meanings (for the words given) (default: words)."),
        QStringLiteral("words|meanings")};
    QCommandLineOption save{
        QStringLiteral("save"),
        QStringLiteral("With --make: the new folder to write the activity's pages into, as "
                       "the Save screen writes it."),
        QStringLiteral("folder")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("With --make: the PDF file to write the worksheet and "
                                          "its answer key into, ready to print."),
                           QStringLiteral("file")};
    QCommandLineOption scorm{
        QStringLiteral("scorm"),
        QStringLiteral("With --make: the zip to write the interactive page into as a SCORM 1.2 "
                       "package for a learning platform."),
        QStringLiteral("file.zip")};
    QCommandLineOption passMark{
        QStringLiteral("pass-mark"),
        QStringLiteral("With --scorm: the per cent of right answers that passes, 1 to 100 "
                       "(default: 80)."),
        QStringLiteral("n")};
    // Read from the line before any output is written.
    mutable int scormPassMark = kDefaultPassMark;
    QCommandLineOption play{
        QStringLiteral("play"),
        QStringLiteral("With --make: the interactive page (UTF-8 HTML) to write, made from the "
                       "same run as the pages."),
        QStringLiteral("file")};
};

// An output written to one file, from the lists and draws of the run that
// wrote the pages (in `pagesFolder`, where the pages' pictures are too).
// Its target is checked before any work.
struct FileOutput {
    const QCommandLineOption* option;
    std::function<Status(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const fs::path& pagesFolder, const fs::path& file)>
        write;
};

// Painting needs Qt's GUI side, and the command line is answered before any
// application object exists: the PDF gets one of its own, on no screen.
Status WritePdfWithoutWindow(const ActivityState& state, const HandOverLists& lists,
                             const PageDraws& draws, const fs::path& pagesFolder,
                             const fs::path& file) {
    static int argc = 1;
    static char program[] = "lexiquill";
    static char* argv[] = {program, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return WriteActivityPdf(state, lists, draws, pagesFolder, file);
}

std::vector<FileOutput> FileOutputs(const MakeOptions& o) {
    std::vector<FileOutput> outputs;
    outputs.push_back({&o.pdf, WritePdfWithoutWindow});
    outputs.push_back(
        {&o.scorm, [&o](const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const fs::path& pagesFolder, const fs::path& file) {
             return WriteScormPackage(state, lists, draws, pagesFolder, o.scormPassMark, file);
         }});
    outputs.push_back(
        {&o.play, [](const ActivityState& state, const HandOverLists& lists,
                     const PageDraws& draws, const fs::path& pagesFolder, const fs::path& file) {
             return WritePlayPage(state, lists, draws, pagesFolder, file);
         }});
    return outputs;
}

struct Kind {
    const char* name;
    std::int16_t code;
};
constexpr std::array<Kind, 6> kKinds{{{"wordsearch", kWordSearch},
                                      {"crossword", kCrossword},
                                      {"scramble", kScramble},
                                      {"studyguide", kStudyGuide},
                                      {"fillin", kFillInQuiz},
                                      {"multiplechoice", kMultipleChoice}}};

// The options that belong to one kind of activity only.
std::vector<const QCommandLineOption*> KindOptions(const MakeOptions& o, std::int16_t kind) {
    switch (kind) {
    case kWordSearch:
        return {&o.grid, &o.bank, &o.easy};
    case kCrossword:
        return {&o.quality, &o.best};
    case kScramble:
        return {&o.clue};
    case kMultipleChoice:
        return {&o.direction};
    default:
        return {};
    }
}

// Reads the line into `choices`; "" or the refusal.
QString ReadChoices(const QCommandLineParser& line, const MakeOptions& o, MakeChoices& choices) {
    const QString kind = line.value(o.activity);
    const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                    [&](const Kind& k) { return kind == QLatin1String(k.name); });
    if (found == kKinds.end())
        return QStringLiteral("Give the activity with --activity wordsearch, crossword, scramble, "
                              "studyguide, fillin or multiplechoice.");
    choices.kind = found->code;
    const std::vector<const QCommandLineOption*> own = KindOptions(o, choices.kind);
    for (const QCommandLineOption* option :
         {&o.grid, &o.bank, &o.easy, &o.quality, &o.best, &o.clue, &o.direction})
        if (line.isSet(*option) && std::find(own.begin(), own.end(), option) == own.end())
            return QStringLiteral("--%1 does not go with --activity %2.")
                .arg(option->names().first(), kind);

    choices.wordsChosen = line.isSet(o.words);
    if (choices.wordsChosen && line.value(o.words) != QStringLiteral("all")) {
        for (const QString& part : line.value(o.words).split(QLatin1Char(','))) {
            bool number = false;
            const int position = part.trimmed().toInt(&number);
            if (!number || position < 1)
                return QStringLiteral("Give the words with --words all or their places in the "
                                      "list, as --words 1,4,9.");
            choices.words.push_back(position);
        }
    }
    if (line.isSet(o.best) && line.isSet(o.words))
        return QStringLiteral("--best chooses the words itself: leave out --words.");

    if (line.isSet(o.grid)) {
        static const QRegularExpression size(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
        const QRegularExpressionMatch m = size.match(line.value(o.grid));
        const int across = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int down = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (across < 10 || across > 30 || down < 10 || down > 30)
            return QStringLiteral("Give the grid as across by down, each 10 to 30, as --grid "
                                  "20x20.");
        choices.gridAcross = static_cast<std::int16_t>(across);
        choices.gridDown = static_cast<std::int16_t>(down);
    }
    const auto wordsOrMeanings = [&](const QCommandLineOption& option, bool& meanings) {
        const QString value = line.value(option);
        meanings = value == QStringLiteral("meanings");
        return value == QStringLiteral("words") || meanings;
    };
    bool meanings = false;
    if (line.isSet(o.bank)) {
        if (!wordsOrMeanings(o.bank, meanings))
            return QStringLiteral("Give the word bank as --bank words or --bank meanings.");
        choices.wordBankKind = meanings ? 2 : 1;
    }
    if (line.isSet(o.direction)) {
        if (!wordsOrMeanings(o.direction, meanings))
            return QStringLiteral("Give the choices as --direction words or --direction "
                                  "meanings.");
        choices.chooseMeanings = meanings;
    }
    choices.easy = line.isSet(o.easy);
    choices.clue = line.isSet(o.clue);
    if (line.isSet(o.quality)) {
        bool number = false;
        const int quality = line.value(o.quality).toInt(&number);
        if (!number || quality < 20 || quality > 200)
            return QStringLiteral("Give the quality as a number from 20 to 200.");
        choices.quality = static_cast<std::int16_t>(quality);
    }
    return {};
}

int RunMakeCommand(const QCommandLineParser& line, const MakeOptions& o,
                   const ListCommandPlace& place, QString& out, QString& err) {
    const auto refuse = [&err](const QString& why) {
        err += why + QLatin1Char('\n');
        return 1;
    };
    if (!line.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("Unexpected argument '%1'.").arg(line.positionalArguments().first()));
    if (!line.isSet(o.activity))
        return refuse(QStringLiteral("Give the activity with --activity wordsearch, crossword, "
                                     "scramble, studyguide, fillin or multiplechoice."));
    const std::vector<FileOutput> fileOutputs = FileOutputs(o);
    const bool saving = line.isSet(o.save);
    bool anyOutput = saving;
    for (const FileOutput& output : fileOutputs)
        anyOutput = anyOutput || line.isSet(*output.option);
    if (!anyOutput)
        return refuse(QStringLiteral("Give what to write: the folder with --save <folder>, the PDF "
                                     "with --pdf <file>, the interactive page with --play <file>, "
                                     "or a package for a learning platform with --scorm "
                                     "<file.zip>."));
    for (const QCommandLineOption* named : {&o.save})
        if (line.isSet(*named) && line.value(*named).isEmpty())
            return refuse(QStringLiteral("Give a name after --%1.").arg(named->names().first()));
    for (const FileOutput& output : fileOutputs)
        if (line.isSet(*output.option) && line.value(*output.option).isEmpty())
            return refuse(
                QStringLiteral("Give a name after --%1.").arg(output.option->names().first()));
    MakeChoices choices;
    if (const QString problem = ReadChoices(line, o, choices); !problem.isEmpty())
        return refuse(problem);
    o.scormPassMark = kDefaultPassMark;
    if (line.isSet(o.passMark)) {
        bool number = false;
        const int mark = line.value(o.passMark).toInt(&number);
        if (!line.isSet(o.scorm))
            return refuse(QStringLiteral("--pass-mark goes with --scorm."));
        if (!number || mark < 1 || mark > 100)
            return refuse(QStringLiteral("Give the pass mark as a whole number from 1 to 100."));
        o.scormPassMark = mark;
    }

    std::uint64_t seed = 0;
    if (line.isSet(o.seed)) {
        bool number = false;
        seed = line.value(o.seed).toULongLong(&number);
        if (!number)
            return refuse(QStringLiteral("Give the seed as a whole number from 0 to %1.")
                              .arg(std::numeric_limits<std::uint64_t>::max()));
    }

    std::string name;
    if (!UnstorableProblem(line.value(o.make), name, TextUse::Name).isEmpty())
        return refuse(QStringLiteral("No list is named \"%1\".").arg(line.value(o.make)));
    const auto list = ListStore(place.listFile).LoadList(name);
    if (!list)
        return refuse(FromCp1252(list.message()));

    OwnFolders own;
    if (place.ownFolders.size() == 3) {
        own.appFolder = place.ownFolders[0];
        own.imagesFolder = place.ownFolders[1];
        own.tempFolder = place.ownFolders[2];
    }
    own.listFolder = place.listFile.parent_path();
    own.programFolder = place.programFolder;
    own.sharedDataFolder = place.sharedDataFolder;

    // Every target is checked as the screens check it, before any work.
    fs::path target;
    std::string folderName;
    if (saving) {
        target = fs::absolute(QStringToPath(line.value(o.save))).lexically_normal();
        if (target.filename().empty())
            target = target.parent_path();
        folderName = target.filename().string();
        if (const std::string problem = FolderNameProblem(folderName); !problem.empty())
            return refuse(FromCp1252(problem));
        if (const std::string problem = TargetFolderProblem(target, own); !problem.empty())
            return refuse(FromCp1252(problem));
        // Said before any work, so that no other output is left behind by a
        // save that would keep the folder's files.
        if (!ListOrdinaryFiles(target).empty())
            return refuse(
                QStringLiteral("The folder \"%1\" already holds files. Nothing was saved.")
                    .arg(PathToQString(target)));
    }
    std::vector<fs::path> ownForFiles = place.ownFolders;
    for (const fs::path& folder : {place.programFolder, place.sharedDataFolder})
        if (!folder.empty())
            ownForFiles.push_back(folder);
    std::vector<std::pair<const FileOutput*, fs::path>> files;
    for (const FileOutput& output : fileOutputs) {
        if (!line.isSet(*output.option))
            continue;
        const fs::path file =
            fs::absolute(QStringToPath(line.value(*output.option))).lexically_normal();
        if (const QString problem = ExportTargetProblem(file, ownForFiles, place.listFile);
            !problem.isEmpty())
            return refuse(problem);
        files.emplace_back(&output, file);
    }

    // The pages are written into a folder of this run's own: a copy on the
    // screens may be using the program's temp folder.
    QTemporaryDir pages;
    if (!pages.isValid())
        return refuse(QString::fromLatin1(kSaveFailed));
    const fs::path pagesFolder = QStringToPath(pages.path());
    auto state = std::make_unique<ActivityState>();
    state->ListFilePath = place.listFile.string();
    HandOverLists lists;
    auto random = line.isSet(o.seed) ? std::make_unique<Random>(seed) : std::make_unique<Random>();
    const MakeOutcome made =
        MakeActivity(name, *list, choices, *state, lists, *random, own.imagesFolder, pagesFolder);
    for (const std::string& notice : made.notices)
        err += FromCp1252(notice) + QLatin1Char('\n');
    if (!made.refusal.empty())
        return refuse(FromCp1252(made.refusal));

    for (const auto& [output, file] : files)
        if (const Status written = output->write(*state, lists, made.draws, pagesFolder, file);
            !written.ok())
            return refuse(FromCp1252(written.message()));
    if (!saving)
        return 0;

    SaveRequest request;
    request.tempFolder = pagesFolder;
    request.tempFiles = ListOrdinaryFiles(pagesFolder);
    request.saveDirectory = target.parent_path();
    request.folderName = folderName;
    request.own = own;
    // No one to ask: files already in the folder are kept, and nothing saved.
    const SaveReport report = SaveActivityFolder(
        request, [](const fs::path&, const std::vector<std::string>&) { return false; });
    switch (report.outcome) {
    case SaveOutcome::Saved:
        out = QString::fromLatin1(kSaveSucceeded) + QLatin1Char('\n');
        return 0;
    case SaveOutcome::CleanOutDeclined:
        return refuse(QStringLiteral("The folder \"%1\" already holds files. Nothing was saved.")
                          .arg(PathToQString(target)));
    case SaveOutcome::Refused:
    case SaveOutcome::Failed:
        break;
    }
    return refuse(FromCp1252(report.message.empty() ? std::string(kSaveFailed) : report.message));
}

} // namespace

CommandLineCommand MakeCommandLine(std::function<ListCommandPlace()> where) {
    auto o = std::make_shared<MakeOptions>();
    std::vector<QCommandLineOption> options{o->activity, o->words,     o->seed,    o->grid,
                                            o->bank,     o->easy,      o->quality, o->best,
                                            o->clue,     o->direction, o->save};
    for (const FileOutput& output : FileOutputs(*o))
        options.push_back(*output.option);
    options.push_back(o->passMark);
    return {o->make,
            [o, where](const QCommandLineParser& line, QString& out, QString& err) {
                return RunMakeCommand(line, *o, where(), out, err);
            },
            options};
}

} // namespace lq
