// --make as a teacher runs it: a copy of the program makes each activity from
// its list and saves the folder; the pages are those the same choices and
// seed give when made in the program itself.
#include "ProgramCopy.h"

#include "lists/ListStore.h"
#include "publish/SaveActivity.h"
#include "puzzles/Builders.h"
#include "wizard/MakeActivity.h"
#include "wizard/PickerRules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace lq::test;

// Words sharing letters, one word too long for a puzzle, and enough distinct
// meanings for a multiple-choice quiz.
const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "hippopotamusesandmore\r\nriver horse\r\n"
                           "elephant\r\ntrunk\r\n"
                           "ant\r\ntiny worker\r\n"
                           "Caf\xe9 Owl\r\nnight bird\r\n"
                           "<New List>\r\nLetters\r\n" +
                           [] {
                               // No two share a letter, and 26 of them do not
                               // fit the grid standing alone.
                               std::string words;
                               for (char c = 'a'; c <= 'z'; ++c)
                                   words += std::string(12, c) + "\r\nmeaning " + c + "\r\n";
                               return words;
                           }();

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

class ProgramWithPictures : public ProgramCopy {
  public:
    ProgramWithPictures() : ProgramCopy(kLists) {
        fs::create_directory(Folder() / "images");
        WriteBytes(Folder() / "images" / "pageback.jpg", "jpeg");
    }
};

struct Case {
    const char* activity;
    QStringList options;
    lq::MakeChoices choices;
    bool answerKey;
};

lq::MakeChoices Choices(std::int16_t kind) {
    lq::MakeChoices c;
    c.kind = kind;
    return c;
}

class MakeEveryKind : public ::testing::TestWithParam<Case> {};

TEST_P(MakeEveryKind, SavesTheFolderTheProgramWritesForTheSameSeed) {
    const Case& c = GetParam();
    ProgramWithPictures program;
    QTemporaryDir elsewhere;
    const fs::path target = fs::path(elsewhere.path().toStdString()) / "Animals page";
    const auto run = program.Start(QStringList{"--make", "Animals", "--activity", c.activity,
                                               "--seed", "2026", "--save", Path(target)} +
                                   c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(lq::kSaveSucceeded) + "\n");
    const bool puzzle = c.choices.kind == lq::kWordSearch || c.choices.kind == lq::kCrossword;
    EXPECT_EQ(run.err.find(lq::wiztext::kWordsRemoved) != std::string::npos, puzzle) << run.err;

    // The same making in the program itself.
    QTemporaryDir pages;
    const auto list = lq::ListStore(program.ListFile()).LoadList("Animals");
    ASSERT_TRUE(list.ok());
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    lq::Random random(2026);
    const lq::MakeOutcome made =
        lq::MakeActivity("Animals", *list, c.choices, *state, lists, random,
                         program.Folder() / "images", fs::path(pages.path().toStdString()));
    ASSERT_EQ(made.refusal, "");

    const auto saved = FolderBytes(target);
    const auto expected = FolderBytes(fs::path(pages.path().toStdString()));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : saved)
        names.push_back(name);
    std::vector<std::string> wanted{"pageback.jpg", "temp.htm"};
    if (c.answerKey)
        wanted.push_back("tempanswer.htm");
    EXPECT_EQ(names, wanted);
    EXPECT_EQ(saved, expected);
    EXPECT_NE(saved.at("temp.htm").find("Animals"), std::string::npos);
    // The giraffe's meaning: in the word bank, a clue, a question or a key.
    std::string pagesText;
    for (const auto& [name, bytes] : saved)
        pagesText += name.ends_with(".htm") ? bytes : std::string();
    EXPECT_NE(pagesText.find("long neck"), std::string::npos);
    // A copy on the screens keeps its temp folder to itself.
    EXPECT_FALSE(fs::exists(program.Folder() / "temp"));
}

lq::MakeChoices WordSearchChoices() {
    auto c = Choices(lq::kWordSearch);
    c.gridAcross = 12;
    c.gridDown = 14;
    c.wordBankKind = 2;
    c.easy = true;
    return c;
}
lq::MakeChoices CrosswordChoices() {
    auto c = Choices(lq::kCrossword);
    c.quality = 40;
    return c;
}
lq::MakeChoices ScrambleChoices() {
    auto c = Choices(lq::kScramble);
    c.clue = true;
    return c;
}
lq::MakeChoices FillInChoices() {
    auto c = Choices(lq::kFillInQuiz);
    c.words = {1, 3, 4, 8};
    c.wordsChosen = true;
    return c;
}
lq::MakeChoices MultipleChoiceChoices() {
    auto c = Choices(lq::kMultipleChoice);
    c.chooseMeanings = true;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeEveryKind,
    ::testing::Values(
        Case{"wordsearch",
             {"--grid", "12x14", "--bank", "meanings", "--easy"},
             WordSearchChoices(),
             true},
        Case{"crossword", {"--quality", "40"}, CrosswordChoices(), true},
        Case{"scramble", {"--clue"}, ScrambleChoices(), true},
        Case{"studyguide", {}, Choices(lq::kStudyGuide), false},
        Case{"fillin", {"--words", "1,3,4,8"}, FillInChoices(), true},
        Case{"multiplechoice", {"--direction", "meanings"}, MultipleChoiceChoices(), true}),
    [](const auto& info) { return std::string(info.param.activity); });

