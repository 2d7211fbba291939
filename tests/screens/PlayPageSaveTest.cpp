// The interactive page on the screens: previewed from the results screen and
// saved beside the defined files only when the Save screen's box is ticked.
#include "PagesScreenSupport.h"

#include "interactive/PlayPage.h"
#include "pages/HtmlText.h"
#include "publish/SaveActivity.h"
#include "publish/screens/OwnSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPrintPreviewDialog>

#include <fstream>
#include <iterator>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlayPageSaveTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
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
    // A multiple-choice quiz of the whole list, up to the results screen.
    void ReachResults() {
        OpenTitle();
        ASSERT_TRUE(Reach("Title"));
        Click("Title", ("Command1_" + std::to_string(kMultipleChoice)).c_str());
        ASSERT_TRUE(Reach("ChooseList"));
        Control<QListWidget>("ChooseList", "TheLists")->setCurrentRow(0);
        Click("ChooseList", "Command1");
        ASSERT_TRUE(Reach("PickWords"));
        auto* words = Control<QListWidget>("PickWords", "TheWords");
        for (int i = 0; i < words->count(); ++i)
            words->item(i)->setSelected(true);
        Click("PickWords", "Command2");
        ASSERT_TRUE(Reach("GetQuizType"));
        Click("GetQuizType", "Command1");
        ASSERT_TRUE(Reach("GetEmailOptions"));
        Click("GetEmailOptions", "Command1");
        ASSERT_TRUE(Reach("FormatForm"));
        EXPECT_TRUE(WaitFor([] { return !FindScreen("WizBack") && !FindScreen("PleaseWait2"); }));
    }
    void PreviewPlayPage() {
        Front("FormatForm");
        // With the other previews, after the answer key's, not among the
        // formatting options.
        auto* button = Control<QWidget>("FormatForm", "PlayPreview");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(Control<QWidget>("FormatForm", "Frame1")->isAncestorOf(button));
        Control<QWidget>("FormatForm", "Command8")->setFocus();
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), "PlayPreview");
        Key(Qt::Key_Space);
        const fs::path play = TempFolder() / kPlayPageName;
        ASSERT_TRUE(fs::exists(play));
        ASSERT_FALSE(desktop().opened.isEmpty());
        EXPECT_EQ(desktop().opened.back(), PathToQString(play));
    }
    // Through the Save screen into <saveDirectory>/<default name>, the box
    // set by a key press when it is not as wanted.
    void Save(bool playPage) {
        Click("FormatForm", "Command2");
        ASSERT_TRUE(Reach("SaveSteps"));
        Front("SaveSteps");
        auto* box = Control<QCheckBox>("SaveSteps", "CheckPlay");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Also save the interactive page (play.htm)");
        if (box->isChecked() != playPage) {
            box->setFocus();
            Key(Qt::Key_Space);
        }
        ASSERT_EQ(box->isChecked(), playPage);
        // Apart from the steps, under a heading of their own.
        auto* extras = Control<QGroupBox>("SaveSteps", "FrameExtras");
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(extras->title(), "Optional files:");
        for (const char* name : {"CheckPlay", "CheckScorm"}) {
            EXPECT_TRUE(extras->isAncestorOf(Control<QWidget>("SaveSteps", name))) << name;
            for (const char* step : {"Frame1", "Frame2", "Frame3"})
                EXPECT_FALSE(Control<QWidget>("SaveSteps", step)
                                 ->isAncestorOf(Control<QWidget>("SaveSteps", name)))
                    << name << " in " << step;
        }
        desktop().folders.push_back(PathToQString(saveDirectory));
        Click("SaveSteps", "Command1");
        Click("SaveSteps", "Command4");
        ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    }
    std::vector<std::string> SavedFiles() {
        return ListOrdinaryFiles(saveDirectory / kDefaultFolderName);
    }
    fs::path saveDirectory;
    const std::vector<std::string> defined{"pageback.jpg", "temp.htm", "tempanswer.htm"};
};

