// The save screen driven through its controls with a scripted desktop.
#include "ScreenFixture.h"

#include "base/Settings.h"
#include "base/TextFile.h"
#include "interactive/PlayPage.h"
#include "publish/SaveActivity.h"
#include "publish/screens/OwnSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <zip.h>

#include <fstream>
#include <map>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

const char* kCleanOutQuestion =
    "Some previously existing files were found in this location. The destination folder must "
    "be empty before proceeding. Is it okay to clean out the folder \"";

// Gives the tests a temp folder with exactly three files and an empty destination outside the
// program folder. Adding a file in SetUp means adding it to tempFiles too, since the tests compare
// the whole saved folder with that list.
class SaveStepsTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fs::create_directories(TempFolder());
        Put(TempFolder() / "temp.htm", "<html>main</html>\r\n");
        Put(TempFolder() / "tempanswer.htm", "<html>key</html>\r\n");
        Put(TempFolder() / "pageback.jpg", "jpeg");
        // A sibling of the program folder, so saving here meets none of the refusals kept for the
        // program's own folders.
        target = appFolder().parent_path() / "web";
        fs::create_directories(target);
    }
    // Binary mode keeps "\r\n" as the two bytes written. The parent folder must exist already,
    // because ofstream makes none and a failed write goes unreported here.
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A failed ASSERT leaves only this helper and not the test that called it, so a screen that
    // did not appear shows up again in the caller's later steps.
    void Open() {
        OpenSaveSteps();
        ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") != nullptr; }));
    }
    QString DirectoryShown() { return Control<QLabel>("SaveSteps", "Label2")->text(); }
    void TypeName(const QString& name) { Control<QLineEdit>("SaveSteps", "Text1")->setText(name); }
    void Tick(bool on) { Control<QCheckBox>("SaveSteps", "Check1")->setChecked(on); }
    QStringList Messages() { return desktop().MessageTexts(); }
    std::vector<std::string> Saved(const fs::path& folder) { return ListOrdinaryFiles(folder); }
    // The screen shows a directory, and the settings store it, with a closing slash, so expected
    // values go through here to match.
    QString Dir(const fs::path& p) { return PathToQString(p) + "/"; }

    fs::path target;
    // In byte order, because whole vectors are compared and a different order would fail.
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
    // Queued before the click because the picker is answered while the click is being handled.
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
    // The first save filled "LexiquillPage" in this same directory, so the default name would
    // bring up the clean-out question. A new name avoids it.
    TypeName("Second");
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(target / "Second"), tempFiles);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "*****");
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    // A stored directory that has gone since: the program's folder is shown,
    // and the box is unticked so that folder does not become the default.
    ASSERT_TRUE(RewriteSettingsLine(appFolder(), 3, (target / "gone/").string()).ok());
    Open();
    EXPECT_EQ(DirectoryShown(), Dir(appFolder()));
    EXPECT_FALSE(Control<QCheckBox>("SaveSteps", "Check1")->isChecked());
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(appFolder() / "LexiquillPage"), tempFiles);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "*****");
}

// The text of one entry of a zip, "" when it has none.
std::string ZipEntry(const fs::path& zipFile, const char* name) {
    // Gives the entry's bytes unpacked. An archive that will not open, an absent entry and a
    // failed read all come back as "", so callers look for text they expect and do not rely on
    // emptiness to tell the cases apart.
    int error = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string text;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0) {
        if (zip_file_t* entry = zip_fopen(archive, name, 0)) {
            text.resize(static_cast<std::size_t>(st.size));
            // The buffer was sized from the entry's stated length. A short read, or the -1 of a
            // failed one, clears it so that a half-filled buffer cannot pass for the entry.
            if (zip_fread(entry, text.data(), text.size()) != static_cast<zip_int64_t>(st.size))
                text.clear();
            zip_fclose(entry);
        }
    }
    zip_close(archive);
    return text;
}

