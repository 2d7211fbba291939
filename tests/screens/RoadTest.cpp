// The whole road of each activity through the real windows: title screen,
// wizard, generation, results screen, previews and the save into a folder.
#include "PagesScreenSupport.h"

#include "base/TextFile.h"
#include "publish/SaveActivity.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <fstream>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

const QString kSaved = "The folder was successfully saved!";
const QString kEmailNote =
    "Note that the <EMAIL> button in the preview will not actually send an email. The page "
    "needs to be on the web server before the email function is active.";
const QString kGiveDefinition =
    "Do you want to provide the defintion as a clue for each scrambled word?";

// One row drives one run of the test. The kind picks the title-screen button and the wizard
// branch, while the other fields say what the run must leave behind.
struct Road {
    const char* name;
    std::int16_t kind;
    bool email;
    // Compared as a whole with ListOrdinaryFiles, so the order counts: each row lists its names
    // alphabetically.
    std::vector<std::string> savedFiles;
    QStringList messages; // every message met on the way, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Road.
// Without it a failing row is printed as raw bytes.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// The rows copy the message strings above, which works because objects in one source file are
// initialised from top to bottom. Moving those strings below the table would copy them before they
// are constructed.
const Road kRoads[] = {
    {"WordSearch", kWordSearch, false, {"pageback.jpg", "temp.htm", "tempanswer.htm"}, {kSaved}},
    {"Crossword", kCrossword, false, {"pageback.jpg", "temp.htm", "tempanswer.htm"}, {kSaved}},
    {"Scramble",
     kScramble,
     false,
     {"pageback.jpg", "temp.htm", "tempanswer.htm"},
     {kGiveDefinition, kSaved}},
    {"StudyGuide",
     kStudyGuide,
     false,
     {"pageback.jpg", "temp.htm"},
     {"No answer key is generated for a study guide.", kSaved}},
    {"FillInPrinted", kFillInQuiz, false, {"pageback.jpg", "temp.htm", "tempanswer.htm"}, {kSaved}},
    {"MultipleChoiceEmailed",
     kMultipleChoice,
     true,
     {"pageback.jpg", "quizdone.htm", "temp.htm", "tempanswer.htm"},
     {kEmailNote, kSaved}},
};

class RoadTest : public ScreenFixture, public ::testing::WithParamInterface<Road> {
  protected:
    void SetUp() override {
        // The base must run first: it creates the application folder that the lines below write
        // into.
        ScreenFixture::SetUp();
        // One short list, so every activity can use all of its words.
        const char* pairs[][2] = {
            {"cat", "a pet that purrs"},      {"dog", "a pet that barks"},
            {"cow", "it gives milk"},         {"hen", "it lays eggs"},
            {"horse", "you can ride it"},     {"sheep", "it gives wool"},
            {"goat", "it climbs rocks"},      {"duck", "it swims and quacks"},
            {"mouse", "a small grey animal"}, {"owl", "a bird of the night"},
        };
        // The file holds the list name, then a line for each word followed by a line for its
        // meaning, all ended by CR LF: "Farm", "cat", "a pet that purrs", "dog" and so on, 21
        // lines in total.
        std::string file = "Farm\r\n";
        for (const auto& p : pairs)
            file += std::string(p[0]) + "\r\n" + p[1] + "\r\n";
        // Truncation replaces any list file copied with the resources, which is why the test can
        // expect exactly one list. Binary mode keeps the line ends as written, and the temporary
        // stream closes at the end of the statement, so the file is complete before a screen reads
        // it.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << file;
        if (!fs::exists(appFolder() / "images" / "pageback.jpg"))
            std::ofstream(appFolder() / "images" / "pageback.jpg", std::ios::binary) << "jpeg";
        // A sibling of the application folder inside the fixture's temporary directory, so saved
        // files stay apart from the program's own and go away with that directory.
        saveDirectory = appFolder().parent_path() / "web";
        fs::create_directories(saveDirectory);
    }

    void TearDown() override {
        // Has to come before the base teardown, which closes every window, replaces the scripted
        // desktop and clears the pointer behind desktop().
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }

