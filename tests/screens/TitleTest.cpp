#include "ScreenFixture.h"

#include "base/Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

#include <sys/stat.h>

namespace lq {
namespace {

using test::Settle;
using test::WaitFor;

// Compared character by character with the shown message, so a change of wording in the program
// has to be made here as well.
const QString kColorText =
    "This program will run best at a 16-bit color depth or higher. Although it will run at your "
    "current resolution, it is recommended that you change your display settings for the best "
    "quality.";
const QString kResolutionText =
    "This program was made to run best at 800x600, resolution. Please be aware that running it "
    "in the current resolution may cause unexpected errors.";

// Adds nothing to the base; it gives the tests that begin at the splash a suite name of their own.
class TitleStartup : public test::ScreenFixture {};

// Opens the backdrop once per row with a scripted colour count and screen width, then compares the
// messages in order. Both checks can speak in one start, and the colour warning comes first.
TEST_F(TitleStartup, DisplayChecksWarnWithExactTextsAndCaptions) {
    struct Row {
        double colors;
        int twips;
        std::vector<std::pair<QString, QString>> expected; // text, caption
    };
    // Widths are in twips, 15 to a pixel: 12000 is 800 pixels and passes, while 1024 * 15 = 15360
    // warns with that number, after a leading space, as its caption. A count of 256 colours warns
    // but 16 does not, so the colour check is no plain "fewer than 65536".
    const Row rows[] = {
        {256, 12000, {{kColorText, "Lexiquill"}}},
        {16, 12000, {}},
        {65536, 12000, {}},
        {16777216, 1024 * 15, {{kResolutionText, " 15360"}}},
        {16777216, 640 * 15, {{kResolutionText, " 9600"}}},
        {256, 1920 * 15, {{kColorText, "Lexiquill"}, {kResolutionText, " 28800"}}},
    };
    for (const Row& r : rows) {
        desktop().messages.clear();
        desktop().colorCount = r.colors;
        desktop().widthTwips = r.twips;
        OpenSplashBack();
        // Has to stop the test on a mismatch, because the loop below indexes the messages by the
        // expected count.
        ASSERT_EQ(desktop().messages.size(), r.expected.size()) << r.colors << " " << r.twips;
        for (std::size_t i = 0; i < r.expected.size(); ++i) {
            EXPECT_EQ(desktop().messages[i].text, r.expected[i].first);
            EXPECT_EQ(desktop().messages[i].caption, r.expected[i].second);
            EXPECT_EQ(desktop().messages[i].buttons, Buttons::Ok);
        }
        // The next row must start with no window left over from this one.
        test::CloseAllWindows();
    }
}

TEST_F(TitleStartup, KeyOnSplashOpensTitleAndClosesStartScreens) {
    OpenSplashBack();
    QWidget* backdrop = Screen("SplashBack");
    ASSERT_NE(backdrop, nullptr);
    // A disabled widget takes no keys or clicks, so input is left to the splash in front of it.
    EXPECT_FALSE(backdrop->isEnabled());
    // The splash appears some time after the backdrop, hence a wait instead of a direct look.
    ASSERT_TRUE(WaitFor([] { return FindScreen("HvSplash") != nullptr; }, 1000));
    EXPECT_EQ(FindScreen("Title"), nullptr);
    QTest::keyClick(FindScreen("HvSplash"), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }, 1000));
    EXPECT_EQ(FindScreen("HvSplash"), nullptr);
    EXPECT_EQ(FindScreen("SplashBack"), nullptr);
    EXPECT_FALSE(ProgramEnded());
}

// Brackets the delay instead of measuring it: the splash must still stand after 1500 ms, and the
// title must have come within 3000 ms more.
TEST_F(TitleStartup, SplashGivesWayToTitleAfterTwoAndAHalfSeconds) {
    OpenSplashBack();
    Settle(1500);
    EXPECT_NE(FindScreen("HvSplash"), nullptr);
    EXPECT_EQ(FindScreen("Title"), nullptr);
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }, 3000));
    EXPECT_EQ(FindScreen("HvSplash"), nullptr);
}

// Starts at the title itself, without display checks or splash.
class TitleScreen : public test::ScreenFixture {
  protected:
    // Settle(0) lets queued work of the opening run before the window is looked up. The pointer is
    // good only while that title is open, so tests that leave the title call this again.
    QWidget* OpenIt() {
        OpenTitle();
        Settle(0);
        return Screen("Title");
    }
};