// Follows the package option through three openings: ticked and saved, unticked and cancelled,
// unticked and saved. Only the two saves may change what LoadSaveExtras gives back.
TEST_F(SaveStepsTest, ScormPackageChosenByKeyboardIsSavedInTheFolderAndRemembered) {
    // A study guide of the results screen, words and meanings in the lists.
    State().ActivityKind = kStudyGuide;
    State().HeadingText = "Weather Study Guide";
    // The last word carries a character reference on purpose: the page inside the package must
    // hold it decoded, as the UTF-8 bytes C3 A9 looked for further down.
    Lists().WBank1 = {"drizzle", "gale", "fr&eacute;on"};
    Lists().WBank2 = {"light rain", "a strong wind", "a cold wind"};
    Open();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    auto* box = Control<QCheckBox>("SaveSteps", "CheckScorm");
    auto* mark = Control<QSpinBox>("SaveSteps", "PassMark");
    ASSERT_TRUE(box && mark);
    EXPECT_EQ(box->text(), "Also save a SCORM package for a learning platform");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(mark->value(), 80);
    EXPECT_FALSE(mark->isEnabled()) << "no pass mark without a package";

    // From the name box: Tab past the interactive page's box to the
    // package's, Space ticks it, Tab to the pass mark, which takes a typed
    // number.
    Control<QLineEdit>("SaveSteps", "Text1")->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "CheckPlay");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "CheckScorm");
    Key(Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "PassMark");
    // Selects the 80 already in the box, so that the typed 65 replaces it and is not added to its
    // digits.
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "65");
    EXPECT_EQ(mark->value(), 65);
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Messages(), QStringList{"The folder was successfully saved!\nAlso saved: the SCORM "
                                      "package \"LexiquillPage.zip\", in the folder \"" +
                                      Dir(appFolder()) + "LexiquillPage\"."});
    const fs::path folder = appFolder() / "LexiquillPage";
    // The package comes first because a capital "L" sorts before a small "p" in byte order.
    EXPECT_EQ(Saved(folder), (std::vector<std::string>{"LexiquillPage.zip", "pageback.jpg",
                                                       "temp.htm", "tempanswer.htm"}));
    EXPECT_NE(ZipEntry(folder / "LexiquillPage.zip", "imsmanifest.xml")
                  .find("<adlcp:masteryscore>65</adlcp:masteryscore>"),
              std::string::npos);
    // The package's page is this activity's interactive page, data and all.
    const std::string play = ZipEntry(folder / "LexiquillPage.zip", "play.htm");
    // Compared inside EXPECT_TRUE so that a failure prints the short message below and not two
    // whole pages.
    EXPECT_TRUE(play == FillPlayTemplate(LoadPlayTemplate(kStudyGuide), State(), Lists(), Draws(),
                                         TempFolder()))
        << "the package holds another page";
    // The comparison above would also hold if both pages were wrong in the same way, or both
    // empty. These pieces show that the words, meanings and title really arrived.
    for (const char* text :
         {"\"word\":\"drizzle\"", "\"meaning\":\"a strong wind\"", "\"word\":\"fr\xC3\xA9on\"",
          "id=\"lq-data\"", "<title>Weather Study Guide</title>"})
        EXPECT_NE(play.find(text), std::string::npos) << text;
    EXPECT_EQ(Saved(TempFolder()), tempFiles) << "the package is made outside the temp folder";
    SaveExtras stored = LoadSaveExtras(appFolder());
    EXPECT_TRUE(stored.scormPackage);
    EXPECT_EQ(stored.passMark, 65);
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));

    // Remembered; unticked and cancelled, nothing changes.
    Open();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    box = Control<QCheckBox>("SaveSteps", "CheckScorm");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Control<QSpinBox>("SaveSteps", "PassMark")->value(), 65);
    box->setFocus();
    Key(Qt::Key_Space);
    EXPECT_FALSE(Control<QSpinBox>("SaveSteps", "PassMark")->isEnabled());
    Click("SaveSteps", "Command2");
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    // The box was unticked before cancelling, so a value still true shows that the tick is stored
    // by saving and not by the click on the box.
    EXPECT_TRUE(LoadSaveExtras(appFolder()).scormPackage);

    // Unticked and saved: no package, and so it stays.
    Open();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    Control<QCheckBox>("SaveSteps", "CheckScorm")->setFocus();
    Key(Qt::Key_Space);
    TypeName("Second");
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Saved(appFolder() / "Second"), tempFiles);
    stored = LoadSaveExtras(appFolder());
    EXPECT_FALSE(stored.scormPackage);
    // Turning the package off keeps the pass mark, ready for the next time it is ticked.
    EXPECT_EQ(stored.passMark, 65);
}

