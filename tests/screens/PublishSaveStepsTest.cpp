// The save screen driven through its controls with a scripted desktop.
#include "ScreenFixture.h"

#include "publish/SaveActivity.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <fstream>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

const char* kCleanOutQuestion =
    "Some previously existing files were found in this location. The destination folder must "
    "be empty before proceeding. Is it okay to clean out the folder \"";

class SaveStepsTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fs::create_directories(TempFolder());
        Put(TempFolder() / "temp.htm", "<html>main</html>\r\n");
        Put(TempFolder() / "tempanswer.htm", "<html>key</html>\r\n");
        Put(TempFolder() / "pageback.jpg", "jpeg");
        target = appFolder().parent_path() / "web";
        fs::create_directories(target);
    }
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void Open() {
        OpenSaveSteps();
        ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") != nullptr; }));
    }
    QString DirectoryShown() { return Control<QLabel>("SaveSteps", "Label2")->text(); }
    void TypeName(const QString& name) { Control<QLineEdit>("SaveSteps", "Text1")->setText(name); }
    void Tick(bool on) { Control<QCheckBox>("SaveSteps", "Check1")->setChecked(on); }
    QStringList Messages() { return desktop().MessageTexts(); }
    std::vector<std::string> Saved(const fs::path& folder) { return ListOrdinaryFiles(folder); }
    QString Dir(const fs::path& p) { return PathToQString(p) + "/"; }

    fs::path target;
    const std::vector<std::string> tempFiles{"pageback.jpg", "temp.htm", "tempanswer.htm"};
};

TEST_F(SaveStepsTest, FirstSaveIntoTheProgramFolderKeepsNoDefault) {
    Open();
    EXPECT_EQ(Screen("SaveSteps")->windowTitle(), "Save Your Web Activity!");
    EXPECT_EQ(DirectoryShown(), Dir(appFolder()));
    EXPECT_FALSE(Control<QCheckBox>("SaveSteps", "Check1")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("SaveSteps", "Text1")->text(), "LexiquillPage");

    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(appFolder() / "LexiquillPage"), tempFiles);
    EXPECT_EQ(Messages(), QStringList{"The folder was successfully saved!"});
    EXPECT_EQ(desktop().messages.back().caption, "Lexiquill");
    EXPECT_EQ(SettingsLine(appFolder(), 3), "*****");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
}

TEST_F(SaveStepsTest, DefaultDirectoryStoredThenClearedAndMissingOneFallsBack) {
    // Picked and ticked: stored, and the next opening starts there, ticked.
    Open();
    desktop().folders.push_back(PathToQString(target));
    Click("SaveSteps", "Command1");
    EXPECT_EQ(desktop().dialogs, QStringList{"Choose a directory"});
    EXPECT_EQ(DirectoryShown(), Dir(target));
    Tick(true);
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(target / "LexiquillPage"), tempFiles);
    EXPECT_EQ(SettingsLine(appFolder(), 3), Dir(target).toStdString());
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    Open();
    EXPECT_EQ(DirectoryShown(), Dir(target));
    EXPECT_TRUE(Control<QCheckBox>("SaveSteps", "Check1")->isChecked());
    // A cancelled picker changes nothing.
    desktop().folders.push_back("");
    Click("SaveSteps", "Command1");
    EXPECT_EQ(DirectoryShown(), Dir(target));
    // Unticked: the stored default is cleared.
    Tick(false);
    TypeName("Second");
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(target / "Second"), tempFiles);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "*****");
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    // A stored directory that has gone since: the program's folder is shown.
    ASSERT_TRUE(RewriteSettingsLine(appFolder(), 3, (target / "gone/").string()).ok());
    Open();
    EXPECT_EQ(DirectoryShown(), Dir(appFolder()));
}

TEST_F(SaveStepsTest, CleanOutQuestionNoKeepsFilesYesReplacesThem) {
    const fs::path folder = target / "LexiquillPage";
    fs::create_directories(folder);
    Put(folder / "old.htm", "old");
    Open();
    desktop().folders.push_back(PathToQString(target));
    Click("SaveSteps", "Command1");

    desktop().answers.push_back(Answer::No);
    Click("SaveSteps", "Command4");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, kCleanOutQuestion + Dir(target) + "LexiquillPage\"?");
    EXPECT_EQ(desktop().messages[0].caption, "Files Exist Here!");
    EXPECT_EQ(desktop().messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(Saved(folder), std::vector<std::string>{"old.htm"});
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++") << "a refused clean-out writes nothing";
    EXPECT_NE(FindScreen("SaveSteps"), nullptr);

    desktop().answers.push_back(Answer::Yes);
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(folder), tempFiles);
    EXPECT_EQ(Messages().back(), "The folder was successfully saved!");
}

TEST_F(SaveStepsTest, EmptyAndUnsafeNamesAreRefusedAndNothingIsWritten) {
    Put(target / "keep.txt", "mine");
    Open();
    desktop().folders.push_back(PathToQString(target));
    Click("SaveSteps", "Command1");
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        desktop().messages.clear();
        TypeName(name);
        Click("SaveSteps", "Command4");
        ASSERT_EQ(desktop().messages.size(), 1u) << name;
        EXPECT_EQ(desktop().messages[0].buttons, Buttons::Ok);
        EXPECT_NE(desktop().messages[0].text, "The folder was successfully saved!") << name;
        EXPECT_NE(FindScreen("SaveSteps"), nullptr) << name;
    }
    EXPECT_EQ(Saved(target), std::vector<std::string>{"keep.txt"});
    EXPECT_FALSE(fs::exists(target.parent_path() / "escape"));
    EXPECT_FALSE(fs::exists(target / "a"));
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++");
}

TEST_F(SaveStepsTest, CopyFailureSaysFileSaveErrorAndStaysOpen) {
    Open();
    fs::remove(TempFolder() / "pageback.jpg"); // listed at opening, gone at saving
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Messages(), QStringList{"File save error."});
    EXPECT_NE(FindScreen("SaveSteps"), nullptr);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++");
}

TEST_F(SaveStepsTest, CancelWritesNothingAndHelpPageOpensOrIsMissing) {
    fs::remove(appFolder() / "howtopublish.htm");
    Open();
    Click("SaveSteps", "Command3");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("howtopublish.htm")) << Messages()[0].toStdString();
    EXPECT_TRUE(desktop().opened.isEmpty());

    Put(appFolder() / "howtopublish.htm", "<html>help</html>");
    Click("SaveSteps", "Command3");
    EXPECT_EQ(desktop().opened, QStringList{PathToQString(appFolder() / "howtopublish.htm")});
    EXPECT_EQ(Messages().size(), 1);

    Click("SaveSteps", "Command2");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    EXPECT_FALSE(fs::exists(appFolder() / "LexiquillPage"));
}

} // namespace
} // namespace lq::test
