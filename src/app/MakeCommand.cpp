// --make: the wizard's road without a window, from a list to a saved folder
// and to the other outputs made from the same run.
#include "app/CommandLine.h"
#include "base/TextFile.h"
#include "interactive/PlayPage.h"
#include "lists/import/ListImport.h"
#include "platform/Collation.h"
#include "platform/Platform.h"
#include "print/PrintActivity.h"
#include "publish/SaveActivity.h"
#include "puzzles/Builders.h"
#include "scorm/ScormPackage.h"
#include "text/Cp1252Text.h"
#include "text/FileNames.h"
#include "wizard/MakeActivity.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unistd.h>

namespace lq {
namespace {

namespace fs = std::filesystem;

// Turns a --make command line into an activity and the outputs asked for. MakeCommandLine hands
// out the options and a handler; the handler reads the line into one request, checks the targets,
// then makes the activity once and writes the outputs from that run. A refusal travels up as text,
// where an empty string means go on, and ends as a line in `err` and exit code 1. The options are
// told apart by their address in one shared MakeOptions object, so that object must outlive the
// tables and requests that point into it.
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
    QCommandLineOption bestLayout{
        QStringLiteral("best-layout"),
        QStringLiteral("With --make a crossword of chosen words: when the words do not all fit, "
                       "the best layout found instead of no crossword; standard error names "
                       "the words left out.")};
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
    QCommandLineOption withPlay{
        QStringLiteral("with-play"),
        QStringLiteral("With --save: the interactive page (play.htm) goes into the folder too, "
                       "as the Save screen's box saves it.")};
    QCommandLineOption withScorm{
        QStringLiteral("with-scorm"),
        QStringLiteral("With --save: a SCORM package named after the folder goes into it too, "
                       "as the Save screen's box saves it.")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("With --make: the PDF file to write the worksheet and "
                                          "its answer key into, ready to print. An existing file "
                                          "is replaced."),
                           QStringLiteral("file")};
    QCommandLineOption paper{QStringLiteral("paper"),
                             QStringLiteral("With --pdf: the paper, A4 or US Letter (default: "
                                            "the paper of the locale, from LC_PAPER, LC_ALL or "
                                            "LANG)."),
                             QStringLiteral("a4|letter")};
    QCommandLineOption cards{
        QStringLiteral("cards"),
        QStringLiteral("With --pdf and --activity studyguide: flash cards to cut out, eight a "
                       "sheet, the words on the front pages and the meanings behind them on "
                       "the back pages (print on both sides, long-edge binding).")};
    QCommandLineOption largePrint{
        QStringLiteral("large-print"),
        QStringLiteral("With --pdf: every text half as large again, and grid squares of at "
                       "least 10 mm where the grid still fits its page.")};
    QCommandLineOption scorm{
        QStringLiteral("scorm"),
        QStringLiteral("With --make: the zip to write the interactive page into as a SCORM 1.2 "
                       "package for a learning platform. An existing file is replaced."),
        QStringLiteral("file.zip")};
    QCommandLineOption passMark{
        QStringLiteral("pass-mark"),
        QStringLiteral("With --scorm or --with-scorm: the per cent of right answers that "
                       "passes, 1 to 100 (default: 80)."),
        QStringLiteral("n")};
    QCommandLineOption timer{
        QStringLiteral("timer"),
        QStringLiteral("With --play or --with-play: the interactive page shows a timer counting "
                       "up while the student plays, as the Save screen's box sets it.")};
    QCommandLineOption play{
        QStringLiteral("play"),
        QStringLiteral("With --make: the interactive page (UTF-8 HTML) to write, made from the "
                       "same run as the pages. An existing file is replaced."),
        QStringLiteral("file")};
};

// What the outputs to files are asked to be like.
struct OutputChoices {
    // Used for --scorm and --with-scorm alike; the default stands when --pass-mark is not given.
    int passMark = kDefaultPassMark;
    // Used for --play and for the play page that --with-play puts into the saved folder.
    PlayOptions play;
    PrintChoices print;
};

// An output written to one file, from the lists and draws of the run that
// wrote the pages (in `pagesFolder`, where the pages' pictures are too).
struct FileOutput {
    // Points into the MakeOptions given to FileOutputs. It tells whether the output was asked for,
    // gives its path, and supplies the name used in refusals.
    const QCommandLineOption* option;
    // `file` is where to write, which in RunMakeRequest is a file in the work folder and not the
    // target the user named. A writer must therefore not draw conclusions from its folder or its
    // exact name.
    std::function<Status(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const fs::path& pagesFolder,
                         const OutputChoices& choices, const fs::path& file)>
        write;
};

// Painting needs Qt's GUI side, and the command line is answered before any
// application object exists: the PDF gets one of its own, on no screen.
Status WritePdfWithoutWindow(const ActivityState& state, const HandOverLists& lists,
                             const PageDraws& draws, const fs::path& pagesFolder,
                             const OutputChoices& choices, const fs::path& file) {
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // and not temporaries. The array ends in a null pointer, as argv does in main.
    static int argc = 1;
    static char program[] = "lexiquill";
    static char* argv[] = {program, nullptr};
    std::unique_ptr<QGuiApplication> app;
    // Qt allows one application object at a time, so one that already exists is used as it is. One
    // made here is destroyed when the function returns, after the PDF has been written.
    if (!QCoreApplication::instance()) {
        // Must be set before the application object is made, because Qt picks its platform plugin
        // in that constructor. With "offscreen" no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::string missingFonts;
    const Status written =
        WriteActivityPdf(state, lists, draws, pagesFolder, file, choices.print, &missingFonts);
    // Missing fonts do not fail the output. The note goes straight to standard error because the
    // shared writer signature has no place for a message beside a successful Status.
    if (written.ok() && !missingFonts.empty())
        std::fprintf(stderr, "%s\n", missingFonts.c_str());
    return written;
}

// The table of outputs that go to one file. Reading the line, checking the targets, writing and
// registering the options all loop over it, so an output added here takes part in all four. Its
// order is also the order in which files are made and renamed into place. The entries point into
// `o`, which must outlive them.
std::vector<FileOutput> FileOutputs(const MakeOptions& o) {
    std::vector<FileOutput> outputs;
    outputs.push_back({&o.pdf, WritePdfWithoutWindow});
    outputs.push_back({&o.scorm, [](const ActivityState& state, const HandOverLists& lists,
                                    const PageDraws& draws, const fs::path& pagesFolder,
                                    const OutputChoices& choices, const fs::path& file) {
                           // Of the output choices only the pass mark matters to the package; the
                           // timer belongs to the play page, which is why --timer is refused
                           // without --play or --with-play.
                           return WriteScormPackage(state, lists, draws, pagesFolder,
                                                    choices.passMark, file);
                       }});
    outputs.push_back(
        {&o.play, [](const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const fs::path& pagesFolder, const OutputChoices& choices,
                     const fs::path& file) {
             return WritePlayPage(state, lists, draws, pagesFolder, file, choices.play);
         }});
    return outputs;
}

// The refusals said in more than one place.
QString GiveTheActivity() {
    // The names are written out again here and in the help of --activity; a kind added to kKinds
    // must be added in both places too.
    return QStringLiteral("Give the activity with --activity wordsearch, crossword, scramble, "
                          "studyguide, fillin or multiplechoice.");
}
// RunMakeRequest recognises this refusal by its last sentence, "Nothing was saved.", so a change
// to that wording has to be made there as well.
QString FolderHoldsFiles(const fs::path& folder) {
    return QStringLiteral("The folder \"%1\" already holds files. Nothing was saved.")
        .arg(PathToQString(folder));
}
// A crossword that holds fewer words than it was given says which are left out.
QString LeftOutLine(const ActivityState& state) {
    // Gives an empty text for other kinds and for a crossword that holds all its words, so the
    // caller can add the result without asking. The text brings its own line end.
    if (state.ActivityKind != kCrossword)
        return {};
    std::vector<std::string> out = LeftOutWords(state);
    const int given = state.MarkedCount;
    if (out.empty())
        return {};
    SortForDisplay(out);
    QStringList names;
    for (const std::string& word : out)
        names << FromCp1252(word);
    // With 12 words marked and 2 left out this says that the crossword holds 10 of your 12 words.
    // The names are filled in last, so a percent sign and digit inside a word are not taken for a
    // place to fill.
    return QStringLiteral("This crossword holds %1 of your %2 words. Left out: %3.\n")
        .arg(given - static_cast<int>(out.size()))
        .arg(given)
        .arg(names.join(QStringLiteral(", ")));
}
QString NothingWritten(const QString& why) {
    return why + QStringLiteral("\nNothing was written.");
}

struct Kind {
    const char* name;
    std::int16_t code;
};
// The names are compared exactly, capitals included: "crossword" is found, "Crossword" is refused.
constexpr std::array<Kind, 6> kKinds{{{"wordsearch", kWordSearch},
                                      {"crossword", kCrossword},
                                      {"scramble", kScramble},
                                      {"studyguide", kStudyGuide},
                                      {"fillin", kFillInQuiz},
                                      {"multiplechoice", kMultipleChoice}}};

// The options that belong to one kind of activity only.
std::vector<const QCommandLineOption*> KindOptions(const MakeOptions& o, std::int16_t kind) {
    // Study guides and fill-in quizzes have no options of their own here. --cards, though it goes
    // only with study guides, is checked in ReadMakeRequest because it also depends on --pdf.
    switch (kind) {
    case kWordSearch:
        return {&o.grid, &o.bank, &o.easy};
    case kCrossword:
        return {&o.quality, &o.best, &o.bestLayout};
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
    // On a refusal `choices` may be partly filled, so the caller must stop and not use it.
    const QString kind = line.value(o.activity);
    const auto found = std::find_if(kKinds.begin(), kKinds.end(),
                                    [&](const Kind& k) { return kind == QLatin1String(k.name); });
    if (found == kKinds.end())
        return GiveTheActivity();
    choices.kind = found->code;
    const std::vector<const QCommandLineOption*> own = KindOptions(o, choices.kind);
    // This list must name every option that KindOptions can return; one left out would be accepted
    // with any activity. The search compares addresses, not names. With --activity scramble and
    // --grid 20x20, the scramble's own list holds only --clue, so --grid is refused.
    for (const QCommandLineOption* option :
         {&o.grid, &o.bank, &o.easy, &o.quality, &o.best, &o.bestLayout, &o.clue, &o.direction})
        if (line.isSet(*option) && std::find(own.begin(), own.end(), option) == own.end())
            return QStringLiteral("--%1 does not go with --activity %2.")
                .arg(option->names().first(), kind);

    // True for "--words all" as well, with `words` left empty. That keeps it apart from a line
    // without --words, where the list is empty too but this is false.
    choices.wordsChosen = line.isSet(o.words);
    if (choices.wordsChosen && line.value(o.words) != QStringLiteral("all")) {
        // Places count from 1 and may have spaces around them, so "1, 4,9" is read as 1, 4 and 9.
        // An empty part, as in "1,,9", is not a number and refuses the line. Whether a place lies
        // past the end of the list cannot be told here, as the list is loaded later.
        for (const QString& part : line.value(o.words).split(QLatin1Char(','))) {
            bool number = false;
            const int position = part.trimmed().toInt(&number);
            if (!number || position < 1)
                return QStringLiteral("Give the words with --words all or their places in the "
                                      "list, as --words 1,4,9.");
            choices.words.push_back(position);
        }
    }
    // Even "--words all" clashes with --best. Nothing is stored for --best itself: a line without
    // --words already leaves wordsChosen false, which asks for the same thing.
    if (line.isSet(o.best) && line.isSet(o.words))
        return QStringLiteral("--best chooses the words itself: leave out --words.");
    choices.bestLayout = line.isSet(o.bestLayout);

    if (line.isSet(o.grid)) {
        // At most two digits a side, so the conversion to int cannot overflow. A text that does
        // not match, such as "20X20", leaves both sizes at 0 and falls to the same range check
        // that refuses "9x20".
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
    // Returns whether the value is one of the two words allowed and sets `meanings` on each call,
    // so the variable below can serve both options without being reset.
    const auto wordsOrMeanings = [&](const QCommandLineOption& option, bool& meanings) {
        const QString value = line.value(option);
        meanings = value == QStringLiteral("meanings");
        return value == QStringLiteral("words") || meanings;
    };
    bool meanings = false;
    // Without --bank the default in MakeChoices stays. Stored as a number: 1 for words, 2 for
    // meanings.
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
    // Can be true only for a word search, as the check of foreign options above has already
    // refused --easy elsewhere; the same holds for --clue and the scramble.
    choices.easy = line.isSet(o.easy);
    choices.clue = line.isSet(o.clue);
    if (line.isSet(o.quality)) {
        bool number = false;
        const int quality = line.value(o.quality).toInt(&number);
        // The range is checked while the value is still an int, so the narrowing to 16 bits
        // afterwards loses nothing.
        if (!number || quality < 20 || quality > 200)
            return QStringLiteral("Give the quality as a number from 20 to 200.");
        choices.quality = static_cast<std::int16_t>(quality);
    }
    return {};
}

// One file the run writes, and the option that names it.
struct FileTarget {
    // Points into the vector that RunMakeCommand holds, which must neither grow nor go away while
    // the request is in use.
    const FileOutput* output;
    fs::path file; // absolute
};

// What the line asks for, read whole before anything is checked or made.
struct MakeRequest {
    std::string listName; // Windows-1252
    MakeChoices choices;
    // Empty means a random start. It is optional because 0 is a seed like any other and could not
    // stand for "not given".
    std::optional<std::uint64_t> seed;
    OutputChoices outputs;
    // `folder` and `folderName` are filled only when this is true.
    bool saving = false;
    fs::path folder; // --save, absolute
    // The last part of `folder`. The package made for --with-scorm takes its name from it.
    std::string folderName;
    bool withPlay = false;
    bool withScorm = false;
    // Only the outputs asked for, in the order of FileOutputs.
    std::vector<FileTarget> files;
};

// Reads the line into `request`; "" or the refusal.
QString ReadMakeRequest(const QCommandLineParser& line, const MakeOptions& o,
                        const std::vector<FileOutput>& fileOutputs, MakeRequest& request) {
    if (!line.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.").arg(line.positionalArguments().first());
    if (!line.isSet(o.activity))
        return GiveTheActivity();
    request.saving = line.isSet(o.save);
    // --with-play and --with-scorm do not count as outputs here, since they only add to a folder
    // that --save writes.
    bool anyOutput = request.saving;
    for (const FileOutput& output : fileOutputs)
        anyOutput = anyOutput || line.isSet(*output.option);
    if (!anyOutput)
        return QStringLiteral("Give what to write: the folder with --save <folder>, the PDF "
                              "with --pdf <file>, the interactive page with --play <file>, "
                              "or a package for a learning platform with --scorm <file.zip>.");
    // An empty value, as in "--pdf=", counts as set for the parser. It has to be stopped here,
    // before paths are made from the values further down.
    std::vector<const QCommandLineOption*> named{&o.save};
    for (const FileOutput& output : fileOutputs)
        named.push_back(output.option);
    for (const QCommandLineOption* option : named)
        if (line.isSet(*option) && line.value(*option).isEmpty())
            return QStringLiteral("Give a name after --%1.").arg(option->names().first());
    for (const QCommandLineOption* boxed : {&o.withPlay, &o.withScorm})
        if (line.isSet(*boxed) && !request.saving)
            return QStringLiteral("--%1 goes with --save.").arg(boxed->names().first());
    request.withPlay = line.isSet(o.withPlay);
    request.withScorm = line.isSet(o.withScorm);
    // Relies on the loop above: once --with-play has got this far, --save is known to be there.
    if (line.isSet(o.timer) && !line.isSet(o.play) && !request.withPlay)
        return QStringLiteral("--timer goes with --play or --with-play.");
    request.outputs.play.timer = line.isSet(o.timer);
    if (const QString problem = ReadChoices(line, o, request.choices); !problem.isEmpty())
        return problem;
    if (line.isSet(o.passMark)) {
        if (!line.isSet(o.scorm) && !request.withScorm)
            return QStringLiteral("--pass-mark goes with --scorm or --with-scorm.");
        bool number = false;
        // A reference, so the number goes straight into the request. A value that cannot be read
        // leaves 0 there, but the refusal that follows ends the run before anything uses it.
        int& mark = request.outputs.passMark;
        mark = line.value(o.passMark).toInt(&number);
        if (!number || mark < 1 || mark > 100)
            return QStringLiteral("Give the pass mark as a whole number from 1 to 100.");
    }
    for (const QCommandLineOption* printing : {&o.paper, &o.cards, &o.largePrint})
        if (line.isSet(*printing) && !line.isSet(o.pdf))
            return QStringLiteral("--%1 goes with --pdf.").arg(printing->names().first());
    if (line.isSet(o.paper)) {
        // Capitals do not matter here, so "A4" and "Letter" are taken too, unlike the values of
        // --activity, --bank and --direction.
        const QString paper = line.value(o.paper).toLower();
        if (paper != QStringLiteral("a4") && paper != QStringLiteral("letter"))
            return QStringLiteral("Give the paper as --paper a4 or --paper letter.");
        request.outputs.print.paper =
            QPageSize(paper == QStringLiteral("a4") ? QPageSize::A4 : QPageSize::Letter);
    }
    // Needs the kind of activity, so this check must come after ReadChoices has filled it in.
    if (line.isSet(o.cards) && request.choices.kind != kStudyGuide)
        return QStringLiteral("--cards goes with --activity studyguide.");
    request.outputs.print.cards = line.isSet(o.cards);
    request.outputs.print.largePrint = line.isSet(o.largePrint);
    if (line.isSet(o.seed)) {
        bool number = false;
        // A failed conversion also gives 0, which is a valid seed; only `number` tells the two
        // apart.
        request.seed = line.value(o.seed).toULongLong(&number);
        if (!number)
            return QStringLiteral("Give the seed as a whole number from 0 to %1.")
                .arg(std::numeric_limits<std::uint64_t>::max());
    }
    // Also fills `listName` with the name in the encoding the lists use. A name that cannot be
    // stored in a list file cannot belong to any list, so it gets the answer for an unknown one.
    if (!UnstorableProblem(line.value(o.make), request.listName, TextUse::Name).isEmpty())
        return QStringLiteral("No list is named \"%1\".").arg(line.value(o.make));

    if (request.saving) {
        // Run in /work, "--save a/../b/" becomes "/work/b/". The slash at the end leaves the file
        // name empty, so the parent path, "/work/b", is taken and the folder name is "b".
        request.folder = fs::absolute(QStringToPath(line.value(o.save))).lexically_normal();
        if (request.folder.filename().empty())
            request.folder = request.folder.parent_path();
        request.folderName = request.folder.filename().string();
    }
    for (const FileOutput& output : fileOutputs)
        if (line.isSet(*output.option))
            request.files.push_back(
                {&output,
                 fs::absolute(QStringToPath(line.value(*output.option))).lexically_normal()});
    return {};
}

// Follows links in the part of the path that exists and keeps the rest, so a target that is yet to
// be made can be compared too. When the system reports an error the path comes back unchanged, and
// the comparison is then one of spelling only.
fs::path CanonicalPath(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

// Every target, checked as the screens check it, before any work: a run
// that is refused has written nothing.
QString CheckTargets(const MakeRequest& request, const ListCommandPlace& place,
                     const OwnFolders& own) {
    // Compares each pair once. Two outputs with one target would otherwise be staged apart, and
    // the later rename would replace the earlier file.
    for (std::size_t i = 0; i < request.files.size(); ++i)
        for (std::size_t j = i + 1; j < request.files.size(); ++j)
            if (CanonicalPath(request.files[i].file) == CanonicalPath(request.files[j].file))
                return QStringLiteral("--%1 and --%2 name the same file, \"%3\". Give each its "
                                      "own file.")
                    .arg(request.files[i].output->option->names().first(),
                         request.files[j].output->option->names().first(),
                         PathToQString(request.files[i].file));
    if (request.saving) {
        if (const std::string problem = FolderNameProblem(request.folderName); !problem.empty())
            return FromCp1252(problem);
        if (const std::string problem = TargetFolderProblem(request.folder, own); !problem.empty())
            return FromCp1252(problem);
        // The folder the new one goes into: a save that cannot make it says
        // why here, not only that it failed.
        const fs::path parent = request.folder.parent_path();
        std::error_code ec;
        // The parent is asked about only when the folder is not there yet. This form of exists
        // does not throw; a failure counts as not existing, so the parent is then tested.
        if (!fs::exists(request.folder, ec) && ::access(parent.c_str(), W_OK | X_OK) != 0)
            return QStringLiteral("The folder \"%1\" could not be written: %2.")
                .arg(PathToQString(request.folder), QString::fromLocal8Bit(std::strerror(errno)));
        // Said before any work, so that no other output is left behind by a
        // save that would keep the folder's files.
        if (!ListOrdinaryFiles(request.folder).empty())
            return FolderHoldsFiles(request.folder);
        const fs::path folder = CanonicalPath(request.folder);
        for (const FileTarget& target : request.files) {
            // For the folder /w/out, the file /w/out/x.pdf gives "x.pdf" and is refused, while
            // /w/output.pdf gives "../output.pdf" and passes, which a comparison of leading
            // letters would get wrong. The files are staged before the folder is saved, so one
            // inside it would need a folder not yet made or would add a file to it.
            const fs::path rel = CanonicalPath(target.file).lexically_relative(folder);
            if (!rel.empty() && *rel.begin() != "..")
                return QStringLiteral("--%1 names a file in the folder --save writes, \"%2\". "
                                      "Choose a file outside it, or save the interactive page "
                                      "or the package with the folder by --with-play or "
                                      "--with-scorm.")
                    .arg(target.output->option->names().first(), PathToQString(request.folder));
        }
    }
    // The single files are kept out of the program folder and the shared data as well. An empty
    // path stands for no folder and is left out of the list.
    std::vector<fs::path> ownForFiles = place.ownFolders;
    for (const fs::path& folder : {place.programFolder, place.sharedDataFolder})
        if (!folder.empty())
            ownForFiles.push_back(folder);
    for (const FileTarget& target : request.files)
        if (const QString problem = ExportTargetProblem(target.file, ownForFiles, place.listFile);
            !problem.isEmpty())
            return problem;
    return {};
}

// Saves the folder as the Save screen does, its boxes included: play.htm is
// written into the pages' folder and saved with the pages, the package is
// made apart under the folder's name and saved beside them.
QString SaveFolder(const MakeRequest& request, const OwnFolders& own, const ActivityState& state,
                   const HandOverLists& lists, const PageDraws& draws, const fs::path& pagesFolder,
                   const fs::path& workFolder) {
    SaveRequest save;
    save.tempFolder = pagesFolder;
    save.saveDirectory = request.folder.parent_path();
    save.folderName = request.folderName;
    save.own = own;
    if (request.withScorm) {
        // Made in the work folder and not among the pages, so the listing of pagesFolder below
        // does not pick it up; it is handed over through extraFiles instead.
        const fs::path package =
            workFolder / QStringToPath(FileNameWithin(PathToQString(fs::path(request.folderName)),
                                                      QStringLiteral(".zip")));
        if (const Status made = WriteScormPackage(state, lists, draws, pagesFolder,
                                                  request.outputs.passMark, package);
            !made.ok())
            return QString::fromStdString(made.message());
        save.extraFiles.push_back(package);
    }
    if (request.withPlay)
        if (const Status written =
                WritePlayPage(state, lists, draws, pagesFolder, pagesFolder / kPlayPageName,
                              request.outputs.play);
            !written.ok())
            return QString::fromStdString(written.message());
    // Must come after the play page is written, because only the files listed here are handed to
    // the save as the pages' files.
    save.tempFiles = ListOrdinaryFiles(pagesFolder);
    // No one to ask: files already in the folder are kept, and nothing saved.
    const SaveReport report = SaveActivityFolder(
        save, [](const fs::path&, const std::vector<std::string>&) { return false; });
    switch (report.outcome) {
    case SaveOutcome::Saved:
        return {};
    case SaveOutcome::CleanOutDeclined:
        return FolderHoldsFiles(request.folder);
    case SaveOutcome::Refused:
    case SaveOutcome::Failed:
        break;
    }
    // Messages of the save report are Windows-1252, while those of a Status are read as UTF-8
    // above; mixing the two conversions would spoil accented letters. A report without a message
    // gets the general text.
    return FromCp1252(report.message.empty() ? std::string(kSaveFailed) : report.message);
}

// Makes the activity and writes every output: each file beside its target
// under a temporary name, then the folder, then the files renamed into
// place. A failure on the way removes the temporary files.
int RunMakeRequest(const MakeRequest& request, const ListCommandPlace& place, const OwnFolders& own,
                   QString& out, QString& err) {
    // Adds to `err` and does not replace it, so notices given earlier in the run stay in front of
    // the refusal.
    const auto refuse = [&err](const QString& why) {
        err += why + QLatin1Char('\n');
        return 1;
    };
    const auto list = ListStore(place.listFile).LoadList(request.listName);
    if (!list)
        return refuse(FromCp1252(list.message()));

    // The pages are written into a folder of this run's own: a copy on the
    // screens may be using the program's temp folder. The other outputs are
    // made in another, then staged beside their targets.
    QTemporaryDir pages;
    // Both folders are removed with their contents when these objects go out of scope, on every
    // return below. The paths taken from them are therefore good only inside this function.
    QTemporaryDir work;
    if (!pages.isValid() || !work.isValid())
        return refuse(QString::fromLatin1(kSaveFailed));
    const fs::path pagesFolder = QStringToPath(pages.path());
    const fs::path workFolder = QStringToPath(work.path());
    auto state = std::make_unique<ActivityState>();
    state->ListFilePath = place.listFile.string();
    HandOverLists lists;
    // Asks whether a seed was given, not whether it is other than 0, so "--seed 0" repeats like
    // any other seed.
    auto random =
        request.seed ? std::make_unique<Random>(*request.seed) : std::make_unique<Random>();
    // Fills `state` and `lists` and returns the draws. All outputs below are made from these
    // three, so the PDF, the pages and the package show the same puzzle.
    const MakeOutcome made = MakeActivity(request.listName, *list, request.choices, *state, lists,
                                          *random, own.imagesFolder, pagesFolder);
    // Told before the refusal is looked at, so the notices are shown for a run that fails as well.
    for (const std::string& notice : made.notices)
        err += FromCp1252(notice) + QLatin1Char('\n');
    if (!made.refusal.empty())
        return refuse(made.crosswordGaveUp ? QString::fromLatin1(kCrosswordGaveUpCommandText)
                                           : FromCp1252(made.refusal));
    // Goes to `err` although the run goes on: the crossword is made, and the exit code can still
    // be 0.
    err += LeftOutLine(*state);

    std::vector<StagedFile> staged;
    for (std::size_t i = 0; i < request.files.size(); ++i) {
        const FileTarget& target = request.files[i];
        // The number in front keeps outputs of the same name apart: a/out for --pdf and b/out for
        // --scorm become "0-out" and "1-out".
        const fs::path madeFile =
            workFolder / (std::to_string(i) + "-" + target.file.filename().string());
        if (const Status written = target.output->write(*state, lists, made.draws, pagesFolder,
                                                        request.outputs, madeFile);
            !written.ok())
            return refuse(NothingWritten(QString::fromStdString(written.message())));
        // The finished file is read back whole and staged from memory, so a writer that fails
        // halfway has touched only the work folder.
        Result<std::string> bytes = ReadFileBytes(madeFile);
        if (!bytes)
            return refuse(NothingWritten(QString::fromStdString(bytes.message())));
        Result<StagedFile> file = StagedFile::Write(target.file, *bytes);
        if (!file)
            return refuse(NothingWritten(QString::fromStdString(file.message())));
        staged.push_back(std::move(*file));
    }
    // Comes after all the files are staged and before any is renamed, so a failed save leaves the
    // targets as they were. The refusal that already ends in "Nothing was saved." is passed on as
    // it is; others get the line that nothing was written.
    if (request.saving)
        if (const QString failed =
                SaveFolder(request, own, *state, lists, made.draws, pagesFolder, workFolder);
            !failed.isEmpty())
            return refuse(failed.endsWith(QStringLiteral("Nothing was saved."))
                              ? failed
                              : NothingWritten(failed));
    // The folder is already saved here, and earlier files of the loop may be in place. That is why
    // a failure is told without the words "Nothing was written."
    for (StagedFile& file : staged)
        if (const Status moved = file.Commit(); !moved.ok())
            return refuse(QString::fromStdString(moved.message()));
    // Only a saved folder is confirmed in `out`; a run that writes single files succeeds without a
    // word there.
    if (request.saving)
        out = QString::fromLatin1(kSaveSucceeded) + QLatin1Char('\n');
    return 0;
}

int RunMakeCommand(const QCommandLineParser& line, const MakeOptions& o,
                   const ListCommandPlace& place, QString& out, QString& err) {
    // Kept in this function because the targets in `request` point to its elements until
    // RunMakeRequest returns.
    const std::vector<FileOutput> fileOutputs = FileOutputs(o);
    MakeRequest request;
    if (const QString refused = ReadMakeRequest(line, o, fileOutputs, request);
        !refused.isEmpty()) {
        err += refused + QLatin1Char('\n');
        return 1;
    }
    OwnFolders own;
    // The places are fixed: application folder, images, temporary folder. With any other number of
    // entries these three stay empty.
    if (place.ownFolders.size() == 3) {
        own.appFolder = place.ownFolders[0];
        own.imagesFolder = place.ownFolders[1];
        own.tempFolder = place.ownFolders[2];
    }
    own.listFolder = place.listFile.parent_path();
    own.programFolder = place.programFolder;
    own.sharedDataFolder = place.sharedDataFolder;
    if (const QString refused = CheckTargets(request, place, own); !refused.isEmpty()) {
        err += refused + QLatin1Char('\n');
        return 1;
    }
    return RunMakeRequest(request, place, own, out, err);
}

} // namespace

CommandLineCommand MakeCommandLine(std::function<ListCommandPlace()> where) {
    // Shared with the handler below, which may be called long after this function has returned and
    // still needs the options at the same addresses.
    auto o = std::make_shared<MakeOptions>();
    std::vector<QCommandLineOption> options{
        o->activity, o->words,     o->seed, o->grid,      o->bank, o->easy,     o->quality,
        o->best,     o->bestLayout, o->clue, o->direction, o->save, o->withPlay, o->withScorm,
        o->timer};
    // The table made here is only a source of options to copy. The handler builds its own from the
    // same `o`, and the parser finds options by name, so the copies serve.
    for (const FileOutput& output : FileOutputs(*o))
        options.push_back(*output.option);
    options.push_back(o->passMark);
    options.push_back(o->paper);
    options.push_back(o->cards);
    options.push_back(o->largePrint);
    // The handler calls `where` only when the command is run, so the folders are not looked up
    // just to list the options.
    return {o->make,
            [o, where](const QCommandLineParser& line, QString& out, QString& err) {
                return RunMakeCommand(line, *o, where(), out, err);
            },
            options};
}

} // namespace lq