TEST_F(PlayPageSaveTest, TickedTheSavedFolderHoldsPlayHtmOfTheSavedPagesRun) {
    ASSERT_NO_FATAL_FAILURE(ReachResults());
    EXPECT_FALSE(LoadSaveExtras(appFolder()).playPage); // off by default
    ASSERT_NO_FATAL_FAILURE(Save(true));
    std::vector<std::string> wanted = defined;
    wanted.insert(wanted.begin() + 1, kPlayPageName);
    EXPECT_EQ(SavedFiles(), wanted);
    // The defined message, and a line under it for what else was saved.
    EXPECT_EQ(desktop().MessageTexts(),
              QStringList{"The folder was successfully saved!\nAlso saved: the interactive page "
                          "\"play.htm\", in the folder \"" +
                          PathToQString(saveDirectory) + "/LexiquillPage\"."});

    // The page of the run that wrote the saved pages: its choices are theirs.
    const fs::path folder = saveDirectory / kDefaultFolderName;
    EXPECT_EQ(Bytes(folder / kPlayPageName),
              FillPlayTemplate(LoadPlayTemplate(kMultipleChoice), State(), Lists(), Draws(),
                               TempFolder()));
    // One file: the background picture is inside it, not beside it.
    EXPECT_NE(Bytes(folder / kPlayPageName).find("\"data:image/jpeg;base64,anBlZw==\""),
              std::string::npos);
    EXPECT_EQ(Bytes(folder / kPlayPageName).find("pageback.jpg"), std::string::npos);
    const std::string page = Bytes(folder / "temp.htm");
    ASSERT_EQ(Draws().Choices.size(), Lists().WBank1.size());
    for (const auto& choices : Draws().Choices)
        for (const std::string& choice : choices)
            EXPECT_NE(page.find(")  &nbsp;" + HtmlText(choice) + "<br>"), std::string::npos)
                << choice;
    // Remembered for the next save.
    EXPECT_TRUE(LoadSaveExtras(appFolder()).playPage);
}

// The timer box beside the page's: usable only with the page ticked, reached
// by Tab from it, put into the page's data and remembered for the next save.
TEST_F(PlayPageSaveTest, TheTimerBoxGoesIntoThePageAndIsRemembered) {
    ASSERT_NO_FATAL_FAILURE(ReachResults());
    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    Front("SaveSteps");
    auto* play = Control<QCheckBox>("SaveSteps", "CheckPlay");
    auto* timer = Control<QCheckBox>("SaveSteps", "CheckTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isEnabled());
    EXPECT_FALSE(timer->accessibleName().isEmpty());
    play->setFocus();
    Key(Qt::Key_Space);
    ASSERT_TRUE(timer->isEnabled());
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "CheckTimer");
    Key(Qt::Key_Space);
    ASSERT_TRUE(timer->isChecked());
    desktop().folders.push_back(PathToQString(saveDirectory));
    Click("SaveSteps", "Command1");
    Click("SaveSteps", "Command4");
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    const fs::path folder = saveDirectory / kDefaultFolderName;
    EXPECT_EQ(Bytes(folder / kPlayPageName),
              FillPlayTemplate(LoadPlayTemplate(kMultipleChoice), State(), Lists(), Draws(),
                               TempFolder(), PlayOptions{true}));
    EXPECT_NE(Bytes(folder / kPlayPageName).find("\"timer\":true"), std::string::npos);
    EXPECT_TRUE(LoadSaveExtras(appFolder()).playTimer);
    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    EXPECT_TRUE(Control<QCheckBox>("SaveSteps", "CheckTimer")->isChecked());
}

TEST_F(PlayPageSaveTest, UntickedTheSavedFolderIsAsDefinedEvenAfterAPreview) {
    ASSERT_NO_FATAL_FAILURE(ReachResults());
    ASSERT_NO_FATAL_FAILURE(PreviewPlayPage());
    ASSERT_NO_FATAL_FAILURE(Save(false));
    EXPECT_EQ(SavedFiles(), defined);
    EXPECT_EQ(desktop().MessageTexts(), QStringList{"The folder was successfully saved!"});
    EXPECT_FALSE(LoadSaveExtras(appFolder()).playPage);
}

// After the save the results screen has the keyboard again: Tab moves
// between its buttons and Ctrl+P opens the print preview, with no click first.
TEST_F(PlayPageSaveTest, AfterTheSaveTheResultsScreenHasTheKeyboardBack) {
    ASSERT_NO_FATAL_FAILURE(ReachResults());
    ASSERT_NO_FATAL_FAILURE(Save(false));
    QWidget* results = FindScreen("FormatForm");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(WaitFor([results] { return QApplication::activeWindow() == results; }))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"));
    const QString before = Focused();
    Key(Qt::Key_Tab);
    EXPECT_NE(Focused(), before);
    EXPECT_TRUE(results->isAncestorOf(QApplication::focusWidget()));
    Key(Qt::Key_P, Qt::ControlModifier);
    QPrintPreviewDialog* preview = nullptr;
    ASSERT_TRUE(WaitFor([&preview] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog && dialog->isVisible())
                preview = dialog;
        return preview != nullptr;
    })) << "Ctrl+P opened no print preview";
    preview->close();
}

} // namespace
} // namespace lq::test