    fs::path saveDirectory;
};

TEST_P(RoadTest, FromTheTitleScreenToASavedFolder) {
    const Road& road = GetParam();
    OpenTitle();
    ASSERT_TRUE(Reach("Title"));
    // The button name ends in the numeric kind, so a row with kind 3 would click "Command1_3".
    Click("Title", ("Command1_" + std::to_string(road.kind)).c_str());

    ASSERT_TRUE(Reach("ChooseList"));
    auto* lists = Control<QListWidget>("ChooseList", "TheLists");
    ASSERT_EQ(lists->count(), 1);
    lists->setCurrentRow(0);
    Click("ChooseList", "Command1");

    // Only the crossword passes two option screens before the word picker.
    if (road.kind == kCrossword) {
        ASSERT_TRUE(Reach("CrossOption1"));
        Click("CrossOption1", "Command1");
        ASSERT_TRUE(Reach("CrossOption2"));
        Click("CrossOption2", "Command1"); // let me choose the words
    }
    ASSERT_TRUE(Reach("PickWords"));
    auto* words = Control<QListWidget>("PickWords", "TheWords");
    ASSERT_EQ(words->count(), 10);
    for (int i = 0; i < words->count(); ++i)
        words->item(i)->setSelected(true);
    // The answer is queued before the click because the scripted desktop fails the test on a
    // question it has no answer for.
    if (road.kind == kScramble)
        desktop().answers.push_back(Answer::Yes);
    Click("PickWords", "Command2");

    switch (road.kind) {
    case kWordSearch:
        ASSERT_TRUE(Reach("QuizOptions"));
        Click("QuizOptions", "Command1");
        ASSERT_TRUE(Reach("PuzzleSize"));
        Click("PuzzleSize", "Command1");
        break;
    case kMultipleChoice:
        ASSERT_TRUE(Reach("GetQuizType"));
        Click("GetQuizType", "Command1");
        // Multiple choice has one screen more than the fill-in quiz, then shares its email screen.
        [[fallthrough]];
    case kFillInQuiz:
        ASSERT_TRUE(Reach("GetEmailOptions"));
        if (road.email) {
            // Choosing email adds a confirmation screen; without it the same button leads straight
            // on to generation.
            Control<QRadioButton>("GetEmailOptions", "Option2")->setChecked(true);
            Control<QLineEdit>("GetEmailOptions", "Text1")->setText("teacher@school.example");
            Click("GetEmailOptions", "Command1");
            ASSERT_TRUE(Reach("GetConfirmMessage"));
            Click("GetConfirmMessage", "Command1");
        } else {
            Click("GetEmailOptions", "Command1");
        }
        break;
    default:
        break;
    }

    // Reach allows 30 seconds here by default, which covers generation. The wait after it gives
    // the wizard background and the progress windows up to 5 seconds more to disappear.
    ASSERT_TRUE(Reach("FormatForm"));
    EXPECT_TRUE(WaitFor([] {
        return !FindScreen("WizBack") && !FindScreen("PleaseWait2") && !FindScreen("CrossPrint");
    }));
    Click("FormatForm", "Command1");
    Click("FormatForm", "Command8");
    // The study guide opens one page only: its click on the answer key button yields the message
    // listed in its row instead.
    QStringList opened{PathToQString(TempFolder() / "temp.htm")};
    if (road.kind != kStudyGuide)
        opened << PathToQString(TempFolder() / "tempanswer.htm");
    EXPECT_EQ(desktop().opened, opened);

    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    // The folder is queued first, since the next click asks the desktop for one.
    desktop().folders.push_back(PathToQString(saveDirectory));
    Click("SaveSteps", "Command1");
    Click("SaveSteps", "Command4");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    const fs::path saved = saveDirectory / kDefaultFolderName;
    // Equality of the whole list catches a file too many as well as one missing.
    EXPECT_EQ(ListOrdinaryFiles(saved), road.savedFiles);
    for (const auto& name : road.savedFiles)
        EXPECT_EQ(*ReadFileBytes(saved / name), *ReadFileBytes(TempFolder() / name)) << name;
    const std::string page = *ReadFileBytes(saved / "temp.htm");
    EXPECT_NE(page.find("<title>"), std::string::npos);
    EXPECT_NE(page.find("</html>\r\n"), std::string::npos);
    // Checked last, so that it covers every message from the title screen to the save, including
    // their order.
    EXPECT_EQ(desktop().MessageTexts(), road.messages);
    EXPECT_NE(FindScreen("FormatForm"), nullptr) << "the results screen stays after a save";
}

INSTANTIATE_TEST_SUITE_P(SixActivities, RoadTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lq::test
