// The road by keyboard alone, and the word picker's marks by mouse: real key
// presses and mouse events on the real screens.
#include "PagesScreenSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include <fstream>

namespace lq::test {
namespace {

// Walks whole screens by key presses and mouse events, then checks which control holds the
// keyboard, which window is in front and what State() has taken over. Before each test a list file
// with the single list "Farm" is written and State() is pointed at it, so the pickers have known
// words in a known order. A test then opens a starting screen and goes on from there by input, and
// each Front() check guards the steps after it, because a screen that failed to appear would leave
// the next key without its target.
class KeyboardTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The file is a name line followed by a word line and a meaning line for each word, each
        // ended by CR LF. The order matters to the picker tests: "cat" is row 0, "cow" row 2 and
        // "hen" row 3.
        std::string lists = "Farm\r\n";
        for (const char* w : {"cat", "dog", "cow", "hen", "horse", "sheep"})
            lists += std::string(w) + "\r\nmeaning of " + w + "\r\n";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any screen reads it.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << lists;
        State().ListFilePath = (appFolder() / "TheLists.dat").string();
    }
    void TearDown() override {
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }

    // The marks are the list widget's own selection, so this reads what the picker really holds,
    // not a copy kept elsewhere.
    QStringList Marked() {
        QStringList marked;
        for (QListWidgetItem* item : Control<QListWidget>("PickWords", "TheWords")->selectedItems())
            marked << item->text();
        return marked;
    }
};

TEST_F(KeyboardTest, AWordSearchFromTitleToResultsByKeysAlone) {
    OpenTitle();
    ASSERT_NE(Front("Title"), nullptr);
    // The toolbar first, then the buttons row by row: the word search is the
    // first button of the second row.
    Control<QWidget>("Title", "Toolbar1_1")->setFocus(Qt::TabFocusReason);
    // Four of these Tabs bring the focus to Toolbar1_5, as the toolbar test below shows; the other
    // four cross the rest up to Command1_0. A control added to or removed from this tab chain
    // changes the count.
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "Command1_0");
    Key(Qt::Key_Return);

    ASSERT_NE(Front("ChooseList"), nullptr);
    EXPECT_EQ(State().ActivityKind, kWordSearch);
    Key(Qt::Key_Return); // in the list: "Begin!"
    ASSERT_NE(Front("PickWords"), nullptr);
    EXPECT_EQ(Focused(), "TheWords");
    // Space marks row 0, "cat". The two Downs pass "dog" without marking it and without losing the
    // first mark, and the second Space marks row 2, "cow".
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(Marked(), QStringList({"cat", "cow"}));
    Key(Qt::Key_Return);

    ASSERT_NE(Front("QuizOptions"), nullptr);
    Key(Qt::Key_Down); // the second option
    Key(Qt::Key_Return);
    EXPECT_EQ(State().WordBankKind, 2);

    ASSERT_NE(Front("PuzzleSize"), nullptr);
    EXPECT_EQ(Focused(), "VScrollx") << "the first control has the keyboard";
    // Up on the first bar and Down on the second give different numbers, 21 and 19, so a mix-up of
    // across and down in GridAcross and GridDown would show.
    Key(Qt::Key_Up);
    EXPECT_EQ(Control<QLabel>("PuzzleSize", "Labelx")->text(), " 21");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);
    EXPECT_EQ(Control<QLabel>("PuzzleSize", "Labely")->text(), " 19");
    Key(Qt::Key_Return);
    EXPECT_EQ(State().GridAcross, 21);
    EXPECT_EQ(State().GridDown, 19);

    ASSERT_NE(Front("FormatForm"), nullptr);
    EXPECT_EQ(Focused(), "Command1");
}

TEST_F(KeyboardTest, CrosswordQualityBarMovesByArrowKeys) {
    // State() is filled in as if the earlier screens had been passed. OpenWizBack() then opens the
    // screen that fits the activity: CrossOption1 for a crossword, PickWords for a study guide.
    State().ActivityKind = kCrossword;
    State().ListName = "Farm";
    OpenWizBack();
    ASSERT_NE(Front("CrossOption1"), nullptr);
    EXPECT_EQ(Focused(), "QualityBar");
    Key(Qt::Key_Right);
    EXPECT_EQ(Control<QScrollBar>("CrossOption1", "QualityBar")->value(), 140);
    Key(Qt::Key_Return);
    EXPECT_EQ(State().CrosswordQuality, 140);
    ASSERT_NE(Front("CrossOption2"), nullptr);
}