// The same click is made twice with opposite answers, which works because the refused clean-out
// leaves the screen open with its directory and name unchanged.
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
    // After the question come a blank line and the names of the files at stake, here only old.htm.
    EXPECT_EQ(desktop().messages[0].text,
              kCleanOutQuestion + Dir(target) + "LexiquillPage\"?\n\nold.htm");
    EXPECT_EQ(desktop().messages[0].caption, "Files Exist Here!");
    EXPECT_EQ(desktop().messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(desktop().messages[0].defaultAnswer, Answer::No);
    EXPECT_EQ(Saved(folder), std::vector<std::string>{"old.htm"});
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++") << "a refused clean-out writes nothing";
    EXPECT_NE(FindScreen("SaveSteps"), nullptr);

    desktop().answers.push_back(Answer::Yes);
    Click("SaveSteps", "Command4");
    // An exact match with the three temp files also proves that old.htm is gone, not merely joined
    // by the new ones.
    EXPECT_EQ(Saved(folder), tempFiles);
    EXPECT_EQ(Messages().back(), "The folder was successfully saved!");
}

// Joined to the chosen directory, "" and "." would mean the directory itself, ".." its parent and
// "../escape" a folder beside it. The file keep.txt is there to show that no such name led to a
// clean-out of the directory.
TEST_F(SaveStepsTest, EmptyAndUnsafeNamesAreRefusedAndNothingIsWritten) {
    Put(target / "keep.txt", "mine");
    Open();
    desktop().folders.push_back(PathToQString(target));
    Click("SaveSteps", "Command1");
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b"}) {
        // Emptied on each round so that the count of one below speaks for this name alone.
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
    // Still the one message from the first click: the page that was found opens without a second.
    EXPECT_EQ(Messages().size(), 1);

    Click("SaveSteps", "Command2");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    EXPECT_FALSE(fs::exists(appFolder() / "LexiquillPage"));
}

// Everything under `root` with its bytes, without following links.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // Indexing the map makes an entry for folders too, with empty text, so a folder added or
        // removed also changes the snapshot.
        std::string& entry = tree[fs::relative(it->path(), root).string()];
        if (auto bytes = ReadFileBytes(it->path()); it->is_regular_file() && bytes)
            entry = std::to_string(bytes->size()) + " bytes, hash " +
                    std::to_string(std::hash<std::string>{}(*bytes));
    }
    return tree;
}

TEST_F(SaveStepsTest, TheProgramsOwnFoldersAreRefusedWithoutAQuestion) {
    fs::create_directories(appFolder() / "lists");
    Put(appFolder() / "lists" / "TheLists.dat", "Shared\r\n");
    Put(appFolder() / "images" / "mine.jpg", "picture");
    // Directory and name are joined as the screen would join them: in the first case the parent
    // folder and the program folder's own name lead back to the program folder. The last case
    // picks a new name inside a protected folder, which must be refused as well.
    const struct {
        fs::path directory;
        std::string name;
        const char* why;
    } cases[] = {
        {appFolder().parent_path(), appFolder().filename().string(), "is the program's own folder"},
        {appFolder(), "images", "is the program's pictures folder"},
        {appFolder(), "temp", "is the program's working folder"},
        {appFolder(), "lists", "is the folder of the vocabulary list file"},
        {appFolder() / "images", "LexiquillPage", "lies inside the program's pictures folder"},
    };
    // Makes "lists" the folder of the list file for the fourth case. It is set before the screen
    // opens.
    State().ListFilePath = (appFolder() / "lists" / "TheLists.dat").string();
    // Taken once the setup files are in place and before the screen opens, so the final comparison
    // covers the opening as well as the five refusals.
    const auto before = Snapshot(appFolder());
    Open();
    for (const auto& c : cases) {
        desktop().messages.clear();
        desktop().folders.push_back(PathToQString(c.directory));
        Click("SaveSteps", "Command1");
        TypeName(QString::fromStdString(c.name));
        Click("SaveSteps", "Command4"); // an unanswered question fails the test
        ASSERT_EQ(desktop().messages.size(), 1u) << c.name;
        EXPECT_EQ(desktop().messages[0].buttons, Buttons::Ok);
        EXPECT_TRUE(desktop().messages[0].text.contains(c.why))
            << desktop().messages[0].text.toStdString();
        EXPECT_NE(FindScreen("SaveSteps"), nullptr);
    }
    EXPECT_EQ(Snapshot(appFolder()), before);
}