TEST(MakeCommand, TwoRunsWithTheSameSeedSaveTheSameFolder) {
    ProgramWithPictures program;
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    for (const char* activity : {"crossword", "multiplechoice"}) {
        std::map<std::string, std::string> first;
        for (const char* folder : {"one", "two"}) {
            const fs::path target = base / (std::string(activity) + folder);
            const auto run = program.Start({"--make", "Animals", "--activity", activity, "--seed",
                                            "7", "--save", Path(target)});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            if (first.empty())
                first = FolderBytes(target);
            else
                EXPECT_EQ(FolderBytes(target), first) << activity;
        }
    }
}

struct Refusal {
    const char* name;
    QStringList arguments; // "TARGET" stands for the folder to save into
    std::string message;
};

class MakeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MakeRefusal, EndsWithTheMessageAndWritesNothing) {
    const Refusal& r = GetParam();
    ProgramWithPictures program;
    QTemporaryDir elsewhere;
    fs::path target = fs::path(elsewhere.path().toStdString()) / "page";
    if (std::string(r.name) == "InsideThePicturesFolder")
        target = program.Folder() / "images" / "page";
    if (std::string(r.name) == "ALinkAsTarget") {
        fs::create_directory(fs::path(elsewhere.path().toStdString()) / "real");
        fs::create_directory_symlink(fs::path(elsewhere.path().toStdString()) / "real", target);
    }
    QStringList arguments = r.arguments;
    arguments.replaceInStrings("TARGET", Path(target));
    const auto before = FolderBytes(target);
    const auto run = program.Start(arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderBytes(target), before);
    if (std::string(r.name) != "ALinkAsTarget")
        EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(program.Folder() / "temp"));
    EXPECT_TRUE(FolderBytes(fs::path(elsewhere.path().toStdString()) / "real").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeRefusal,
    ::testing::Values(Refusal{"UnknownList",
                              {"--make", "Plants", "--activity", "studyguide", "--save", "TARGET"},
                              "The list \"Plants\" was not found in the list file."},
                      Refusal{"ACrosswordThatGivesUp",
                              {"--make", "Letters", "--activity", "crossword", "--words", "all",
                               "--quality", "20", "--save", "TARGET"},
                              lq::kCrosswordGaveUpCommandText},
                      Refusal{"InsideThePicturesFolder",
                              {"--make", "Animals", "--activity", "studyguide", "--save", "TARGET"},
                              "Choose another name or directory."},
                      Refusal{"ALinkAsTarget",
                              {"--make", "Animals", "--activity", "studyguide", "--save", "TARGET"},
                              "Choose another name or directory."},
                      Refusal{"AnOptionOfAnotherActivity",
                              {"--make", "Animals", "--activity", "wordsearch", "--clue", "--save",
                               "TARGET"},
                              "--clue does not go with --activity wordsearch."},
                      Refusal{"ABadGrid",
                              {"--make", "Animals", "--activity", "wordsearch", "--grid", "9x20",
                               "--save", "TARGET"},
                              "Give the grid as across by down"},
                      Refusal{"AWordNotOnTheList",
                              {"--make", "Animals", "--activity", "crossword", "--words", "1,5",
                               "--save", "TARGET"},
                              "Word 5 is not among the words"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

using namespace lq::test;

// A give-up ends the run before any output: no PDF, interactive page or
// package, not even a temporary file beside where it would have gone.
TEST(MakeCommand, ACrosswordThatGivesUpWritesNoOutputOfAnyKind) {
    ProgramWithPictures program;
    for (const auto& [option, name] :
         {std::pair{"--pdf", "puzzle.pdf"}, std::pair{"--play", "puzzle.htm"},
          std::pair{"--scorm", "puzzle.zip"}}) {
        SCOPED_TRACE(option);
        QTemporaryDir elsewhere;
        const fs::path folder(elsewhere.path().toStdString());
        const auto run = program.Start({"--make", "Letters", "--activity", "crossword", "--words",
                                        "all", "--quality", "20", option, Path(folder / name)});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(lq::kCrosswordGaveUpCommandText), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("slider"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(FolderBytes(folder).empty());
        EXPECT_FALSE(fs::exists(program.Folder() / "temp"));
    }
}

// --best-layout takes the best layout of a give-up as the box's second
// button does: the folder is saved, standard error names the words left out.
// Best-puzzle mode names what it left out too.
TEST(MakeCommand, ACrosswordThatLeavesWordsOutSaysWhich) {
    ProgramWithPictures program;
    struct Case {
        const char* name;
        QStringList arguments;
        const char* held; // "This crossword holds N of your M words."
    };
    const Case cases[] = {
        {"best layout",
         {"--make", "Letters", "--activity", "crossword", "--words", "all", "--quality", "20",
          "--best-layout", "--seed", "7"},
         "of your 26 words. Left out: "},
        {"best puzzle", {"--make", "Letters", "--activity", "crossword", "--seed", "7"},
         "of your 26 words. Left out: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        const fs::path folder = fs::path(elsewhere.path().toStdString()) / "puzzle";
        QStringList arguments = c.arguments;
        arguments << "--save" << Path(folder);
        const auto run = program.Start(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(FolderBytes(folder).empty());
        // One line: the count, then every word left out, in order.
        const auto at = run.err.find("This crossword holds ");
        ASSERT_NE(at, std::string::npos) << run.err;
        const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_NE(line.find(c.held), std::string::npos) << line;
        const int held = std::stoi(line.substr(std::string("This crossword holds ").size()));
        int named = 0;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            named += line.find(std::string(12, letter)) != std::string::npos;
        EXPECT_GE(held, 1);
        EXPECT_EQ(held + named, 26) << line;
        EXPECT_EQ(run.err.find(lq::kCrosswordGaveUpCommandText), std::string::npos);
    }
}

} // namespace