TEST_F(KeyboardTest, ChoosingEmailPutsTheFocusInTheAddressBox) {
    State().ActivityKind = kFillInQuiz;
    OpenGetEmailOptions();
    ASSERT_NE(Front("GetEmailOptions"), nullptr);
    EXPECT_EQ(Focused(), "Option1");
    Key(Qt::Key_Down); // "Email quiz when it is completed"
    Settle(0);
    EXPECT_TRUE(Control<QRadioButton>("GetEmailOptions", "Option2")->isChecked());
    EXPECT_EQ(Focused(), "Text1");
    // The keys go to whichever widget has the focus, not to Text1 by name, so the address arrives
    // only if the focus really moved.
    QTest::keyClicks(QApplication::focusWidget(), "t@school");
    Key(Qt::Key_Return);
    EXPECT_EQ(State().EmailAddress, "t@school");
    EXPECT_NE(Front("GetConfirmMessage"), nullptr);
}

TEST_F(KeyboardTest, PickerMarksOneWordPerClickAndADragMarksNothingMore) {
    State().ActivityKind = kStudyGuide;
    State().ListName = "Farm";
    OpenWizBack();
    ASSERT_NE(Front("PickWords"), nullptr);
    auto* words = Control<QListWidget>("PickWords", "TheWords");
    // visualItemRect() gives viewport coordinates, so the mouse events must go to the viewport and
    // not to the list widget around it.
    QWidget* area = words->viewport();
    const QPoint first = words->visualItemRect(words->item(0)).center();
    const QPoint fourth = words->visualItemRect(words->item(3)).center();

    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, first);
    // Built by hand so that the move carries the held button: no button causes a move, hence
    // NoButton, while LeftButton is listed as still down. That is what makes it a drag.
    QMouseEvent drag(QEvent::MouseMove, fourth, area->mapToGlobal(fourth), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, fourth);
    EXPECT_EQ(Marked(), QStringList({"cat"}));
    EXPECT_EQ(Control<QLabel>("PickWords", "Label1")->text(), "Total words marked:  1");

    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, fourth);
    EXPECT_EQ(Marked(), QStringList({"cat", "hen"}));
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, first); // unmarks
    EXPECT_EQ(Marked(), QStringList({"hen"}));
    Key(Qt::Key_A, Qt::ControlModifier); // no marking all behind the limits' back
    EXPECT_EQ(Marked(), QStringList({"hen"}));
}

TEST_F(KeyboardTest, ResultsFileMenuOpensByAltFAndF10) {
    OpenFormatForm();
    auto* form = qobject_cast<QMainWindow*>(Front("FormatForm"));
    ASSERT_NE(form, nullptr);
    QMenu* file = form->findChild<QMenu*>("mnuFile");
    ASSERT_NE(file, nullptr);
    for (const int key : {int(Qt::Key_F), int(Qt::Key_F10)}) {
        ASSERT_EQ(Front("FormatForm"), form);
        Key(key, key == Qt::Key_F ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_TRUE(WaitFor([file] { return file->isVisible(); }, 1000)) << key;
        // Closed before the next turn, so that F10 has to open the menu itself and cannot pass on
        // the one Alt+F left open.
        file->close();
        Settle(0);
    }
}

TEST_F(KeyboardTest, TitleToolbarAndAboutLinkWorkByKeys) {
    OpenTitle();
    ASSERT_NE(Front("Title"), nullptr);
    Control<QWidget>("Title", "Toolbar1_1")->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "Toolbar1_5"); // "Info"
    Key(Qt::Key_Space);
    ASSERT_NE(Front("AboutForm"), nullptr);
    EXPECT_EQ(Focused(), "OKButton");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "WebLink");
    Key(Qt::Key_Return);
    ASSERT_EQ(desktop().opened.size(), 1);
    EXPECT_TRUE(desktop().opened[0].startsWith("https://"));
}

// The builder's "Success!" window stands exactly over the wait screen, so no
// edge of the wait screen's text shows around it.
TEST_F(KeyboardTest, SuccessWindowCoversTheWaitScreenWhole) {
    State().ActivityKind = kCrossword;
    State().ListName = "Farm";
    OpenWizBack();
    ASSERT_NE(Front("CrossOption1"), nullptr);
    Click("CrossOption1", "Command1");
    Click("CrossOption2", "Command2"); // "Make Best Puzzle"
    // The puzzle is finished some time after the click, so its window is waited for. FindScreen()
    // is used because the wait screen lies behind another window.
    ASSERT_TRUE(WaitFor([] { return FindScreen("CrossPrint") != nullptr; }));
    QWidget* wait = FindScreen("PleaseWait2");
    ASSERT_NE(wait, nullptr) << "the wait screen stays open behind it";
    EXPECT_EQ(FindScreen("CrossPrint")->geometry(), wait->geometry());
}

} // namespace
} // namespace lq::test