// Loads the title twice in one run, so that work done only at the first load would be noticed.
TEST_F(TitleScreen, EveryLoadEmptiesTempAndReadsSettingsAgain) {
    std::filesystem::create_directories(appFolder() / "temp" / "keep");
    { std::ofstream(appFolder() / "temp" / "old.htm") << "x"; }
    QWidget* title = OpenIt();
    ASSERT_NE(title, nullptr);
    // Files in temp go, but a folder inside it stays.
    EXPECT_FALSE(std::filesystem::exists(appFolder() / "temp" / "old.htm"));
    EXPECT_TRUE(std::filesystem::exists(appFolder() / "temp" / "keep"));
    EXPECT_EQ(std::filesystem::path(State().ListFilePath), appFolder() / "TheLists.dat");

    // Leave by an activity, change the settings, come home again.
    Click("Title", "Command1_3");
    // Gives the closing of the title its turn in the event loop; the next line needs it gone.
    Settle(0);
    ASSERT_EQ(FindScreen("Title"), nullptr);
    { std::ofstream(appFolder() / "temp" / "temp.htm") << "x"; }
    // The folder ends in a slash and the title puts TheLists.dat behind it. The test does not
    // create that folder, as only the resulting path is compared.
    ASSERT_TRUE(RewriteSettingsLine(appFolder(), 4, "/srv/lists/").ok());
    OpenIt();
    EXPECT_FALSE(std::filesystem::exists(appFolder() / "temp" / "temp.htm"));
    EXPECT_EQ(State().ListFilePath, "/srv/lists/TheLists.dat");
}

// A settings file that is no file is never waited on: the title opens with
// the defaults and says once what stands there.
TEST_F(TitleScreen, ASettingsFileThatIsNoFileIsSaidOnceAndTheDefaultsServe) {
    const auto settings = appFolder() / kSettingsFileName;
    // mkfifo fails on a name that exists, so the ordinary file has to go first. A plain open of a
    // pipe for reading blocks until a writer comes, which would hang the title here.
    std::filesystem::remove(settings);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
    ASSERT_NE(OpenIt(), nullptr);
    EXPECT_EQ(std::filesystem::path(State().ListFilePath), appFolder() / "TheLists.dat");
    // Only the end of the text is compared, since the folder in front of the file name depends on
    // where the test runs.
    const QString said = desktop().MessageTexts().join('\n');
    EXPECT_TRUE(said.endsWith("qlmdata.dat\" is a FIFO (named pipe), not a file. Its settings were "
                              "not read: Lexiquill uses its own."))
        << said.toStdString();
    Click("Title", "Command1_3");
    Settle(0);
    OpenIt();
    // The messages were not cleared in between, so 1 is the total for both openings: the second
    // one stays silent.
    EXPECT_EQ(desktop().MessageTexts().size(), 1);
    // The title must not replace the pipe with a settings file of its own.
    EXPECT_TRUE(std::filesystem::is_fifo(settings));
}

TEST_F(TitleScreen, ButtonsFormTwoCentredColumnsAt800x600) {
    QWidget* title = OpenIt();
    ASSERT_NE(title, nullptr);
    // The window covers the screen; make that screen 800 by 600.
    title->showNormal();
    title->resize(800, 600);
    Settle(0);
    ASSERT_EQ(title->size(), QSize(800, 600));
    // Column order top to bottom: crossword, word search, scramble | fill-in,
    // multiple choice, study guide.
    const int left[] = {1, 0, 2};
    // The numbers are the suffixes of the button names, listed by row; they do not follow the
    // order on screen.
    const int right[] = {4, 5, 3};
    auto button = [&](int k) {
        return title->findChild<QPushButton*>(QString("Command1_%1").arg(k));
    };
    for (int k = 0; k < 6; ++k) {
        ASSERT_NE(button(k), nullptr);
        EXPECT_EQ(button(k)->size(), QSize(287, 40));
    }
    for (int row = 0; row < 3; ++row) {
        QRect l = button(left[row])->geometry();
        QRect r = button(right[row])->geometry();
        // Rows start at 55 % of the height and lie 1.2 button heights apart: 330, 378 and 426.
        int top = int(0.55 * 600 + row * 1.2 * 40);
        EXPECT_EQ(l.top(), top);
        EXPECT_EQ(r.top(), top);
        // With w = 287 the left edge is (800 - 588.35) / 2 = 105.8, rounded to 106; the right
        // column begins 301.35 further on, at 407.
        EXPECT_EQ(l.left(), 106);                // (800 - 2.05 w) / 2
        EXPECT_EQ(r.left(), 407);                // left + 1.05 w
        // QRect::right() is the last pixel inside, hence the + 1: 800 - 694 = 106. One pixel of
        // tolerance covers rounding.
        EXPECT_NEAR(800 - (r.right() + 1), l.left(), 1); // centred
    }
    EXPECT_EQ(button(0)->text(), "Create a Web Word Search");
    EXPECT_EQ(button(1)->text(), "Create a Web Crossword");
    EXPECT_EQ(button(2)->text(), "Create a Scramble Web Page");
    EXPECT_EQ(button(3)->text(), "Create a Web Study Guide");
    EXPECT_EQ(button(4)->text(), "Create Fill-In Quiz");
    EXPECT_EQ(button(5)->text(), "Create Multiple Choice Quiz");
    EXPECT_EQ(title->windowTitle(), "Lexiquill");
}

