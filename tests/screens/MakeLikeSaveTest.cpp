// The window-free making of an activity gives the very folder the screens
// save: the same list, choices and seed through the wizard and the Save
// screen, and through MakeActivity.
#include "PagesScreenSupport.h"

#include "lists/ListStore.h"
#include "publish/SaveActivity.h"
#include "wizard/MakeActivity.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <memory>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Makes the same activity twice and compares the two folders byte for byte. The first run clicks
// through the real screens with a scripted desktop, and the second calls MakeActivity straight
// into a temporary folder. Both read the list file that SetUp writes and both start from the same
// seed, so they can agree only if they use their random numbers alike. The folders are read into
// maps from file name to contents, so a missing, extra or differing file fails the test.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return files;
}

class MakeLikeSaveTest : public ScreenFixture, public ::testing::WithParamInterface<std::int16_t> {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // One list: its name, then a word and its meaning on alternate lines. Binary mode keeps
        // each \r\n exactly as written. Six words are enough for questions with four choices.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc)
            << "Farm\r\ncat\r\na pet that purrs\r\ndog\r\na pet that barks\r\ncow\r\nit gives "
               "milk\r\nhen\r\nit lays eggs\r\nhorse\r\nyou can ride it\r\nsheep\r\nit gives "
               "wool\r\n";
        std::ofstream(appFolder() / "images" / "pageback.jpg", std::ios::binary) << "jpeg";
        saveDirectory = appFolder().parent_path() / "web";
        fs::create_directories(saveDirectory);
    }
    void TearDown() override {
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    fs::path saveDirectory;
};

TEST_P(MakeLikeSaveTest, GivesTheFolderTheSaveScreenWrites) {
    const std::int16_t kind = GetParam();
    constexpr std::uint64_t kSeed = 99;
    // Seeded before any screen opens, so the wizard starts at the same point as the separate
    // Random made for the second run.
    Rng().Seed(kSeed);
    if (kind == kScramble)
        desktop().answers.push_back(Answer::Yes); // the meaning as a clue
    OpenTitle();
    ASSERT_TRUE(Reach("Title"));
    // The kind's number is part of the button's name, so the parameter itself picks the button.
    Click("Title", ("Command1_" + std::to_string(kind)).c_str());
    ASSERT_TRUE(Reach("ChooseList"));
    Control<QListWidget>("ChooseList", "TheLists")->setCurrentRow(0);
    Click("ChooseList", "Command1");
    ASSERT_TRUE(Reach("PickWords"));
    auto* words = Control<QListWidget>("PickWords", "TheWords");
    // Every word is marked because MakeActivity is given the whole list.
    for (int i = 0; i < words->count(); ++i)
        words->item(i)->setSelected(true);
    Click("PickWords", "Command2");
    if (kind == kMultipleChoice) {
        ASSERT_TRUE(Reach("GetQuizType"));
        Click("GetQuizType", "Command1");
    }
    if (kind == kMultipleChoice || kind == kFillInQuiz) {
        ASSERT_TRUE(Reach("GetEmailOptions"));
        Click("GetEmailOptions", "Command1");
    }
    ASSERT_TRUE(Reach("FormatForm"));
    EXPECT_TRUE(WaitFor([] { return !FindScreen("WizBack") && !FindScreen("PleaseWait2"); }));
    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    // Queued before the clicks, so the scripted desktop has a folder to hand over when asked.
    desktop().folders.push_back(PathToQString(saveDirectory));
    Click("SaveSteps", "Command1");
    Click("SaveSteps", "Command4");
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    QTemporaryDir pages;
    const auto list = ListStore(appFolder() / "TheLists.dat").LoadList("Farm");
    ASSERT_TRUE(list.ok());
    MakeChoices choices;
    choices.kind = kind;
    // Matches the Yes queued for the scramble in the first run.
    choices.clue = kind == kScramble;
    auto state = std::make_unique<ActivityState>();
    HandOverLists lists;
    Random random(kSeed);
    const MakeOutcome made = MakeActivity("Farm", *list, choices, *state, lists, random,
                                          appFolder() / "images", QStringToPath(pages.path()));
    // Stops here on a refusal, before any folders are compared.
    ASSERT_EQ(made.refusal, "");
    // The Save screen puts its pages in a subfolder of the chosen folder, while MakeActivity
    // writes directly into the one it is given.
    EXPECT_EQ(FolderBytes(saveDirectory / kDefaultFolderName),
              FolderBytes(QStringToPath(pages.path())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MakeLikeSaveTest,
                         ::testing::Values(kScramble, kStudyGuide, kFillInQuiz, kMultipleChoice));

} // namespace
} // namespace lq::test
