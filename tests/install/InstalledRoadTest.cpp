// The installed program, in-process: its data folder seeded from the
// installed shared data, then the road of a word search from the title
// screen to a saved folder. tests/install/run.sh names the installed tree.
#include "PagesScreenSupport.h"

#include "app/DataFolderStart.h"
#include "base/TextFile.h"
#include "publish/SaveActivity.h"

#include <QListWidget>

#include <cstdlib>
#include <map>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Every file under `root` with its bytes, by relative path.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    // Keys are relative to `root`, as in "images/pageback.jpg", so trees under different roots can
    // be compared with ==. Folders themselves are not entered: an empty folder on one side leaves
    // two maps equal.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            tree[fs::relative(entry.path(), root).string()] = *ReadFileBytes(entry.path());
    return tree;
}

class InstalledRoadTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Without the variable there is no tree to test, and the assertion ends SetUp before a
        // null pointer reaches the path.
        const char* installed = std::getenv("LEXIQUILL_INSTALLED_SHARE");
        ASSERT_NE(installed, nullptr) << "run through tests/install/run.sh";
        shared = installed;
        ASSERT_TRUE(fs::is_directory(shared / "images"));
        // A home of its own: nothing of the fixture's application folder.
        ASSERT_TRUE(home.isValid());
        // The data folder is named here but not created, so StartInDataFolder meets a first start.
        // The folder for saving is created, because the test hands it over as one the teacher
        // picked.
        data = fs::path(home.path().toStdString()) / "data" / "Lexiquill";
        saveDirectory = fs::path(home.path().toStdString()) / "web";
        fs::create_directories(saveDirectory);
    }
    void TearDown() override {
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    // A message box is the likeliest reason a screen never comes, so a failure lists the messages
    // shown so far. ADD_FAILURE does not stop the test; callers wrap the result in ASSERT_TRUE for
    // that.
    bool Reach(const char* screen) {
        if (WaitFor([screen] { return FindScreen(screen) != nullptr; }, 20000))
            return true;
        ADD_FAILURE() << "never reached " << screen
                      << "; messages: " << desktop().MessageTexts().join(" | ").toStdString();
        return false;
    }

    fs::path shared, data, saveDirectory;
    QTemporaryDir home;
};

TEST_F(InstalledRoadTest, SeededDataFolderCarriesAWordSearchToASavedFolder) {
    const auto sharedBefore = ReadTree(shared);
    SetAppFolder(StartInDataFolder(shared, data));
    ASSERT_EQ(AppFolder(), data);
    // Compared before the title screen opens: after that the settings file is expected to carry
    // the first-start mark.
    EXPECT_EQ(ReadTree(data), sharedBefore) << "seeded whole, nothing else";

    OpenTitle();
    ASSERT_TRUE(Reach("Title"));
    EXPECT_TRUE(fs::is_directory(data / "temp"));
    EXPECT_EQ(State().ListFilePath, (data / "TheLists.dat").string());
    const auto settings = ReadLines(data / "qlmdata.dat");
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->at(2), "*****") << "the first start is marked in the teacher's copy";

    Click("Title", "Command1_0");
    ASSERT_TRUE(Reach("ChooseList"));
    auto* lists = Control<QListWidget>("ChooseList", "TheLists");
    // Matching by the start of the row allows text after the name; exactly one hit is required, so
    // the choice is never ambiguous.
    const auto weather = lists->findItems("Weather", Qt::MatchStartsWith);
    ASSERT_EQ(weather.size(), 1);
    lists->setCurrentItem(weather.first());
    Click("ChooseList", "Command1");

    ASSERT_TRUE(Reach("PickWords"));
    auto* words = Control<QListWidget>("PickWords", "TheWords");
    ASSERT_GT(words->count(), 5);
    for (int i = 0; i < words->count(); ++i)
        words->item(i)->setSelected(true);
    Click("PickWords", "Command2");
    ASSERT_TRUE(Reach("QuizOptions"));
    Click("QuizOptions", "Command1");
    ASSERT_TRUE(Reach("PuzzleSize"));
    Click("PuzzleSize", "Command1");

    ASSERT_TRUE(Reach("FormatForm"));
    // The results screen can be up while the backdrop and the waiting screen are still closing, so
    // the test waits for both to go before it clicks on.
    EXPECT_TRUE(WaitFor([] { return !FindScreen("WizBack") && !FindScreen("PleaseWait2"); }));
    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    // The answer to the folder question is queued before the clicks, since the scripted desktop
    // must have it ready when it is asked.
    desktop().folders.push_back(PathToQString(saveDirectory));
    Click("SaveSteps", "Command1");
    Click("SaveSteps", "Command4");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    const fs::path saved = saveDirectory / kDefaultFolderName;
    // The whole listing is compared, so a stray extra file fails the test as surely as a missing
    // one.
    EXPECT_EQ(ListOrdinaryFiles(saved),
              (std::vector<std::string>{"pageback.jpg", "temp.htm", "tempanswer.htm"}));
    EXPECT_EQ(*ReadFileBytes(saved / "pageback.jpg"), sharedBefore.at("images/pageback.jpg"));
    EXPECT_NE(ReadFileBytes(saved / "temp.htm")->find("Weather Word Search"), std::string::npos);
    EXPECT_EQ(desktop().MessageTexts(), QStringList{"The folder was successfully saved!"});
    EXPECT_EQ(ReadTree(shared), sharedBefore) << "the installed tree is only read";
}

} // namespace
} // namespace lq::test