TEST_F(TitleScreen, EachActivityButtonSetsItsKindAndClosesTitle) {
    for (int k = 0; k < 6; ++k) {
        // No button stands for -1, so a value left from the round before cannot pass for this one.
        State().ActivityKind = -1;
        ASSERT_NE(OpenIt(), nullptr);
        // The temporary byte array lives until the call ends, so the pointer into it stays good
        // during the click.
        Click("Title", QString("Command1_%1").arg(k).toLatin1().constData());
        Settle(0);
        EXPECT_EQ(State().ActivityKind, k);
        EXPECT_EQ(FindScreen("Title"), nullptr);
        EXPECT_NE(FindScreen("ChooseList"), nullptr);
        EXPECT_FALSE(ProgramEnded());
        test::CloseAllWindows();
    }
}

TEST_F(TitleScreen, ToolbarCaptionsAndTips) {
    QWidget* title = OpenIt();
    ASSERT_NE(title, nullptr);
    const std::pair<QString, QString> commands[] = {
        {"Create List", "Make a New Vocabulary List"},
        {"View/Edit List", "View or Edit a Vocabulary List"},
        {"Delete List", "Delete a Vocabulary List"},
        {"Options", "Change Program Options"},
        {"Info", ""},
        {"Quit", "Exit Lexiquill"},
    };
    for (int i = 0; i < 6; ++i) {
        // Toolbar names count from 1, unlike the Command1_ buttons, which count from 0.
        auto* b = title->findChild<QToolButton*>(QString("Toolbar1_%1").arg(i + 1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), commands[i].first);
        EXPECT_EQ(b->toolTip(), commands[i].second);
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(TitleScreen, QuitAndCloseBoxEndTheProgram) {
    ASSERT_NE(OpenIt(), nullptr);
    Click("Title", "Toolbar1_6");
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(FindScreen("Title"), nullptr);
    EXPECT_TRUE(desktop().messages.empty());

    // Clears the end recorded by Quit; otherwise the last check would hold before the window was
    // even closed.
    ResetRun();
    QWidget* title = OpenIt();
    ASSERT_FALSE(ProgramEnded());
    title->close(); // as the close box does
    EXPECT_TRUE(ProgramEnded());
}

TEST_F(TitleScreen, AboutBoxClosesOnOkAndWhenTitleIsClicked) {
    QWidget* title = OpenIt();
    Click("Title", "Toolbar1_5");
    QWidget* about = Screen("AboutForm");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Lexiquill");
    EXPECT_EQ(Control<QLabel>("AboutForm", "Label1")->text(), "Lexiquill");
    EXPECT_EQ(Control<QLabel>("AboutForm", "Label2")->text(), "Version 1.0b");
    EXPECT_EQ(Control<QLabel>("AboutForm", "Label3")->text(),
              "For other great educational products, visit:");
    Click("AboutForm", "OKButton");
    Settle(0);
    EXPECT_EQ(FindScreen("AboutForm"), nullptr);

    Click("Title", "Toolbar1_5");
    about = Screen("AboutForm");
    ASSERT_NE(about, nullptr);
    // Makes the about box active first, so that activating the title afterwards is a real change
    // of window. Its own activation must not close it.
    QApplication::setActiveWindow(about);
    Settle(0);
    ASSERT_NE(FindScreen("AboutForm"), nullptr);
    QApplication::setActiveWindow(title);
    Settle(0);
    EXPECT_EQ(FindScreen("AboutForm"), nullptr);
    EXPECT_NE(FindScreen("Title"), nullptr);
}

TEST_F(TitleScreen, AboutLinkOpensAddressOrSaysItCannotConnect) {
    OpenIt();
    Click("Title", "Toolbar1_5");
    auto* link = Control<QLabel>("AboutForm", "WebLink");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(desktop().opened.size(), 1);
    // The opened address is compared with the label's own text, so the two cannot drift apart.
    EXPECT_EQ(desktop().opened[0], link->text());
    EXPECT_TRUE(link->text().startsWith("https://"));
    EXPECT_TRUE(desktop().messages.empty());

    // Scripts the next opening to fail, which turns the same click into a message.
    desktop().openResults = {kShellFileNotFound};
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Unable to connect to web site.");
    EXPECT_EQ(desktop().messages[0].caption, "Lexiquill");
}

} // namespace
} // namespace lq