TEST_F(SaveStepsTest, EnterOnTheCleanOutQuestionKeepsTheFiles) {
    // The program's own message box, answered by a key press as a teacher would.
    SetDesktop(nullptr);
    const fs::path folder = appFolder() / "Old";
    fs::create_directories(folder);
    Put(folder / "notes.htm", "mine");
    QStringList asked;
    QTimer enter;
    // The message box runs its own event loop inside the click, so the test cannot go on to press
    // a key itself. The timer still fires in that loop, notes the question and presses Return,
    // which chooses the default button.
    QObject::connect(&enter, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    enter.start(20);

    Open();
    auto* name = Control<QLineEdit>("SaveSteps", "Text1");
    // Typing then replaces the suggested name; without this "Old" would be added to it and the
    // folder with notes.htm would not be met.
    name->selectAll();
    QTest::keyClicks(name, "Old");
    QTest::keyClick(Control<QPushButton>("SaveSteps", "Command4"), Qt::Key_Space);
    // Enter in the name box saves too, and asks the same question.
    QTest::keyClick(name, Qt::Key_Return);
    enter.stop();

    // One question from the button and one from Enter in the name box. notes.htm surviving both
    // shows that the default button is the one that keeps the files.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], asked[0]);
    EXPECT_TRUE(asked[0].startsWith(kCleanOutQuestion)) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith("Old\"?\n\nnotes.htm")) << asked[0].toStdString();
    EXPECT_EQ(Saved(folder), std::vector<std::string>{"notes.htm"});
    EXPECT_NE(FindScreen("SaveSteps"), nullptr);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++");
}

TEST_F(SaveStepsTest, DirectoryTheSettingsCannotHoldIsRefusedBeforeCopying) {
    const fs::path unstorable = appFolder().parent_path() / "\xE6\x97\xA5\xE6\x9C\xAC"; // 日本
    fs::create_directories(unstorable);
    Open();
    desktop().folders.push_back(PathToQString(unstorable));
    Click("SaveSteps", "Command1");
    Tick(true);
    Click("SaveSteps", "Command4");
    ASSERT_EQ(Messages().size(), 1);
    // The closing quote right after the first character shows that the message names that one
    // character and not the whole folder name.
    EXPECT_TRUE(Messages()[0].contains(QString::fromUtf8("\"\xE6\x97\xA5\"")))
        << Messages()[0].toStdString();
    EXPECT_FALSE(Messages()[0].contains("successfully"));
    // Not even the "LexiquillPage" folder may be there, so the refusal has to come before any
    // folder is made.
    EXPECT_TRUE(fs::is_empty(unstorable)) << "nothing copied";
    EXPECT_EQ(SettingsLine(appFolder(), 3), "+++++");
    EXPECT_NE(FindScreen("SaveSteps"), nullptr);

    // Not kept as the default, it needs no storing: the save goes ahead.
    Tick(false);
    Click("SaveSteps", "Command4");
    EXPECT_EQ(Messages().back(), "The folder was successfully saved!");
    EXPECT_EQ(Saved(unstorable / "LexiquillPage"), tempFiles);
    EXPECT_EQ(SettingsLine(appFolder(), 3), "*****");
}

TEST_F(SaveStepsTest, MissingSettingsFileIsMadeAgainAfterAGoodSave) {
    for (const bool keep : {false, true}) {
        fs::remove(appFolder() / "qlmdata.dat");
        // Clears what the round before saved, which would otherwise bring up the clean-out
        // question.
        fs::remove_all(target / "LexiquillPage");
        desktop().messages.clear();
        Open();
        desktop().folders.push_back(PathToQString(target));
        Click("SaveSteps", "Command1");
        Tick(keep);
        Click("SaveSteps", "Command4");
        EXPECT_EQ(Messages(), QStringList{"The folder was successfully saved!"}) << keep;
        EXPECT_EQ(Saved(target / "LexiquillPage"), tempFiles);
        EXPECT_EQ(SettingsLine(appFolder(), 3), keep ? Dir(target).toStdString() : "*****");
        EXPECT_EQ(SettingsLine(appFolder(), 4), "listpath");
        ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    }
}

} // namespace
} // namespace lq::test
