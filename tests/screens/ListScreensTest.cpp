// The list screens driven as a teacher does: keys, clicks, activation changes.
#include "ScreenFixture.h"

#include "base/Settings.h"
#include "lists/ListFileCopy.h"
#include "lists/ListStore.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lq {
namespace {

using test::Settle;
using test::WaitFor;

// Plays a teacher who creates, edits, deletes, backs up, restores and links word lists, and
// compares the list file byte for byte afterwards. Each test starts with a file of three lists and
// an open title screen, and reaches the other screens through the title's toolbar. Screens are
// made active on purpose, because several of them close when another window takes over. Questions,
// messages and file choices pass through the scripted desktop(): answers are queued before the
// click that asks, and the record is read after it. In the file a list is a name line and word and
// meaning lines, with <New List> between lists.
const std::string kThreeLists = "Weather\r\n"
                                "drizzle\r\n"
                                "light rain\r\n"
                                "gale\r\n"
                                "a very strong wind\r\n"
                                "<New List>\r\n"
                                "kitchen Tools\r\n"
                                "whisk\r\n"
                                "a tool for beating eggs\r\n"
                                "<New List>\r\n"
                                "Animals\r\n"
                                "cat\r\n"
                                "a small pet\r\n";

class ListScreens : public test::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Put(kThreeLists);
        OpenTitle();
        Settle(0);
        title = Screen("Title");
    }
    void TearDown() override {
        // The switch belongs to ListStore itself and so outlives a test. Resetting it here covers
        // a test that an ASSERT ends between switching it on and off.
        ListStore::FailWritesForTesting(false);
        ScreenFixture::TearDown();
    }

    std::filesystem::path ListFile() const { return appFolder() / "TheLists.dat"; }
    // Opening truncates, so the bytes replace the whole file, and the temporary stream closes it
    // before the next statement. Binary mode keeps CR LF as written.
    void Put(const std::string& bytes) { std::ofstream(ListFile(), std::ios::binary) << bytes; }
    // A file that cannot be opened gives an empty string and no error, so a comparison with
    // non-empty text also shows that the file is there.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Bytes() const { return Read(ListFile()); }

    // A real activation change: the window system makes `w` the active window.
    static void Activate(QWidget* w) {
        // activateWindow() asks the window system, which may answer later; setActiveWindow()
        // changes Qt's own record at once. The pause after them leaves time for what the screens
        // do in response.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        Settle(20);
    }
    // Opens a screen from the title toolbar (its button found by caption) and
    // makes it the active window.
    QWidget* FromToolbar(const char* caption, const char* screen) {
        // Null comes back when the title is not open or the wanted screen did not appear. A
        // caption that matches no button is not reported by itself; it shows only as the missing
        // screen.
        QWidget* home = Screen("Title");
        if (!home)
            return nullptr;
        for (auto* b : home->findChildren<QToolButton*>())
            if (b->text() == caption && b->objectName().startsWith("Toolbar1_")) {
                b->click();
                // The loop must end after the click, because a click can take the title away, as
                // "Options" does, and the remaining button pointers could then no longer be used.
                break;
            }
        Settle(0);
        QWidget* w = Screen(screen);
        if (w)
            Activate(w);
        return w;
    }
    // The row counts in the sorted list on the screen, not in the file. With the three starting
    // lists, row 0 is "Animals", row 1 "kitchen Tools" and row 2 "Weather", although Weather comes
    // first in the file.
    QWidget* OpenEditorOn(int row) {
        FromToolbar("View/Edit List", "EditChooseList");
        auto* lists = Control<QListWidget>("EditChooseList", "TheLists");
        // Choosing a row is what enables Command1; a key on the disabled button would do nothing
        // and no editor would open.
        lists->setCurrentRow(row);
        QTest::keyClick(Control<QPushButton>("EditChooseList", "Command1"), Qt::Key_Space);
        Settle(0);
        QWidget* editor = Screen("EditList");
        if (editor)
            Activate(editor);
        return editor;
    }
    // Returns null when the name is refused, since CreateList then stays open and no builder
    // appears.
    QWidget* OpenBuilder(const QString& name) {
        FromToolbar("Create List", "CreateList");
        auto* box = Control<QLineEdit>("CreateList", "NewName");
        Type(box, name);
        QTest::keyClick(box, Qt::Key_Return);
        Settle(0);
        QWidget* builder = Screen("MakeNewList");
        if (builder)
            Activate(builder);
        return builder;
    }
    // Typed as key presses; letters without a key of their own come as the
    // key event's text, as from an input method.
    static void Type(QWidget* box, const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Printable ASCII has keys that QTest can press. Anything else falls through to a
            // hand-made key event below.
            if (c.unicode() < 0x80 && c.isPrint()) {
                QTest::keyClicks(box, QString(c));
                continue;
            }
            QString one(c);
            // A letter beyond U+FFFF takes two QChars. U+1F31E, for example, is D83C DF1E: the
            // high half is found here, the low half is added and skipped by ++i, and both travel
            // in one event. Sent apart, each would be half a letter.
            if (c.isHighSurrogate() && i + 1 < text.size())
                one += text[++i];
            // With no known key code, the text carried by the event is all the box has to go by.
            // sendEvent() delivers it to the box directly and returns when it has been handled, so
            // the letters stay in order.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(box, &release);
        }
    }
    // Texts from top to bottom as the list shows them, so a comparison checks order as well as
    // content.
    static QStringList Items(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Good only while that title window lives. A test that calls CloseAllWindows() must open the
    // title again and look this up anew before using it.
    QWidget* title = nullptr;
};

// Every typed text is checked where it is typed; the refusal names the
// reason and keeps the typing.
TEST_F(ListScreens, CreateListRefusesWhatCannotBeStoredAndOpensTheBuilder) {
    struct Row {
        QString typed;
        bool paste;
        QString messagePart; // "" = beep only
    };
    // List names must fit Windows-1252, so a Greek letter and an emoji are refused, and the
    // message quotes just the offending letter. The two reserved lines of the file are quoted
    // whole. The emoji is pasted, so the check is shown to cover text that was not typed key by
    // key.
    const Row rows[] = {
        {"", false, ""},
        {"No Lists", false, "\"No Lists\""},
        {"<New List>", false, "\"<New List>\""},
        {QString::fromUtf8("Greek \xCE\xB1"), false, QString::fromUtf8("\"\xCE\xB1\"")},
        {QString::fromUtf8("Sun \xF0\x9F\x8C\x9E"), true,
         QString::fromUtf8("\"\xF0\x9F\x8C\x9E\"")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        // The record runs on through the whole test, so it is emptied for each row; the checks
        // below count exactly one beep or one message.
        desktop().messages.clear();
        desktop().beeps = 0;
        QWidget* screen = FromToolbar("Create List", "CreateList");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle(), "Create New Vocabulary List");
        auto* box = Control<QLineEdit>("CreateList", "NewName");
        if (r.paste) {
            QApplication::clipboard()->setText(r.typed);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(box, r.typed);
        }
        QTest::keyClick(box, Qt::Key_Return);
        Settle(0);
        // This has to hold before the next line, because the box belongs to the screen and goes
        // with it.
        ASSERT_NE(FindScreen("CreateList"), nullptr);
        EXPECT_EQ(box->text(), r.typed);
        if (r.messagePart.isEmpty()) {
            EXPECT_EQ(desktop().beeps, 1);
            EXPECT_TRUE(desktop().messages.empty());
        } else {
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_TRUE(desktop().messages[0].text.contains(r.messagePart))
                << desktop().messages[0].text.toStdString();
        }
        // Cancelling brings the title back, which the next row needs in order to find the toolbar.
        Click("CreateList", "Command2"); // Cancel
        Settle(0);
        EXPECT_EQ(FindScreen("CreateList"), nullptr);
        EXPECT_NE(FindScreen("Title"), nullptr);
    }
    EXPECT_EQ(Bytes(), kThreeLists);

    QWidget* builder = OpenBuilder(QString::fromUtf8("Caf\xC3\xA9"));
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(FindScreen("CreateList"), nullptr);
    // The name is held in Windows-1252, where the accented letter is the single byte E9, while the
    // window title shows it decoded again.
    EXPECT_EQ(State().NewListName, "Caf\xE9");
    EXPECT_EQ(builder->windowTitle(), QString::fromUtf8("Caf\xC3\xA9"));
}

// The small windows close, as if cancelled, when another window of the
// program becomes active; their own message boxes do not count.
TEST_F(ListScreens, SmallWindowsCloseWhenTheTeacherTurnsAwayButNotForTheirOwnMessages) {
    struct Row {
        const char* screen;
        const char* box;                // where to type an unstorable text
        QString text;                   // the text
        const char* confirm;            // button that checks it
        std::function<QWidget*()> open; // returns the window behind
    };
    // Each row reaches its screen by its own road. The refused texts differ with the screen: a
    // list name may not hold a Cyrillic letter, but a word may, so the word screens are given the
    // reserved line <New List>. The lambdas refer to the fixture and run only inside this test.
    const Row rows[] = {
        {"CreateList", "NewName", QString::fromUtf8("\xD0\x96uk"), "Command1",
         [&] {
             FromToolbar("Create List", "CreateList");
             return title;
         }},
        {"AddWord", "Text1", "<New List>", "Command1",
         [&] {
             QWidget* editor = OpenEditorOn(0);
             Click("EditList", "Toolbar1_1");
             Settle(0);
             Activate(Screen("AddWord"));
             // The meaning is filled in so that the refusal can only concern the word in Text1.
             QTest::keyClicks(Control<QLineEdit>("AddWord", "Text2"), "meaning");
             return editor;
         }},
        {"EditWord", "TheWord", "<New List>", "Command1",
         [&] {
             QWidget* editor = OpenEditorOn(0);
             Click("EditList", "Toolbar1_3");
             Settle(0);
             Activate(Screen("EditWord"));
             return editor;
         }},
        {"ChangeListName", "TheName", QString::fromUtf8("\xD0\x96uk"), "Command1",
         [&] {
             QWidget* editor = OpenEditorOn(0);
             Click("EditList", "Toolbar1_4");
             Settle(0);
             Activate(Screen("ChangeListName"));
             return editor;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screen);
        QWidget* behind = r.open();
        QWidget* screen = Screen(r.screen);
        ASSERT_NE(screen, nullptr);
        auto* box = Control<QLineEdit>(r.screen, r.box);
        box->clear();
        Type(box, r.text);
        // The refusal's box takes the activation while it is up.
        bool openDuringMessage = false;
        // Runs while the refusal is being reported and plays its box: a dialog with the screen as
        // parent takes the activation. The result is noted inside the call, because the screen has
        // to survive that moment and not just be there at the end.
        desktop().onMessage = [&](const ScriptedPlatform::MessageRecord&) {
            QWidget messageBox(screen, Qt::Dialog);
            messageBox.show();
            Activate(&messageBox);
            openDuringMessage = FindScreen(r.screen) != nullptr;
        };
        Click(r.screen, r.confirm);
        // The lambda refers to locals of this turn, so it must not stay set after they are gone.
        desktop().onMessage = nullptr;
        // Leaves time for a close that was merely put off, which would otherwise slip past the
        // next checks.
        Settle(20);
        EXPECT_TRUE(openDuringMessage);
        // Comparing pointers shows that it is the same window with its typing, not a new one of
        // the same name.
        ASSERT_EQ(FindScreen(r.screen), screen);
        EXPECT_EQ(box->text(), r.text);
        // The screen has to be active first; otherwise activating the window behind would not
        // count as turning away from it.
        Activate(screen);
        // A click on the window behind.
        Activate(behind);
        EXPECT_TRUE(WaitFor([&] { return FindScreen(r.screen) == nullptr; }, 1000));
        // An editor may still be open from this row. Closing everything and opening a new title
        // gives the next row a clean start, and `title` must follow because the CreateList row
        // returns it.
        test::CloseAllWindows();
        OpenTitle();
        Settle(0);
        title = Screen("Title");
    }
    EXPECT_EQ(Bytes(), kThreeLists);
}

// The same with the real message box of the desktop, which takes the
// activation as a modal window of its own.
TEST_F(ListScreens, RealRefusalBoxLeavesTheScreenOpenWithTheTyping) {
    SetDesktop(nullptr);
    QWidget* screen = FromToolbar("Create List", "CreateList");
    ASSERT_NE(screen, nullptr);
    auto* box = Control<QLineEdit>("CreateList", "NewName");
    Type(box, "No Lists");
    QString shown;
    bool openWhileShown = false;
    // Set before the key press below, because a modal message box runs its own event loop and that
    // key press does not return until the box is closed. The timer fires inside the loop, looks at
    // the box and closes it.
    QTimer::singleShot(100, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // This leaves only the lambda, not the test. `shown` then stays empty and the check after
        // the key press fails as well.
        ASSERT_NE(modal, nullptr);
        if (auto* message = qobject_cast<QMessageBox*>(modal))
            shown = message->text();
        QApplication::setActiveWindow(modal);
        Settle(50);
        openWhileShown = FindScreen("CreateList") != nullptr;
        // Return answers the box, which ends its event loop and lets the key press that opened it
        // return.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    QTest::keyClick(box, Qt::Key_Return);
    Settle(50);
    EXPECT_TRUE(shown.contains("\"No Lists\"")) << shown.toStdString();
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(FindScreen("CreateList"), screen);
    EXPECT_EQ(box->text(), "No Lists");
    Activate(screen);
    Activate(Screen("Title"));
    EXPECT_TRUE(WaitFor([] { return FindScreen("CreateList") == nullptr; }, 1000));
}

TEST_F(ListScreens, EditChooseListSortsWithoutCaseAndHidesTheMarker) {
    FromToolbar("View/Edit List", "EditChooseList");
    auto* lists = Control<QListWidget>("EditChooseList", "TheLists");
    auto* ok = Control<QPushButton>("EditChooseList", "Command1");
    // The lower-case name shows the rule: sorted by character code, "kitchen Tools" would come
    // after "Weather"; without regard to case it stands between the other two.
    EXPECT_EQ(Items(lists), (QStringList{"Animals", "kitchen Tools", "Weather"}));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(lists, Qt::Key_Down);
    EXPECT_TRUE(ok->isEnabled());
    Click("EditChooseList", "Command2"); // Cancel
    Settle(0);
    EXPECT_EQ(FindScreen("EditChooseList"), nullptr);

    // A file without lists holds the single line "No Lists". This picker leaves it out, while the
    // delete screen further down shows it as an entry.
    Put("No Lists\r\n");
    FromToolbar("View/Edit List", "EditChooseList");
    EXPECT_EQ(Control<QListWidget>("EditChooseList", "TheLists")->count(), 0);
}

TEST_F(ListScreens, ChooseAndDeleteScreensCloseWhenTheTitleIsClicked) {
    for (auto [button, screen] :
         {std::pair{"View/Edit List", "EditChooseList"}, std::pair{"Delete List", "DeleteList"}}) {
        SCOPED_TRACE(screen);
        ASSERT_NE(FromToolbar(button, screen), nullptr);
        // The activation passes to the title just as a click on it would pass it. No button is
        // pressed, so the file must come through untouched.
        Activate(title);
        EXPECT_TRUE(WaitFor([&] { return FindScreen(screen) == nullptr; }, 1000));
        EXPECT_NE(FindScreen("Title"), nullptr);
    }
    EXPECT_EQ(Bytes(), kThreeLists);
}

TEST_F(ListScreens, DeleteListDeletesSeveralListsInOneVisitAndDefaultsToNo) {
    // Two lists share a name and differ in their words, which tells which of them was removed.
    // "Animals" has no words: its name line is followed directly by the next marker.
    Put("Weather\r\nrain\r\nwet\r\n<New List>\r\nAnimals\r\n<New "
        "List>\r\nWeather\r\nsun\r\nhot\r\n");
    QWidget* screen = FromToolbar("Delete List", "DeleteList");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Delete A Word List");
    auto* lists = Control<QListWidget>("DeleteList", "TheLists");
    // This screen keeps the order of the file and shows equal names twice, unlike the sorted list
    // of EditChooseList.
    EXPECT_EQ(Items(lists), (QStringList{"Weather", "Animals", "Weather"}));
    auto* yes = Control<QPushButton>("DeleteList", "Command3");
    auto* no = Control<QPushButton>("DeleteList", "Command4");
    auto* warning = Control<QLabel>("DeleteList", "Label3");

    // Nothing chosen: nothing happens.
    Click("DeleteList", "Command1");
    EXPECT_FALSE(warning->isVisible());

    // Enter on the question answers No.
    lists->setCurrentRow(2);
    Click("DeleteList", "Command1");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), "Are you sure you want to permenantly delete this list?");
    // The focus rests on No, so a key pressed without reading the question deletes nothing.
    EXPECT_EQ(QApplication::focusWidget(), no);
    QTest::keyClick(no, Qt::Key_Space);
    EXPECT_FALSE(yes->isVisible());
    EXPECT_EQ(lists->count(), 3);

    // The second "Weather" entry removes the first Weather of the file.
    lists->setCurrentRow(2);
    Click("DeleteList", "Command1");
    Click("DeleteList", "Command3");
    // The file loses the first list with the chosen name, together with the marker after it, while
    // the screen loses the chosen row. The two orders now differ: the file has Animals, Weather
    // and the screen Weather, Animals.
    EXPECT_EQ(Bytes(), "Animals\r\n<New List>\r\nWeather\r\nsun\r\nhot\r\n");
    EXPECT_EQ(Items(lists), (QStringList{"Weather", "Animals"}));
    // Row 0 is "Weather" in the first turn and "Animals" in the second, as the rows move up. With
    // the last list gone, the file is left with the line "No Lists" and is not empty.
    for (int i = 0; i < 2; ++i) {
        lists->setCurrentRow(0);
        Click("DeleteList", "Command1");
        Click("DeleteList", "Command3");
    }
    EXPECT_EQ(Bytes(), "No Lists\r\n");
    EXPECT_EQ(lists->count(), 0);
    Click("DeleteList", "Command2"); // Finished
    Settle(0);
    EXPECT_EQ(FindScreen("DeleteList"), nullptr);

    // The marker's entry goes from the screen; the file stays as it is.
    FromToolbar("Delete List", "DeleteList");
    // The screen was opened anew, so the pointer to the earlier list must be replaced before it is
    // used.
    lists = Control<QListWidget>("DeleteList", "TheLists");
    EXPECT_EQ(Items(lists), QStringList{"No Lists"});
    lists->setCurrentRow(0);
    Click("DeleteList", "Command1");
    Click("DeleteList", "Command3");
    EXPECT_EQ(lists->count(), 0);
    EXPECT_EQ(Bytes(), "No Lists\r\n");
}

TEST_F(ListScreens, EditorAddsEditsDeletesRenamesAndSavesAtTheEnd) {
    QWidget* editor = OpenEditorOn(2); // Weather
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Weather");
    auto* words = Control<QListWidget>("EditList", "WordList");
    auto* meaning = Control<QLabel>("EditList", "DefLabel");
    auto* total = Control<QLabel>("EditList", "Label1");
    EXPECT_EQ(Items(words), (QStringList{"drizzle", "gale"}));
    EXPECT_EQ(meaning->text(), "light rain");
    EXPECT_EQ(total->text(), "Total Words In This List: 2");

    // Add by keyboard, with an accent from the picker frame.
    Click("EditList", "Toolbar1_1");
    Settle(0);
    QWidget* add = Screen("AddWord");
    Activate(add);
    auto* picker = add->findChild<QWidget*>("Frame1");
    EXPECT_FALSE(picker->isVisible());
    QTest::keyClicks(Control<QLineEdit>("AddWord", "Text1"), "ni");
    Click("AddWord", "Command3");
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(Control<QPushButton>("AddWord", "Command3")->isVisible());
    // The bar's value is a character code: 241 is F1, an n with tilde, which the box shows as
    // UTF-8 C3 B1. FLButton_0 puts the letter in the word box.
    Control<QScrollBar>("AddWord", "LScroll")->setValue(241);
    Click("AddWord", "FLButton_0");
    auto* text1 = Control<QLineEdit>("AddWord", "Text1");
    EXPECT_EQ(text1->text(), QString::fromUtf8("ni\xC3\xB1"));
    QTest::keyClicks(text1, "o");
    QTest::keyClick(text1, Qt::Key_Return); // meaning empty: focus moves on
    EXPECT_TRUE(Control<QLineEdit>("AddWord", "Text2")->hasFocus());
    QTest::keyClicks(Control<QLineEdit>("AddWord", "Text2"), "child");
    QTest::keyClick(Control<QLineEdit>("AddWord", "Text2"), Qt::Key_Return);
    // The count goes up while the add window is still open. The list itself is checked only after
    // the editor is active again.
    EXPECT_EQ(total->text(), "Total Words In This List: 3");
    Activate(editor);
    EXPECT_TRUE(WaitFor([&] { return words->count() == 3; }, 1000));
    // The added word becomes the current row, so its meaning is the one shown.
    EXPECT_EQ(words->currentRow(), 2);
    EXPECT_EQ(meaning->text(), "child");

    // Edit the first word in place.
    words->setCurrentRow(0);
    QTest::keyClick(words, Qt::Key_Return);
    Settle(0);
    QWidget* edit = Screen("EditWord");
    ASSERT_NE(edit, nullptr);
    Activate(edit);
    auto* theWord = Control<QLineEdit>("EditWord", "TheWord");
    EXPECT_EQ(theWord->text(), "drizzle");
    QTest::keyClick(theWord, Qt::Key_End);
    QTest::keyClicks(theWord, "s");
    Click("EditWord", "Command1");
    Activate(editor);
    EXPECT_TRUE(WaitFor([&] { return words->item(0)->text() == "drizzles"; }, 1000));
    EXPECT_EQ(words->currentRow(), 0);

    // Delete the last word: the one before it is selected.
    words->setCurrentRow(2);
    // The question is asked and answered within the key press below, so the answer has to be
    // waiting beforehand.
    desktop().answers = {Answer::Yes};
    QTest::keyClick(words, Qt::Key_Delete);
    EXPECT_EQ(desktop().messages.back().text,
              QString::fromUtf8("Are you sure you want to delete the word ni\xC3\xB1o?"));
    EXPECT_EQ(desktop().messages.back().caption, "Confirm Delete");
    EXPECT_EQ(desktop().messages.back().defaultAnswer, Answer::No);
    // Three words were listed and row 2 was deleted, so row 1, "gale", becomes current and its
    // meaning is shown with it.
    EXPECT_EQ(words->currentRow(), 1);
    EXPECT_EQ(meaning->text(), "a very strong wind");
    EXPECT_EQ(total->text(), "Total Words In This List: 2");

    // Rename twice, then save: the list moves to the end under the new name.
    for (const char* name : {"Storms", "Wild Weather"}) {
        Click("EditList", "Toolbar1_4");
        Settle(0);
        QWidget* rename = Screen("ChangeListName");
        Activate(rename);
        auto* box = Control<QLineEdit>("ChangeListName", "TheName");
        // The box opens with the present name; selecting it all lets the typed name replace it
        // instead of being added to it.
        box->selectAll();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
        Activate(editor);
        EXPECT_TRUE(WaitFor([&] { return editor->windowTitle() == name; }, 1000));
    }
    // So far a word was added, edited and deleted and the list renamed twice, yet the file is as
    // it was. The editor works on its own copy until the save.
    EXPECT_EQ(Bytes(), kThreeLists);
    desktop().answers = {Answer::Yes};
    Click("EditList", "Toolbar1_5");
    Settle(0);
    EXPECT_EQ(desktop().messages.back().text, "Save changes to list?");
    EXPECT_EQ(desktop().messages.back().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(FindScreen("EditList"), nullptr);
    // Weather was the first list and now stands last, so its place at the front and the marker
    // after it are gone and a marker stands before the new name. Only the last of the two new
    // names reaches the file.
    EXPECT_EQ(Bytes(), "kitchen Tools\r\nwhisk\r\na tool for beating eggs\r\n<New List>\r\n"
                       "Animals\r\ncat\r\na small pet\r\n<New List>\r\n"
                       "Wild Weather\r\ndrizzles\r\nlight rain\r\ngale\r\na very strong wind\r\n");
}

TEST_F(ListScreens, EditorKeepsEverythingWhenTheSaveFailsOrIsDeclined) {
    struct Row {
        const char* button;
        std::vector<Answer> answers;
        bool failWrite;
        bool stillOpen;
    };
    // The first three rows must leave the editor open with its words, each for a different reason.
    // The last two leave on purpose and throw the change away.
    const Row rows[] = {
        {"Toolbar1_5", {Answer::Cancel}, false, true}, // Save and Quit, Cancel
        {"Toolbar1_6", {Answer::No}, false, true},     // Cancel, No
        {"Toolbar1_5", {Answer::Yes}, true, true},     // the store refuses
        {"Toolbar1_5", {Answer::No}, false, false},    // leave without saving
        {"Toolbar1_6", {Answer::Yes}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        QWidget* editor = OpenEditorOn(0); // Animals
        ASSERT_NE(editor, nullptr);
        auto* words = Control<QListWidget>("EditList", "WordList");
        Click("EditList", "Toolbar1_1");
        Settle(0);
        Activate(Screen("AddWord"));
        QTest::keyClicks(Control<QLineEdit>("AddWord", "Text1"), "dog");
        QTest::keyClicks(Control<QLineEdit>("AddWord", "Text2"), "a loyal pet");
        Click("AddWord", "Command1");
        Activate(editor);
        ASSERT_TRUE(WaitFor([&] { return words->count() == 2; }, 1000));

        // Switched on just for the click that saves and off again right after it, so the failure
        // cannot reach any other step.
        ListStore::FailWritesForTesting(r.failWrite);
        desktop().messages.clear();
        desktop().answers.assign(r.answers.begin(), r.answers.end());
        Click("EditList", r.button);
        Settle(0);
        ListStore::FailWritesForTesting(false);
        // Holds for all five rows: the added "dog" reaches the file neither when the save is
        // declined nor when it fails.
        EXPECT_EQ(Bytes(), kThreeLists);
        EXPECT_EQ(FindScreen("EditList") != nullptr, r.stillOpen);
        // `words` may be read only while the editor is open, since the list goes with its window.
        if (r.stillOpen)
            EXPECT_EQ(Items(words), (QStringList{"cat", "dog"}));
        if (r.failWrite) {
            // The first message is the question whether to save, answered Yes; the second reports
            // the failure.
            ASSERT_EQ(desktop().messages.size(), 2u);
            EXPECT_TRUE(desktop().messages[1].text.contains("not saved"));
        }
        if (std::string(r.button) == "Toolbar1_6") {
            EXPECT_EQ(desktop().messages[0].text, "Quit without saving changes?");
            EXPECT_EQ(desktop().messages[0].caption, "Quit?");
        }
        test::CloseAllWindows();
        OpenTitle();
        Settle(0);
        title = Screen("Title");
    }
}

// Letters Windows-1252 lacks are typed as any others: the list file keeps
// them as references, every screen shows the letters, and a meaning whose
// stored form passes a line of the file is refused where it is typed.
TEST_F(ListScreens, CyrillicTypedInTheAddWindowIsStoredAsReferencesAndShownAsTyped) {
    const QString cat = QString::fromUtf8("\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0"); // кошка
    // Each letter becomes its decimal code between &# and a semicolon; the first is U+043A, which
    // is 1082. Five letters thus take 35 bytes in the file.
    const std::string stored = "&#1082;&#1086;&#1096;&#1082;&#1072;";
    QWidget* editor = OpenEditorOn(0); // Animals
    ASSERT_NE(editor, nullptr);
    auto* words = Control<QListWidget>("EditList", "WordList");
    Click("EditList", "Toolbar1_1");
    Settle(0);
    Activate(Screen("AddWord"));
    auto* word = Control<QLineEdit>("AddWord", "Text1");
    auto* meaning = Control<QLineEdit>("AddWord", "Text2");
    Type(word, cat);
    // 585 letters of seven bytes each fit a line of 4,096; one more does not.
    Type(meaning, QString(586, QChar(0x44F)));
    desktop().messages.clear();
    Click("AddWord", "Command1");
    Settle(0);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_TRUE(desktop().messages[0].text.startsWith("The meaning is too long to be stored"))
        << desktop().messages[0].text.toStdString();
    ASSERT_NE(FindScreen("AddWord"), nullptr);
    EXPECT_TRUE(meaning->hasFocus());
    // Nothing of the refused text was cut off. One letter fewer is enough: 586 references take
    // 4,102 bytes, 585 take 4,095.
    EXPECT_EQ(meaning->text().size(), 586);
    QTest::keyClick(meaning, Qt::Key_Backspace);
    QTest::keyClick(meaning, Qt::Key_Return);
    Activate(editor);
    ASSERT_TRUE(WaitFor([&] { return words->count() == 2; }, 1000));
    EXPECT_EQ(Items(words), (QStringList{"cat", cat}));

    desktop().answers = {Answer::Yes};
    Click("EditList", "Toolbar1_5"); // Save and Quit
    Settle(0);
    std::string longMeaning;
    for (int i = 0; i < 585; ++i)
        longMeaning += "&#1103;";
    // "Animals" is already the last list, so moving the saved list to the end changes no order,
    // and the result is the old bytes with the new pair after them.
    EXPECT_EQ(Bytes(), kThreeLists + stored + "\r\n" + longMeaning + "\r\n");

    // Opened again: the letters in the list and in the edit window; stored
    // again unchanged, the file keeps its bytes.
    test::CloseAllWindows();
    OpenTitle();
    Settle(0);
    editor = OpenEditorOn(0);
    ASSERT_NE(editor, nullptr);
    words = Control<QListWidget>("EditList", "WordList");
    // Reading turns the references back into letters, so the screen never shows the stored form.
    EXPECT_EQ(Items(words), (QStringList{"cat", cat}));
    words->setCurrentRow(1);
    QTest::keyClick(words, Qt::Key_Return);
    Settle(0);
    Activate(Screen("EditWord"));
    EXPECT_EQ(Control<QLineEdit>("EditWord", "TheWord")->text(), cat);
    EXPECT_EQ(Control<QLineEdit>("EditWord", "TheMeaning")->text(), QString(585, QChar(0x44F)));
    Click("EditWord", "Command1");
    Activate(editor);
    desktop().answers = {Answer::Yes};
    Click("EditList", "Toolbar1_5");
    Settle(0);
    // The stored references are not encoded a second time: had the edit window taken them over as
    // plain text, the & signs could have been changed on the way back.
    EXPECT_EQ(Bytes(), kThreeLists + stored + "\r\n" + longMeaning + "\r\n");
}

TEST_F(ListScreens, BuilderTypesPairsByKeyboardAndSavesAtTheEnd) {
    Put("No Lists\r\n");
    QWidget* builder = OpenBuilder("Colours");
    ASSERT_NE(builder, nullptr);
    auto* word = Control<QLineEdit>("MakeNewList", "TheWord");
    auto* meaning = Control<QLineEdit>("MakeNewList", "TheMeaning");
    auto* list = Control<QListWidget>("MakeNewList", "WordList1");
    auto* number = Control<QLabel>("MakeNewList", "Label1");
    auto* total = Control<QLabel>("MakeNewList", "Label3");
    EXPECT_EQ(number->text(), "Word Number: 1");
    EXPECT_EQ(total->text(), "Total words in this list: 0");

    // Enter moves between the boxes until both hold text.
    EXPECT_TRUE(word->hasFocus());
    QTest::keyClicks(word, "red");
    QTest::keyClick(word, Qt::Key_Return);
    EXPECT_TRUE(meaning->hasFocus());
    QTest::keyClicks(meaning, "rot");
    QTest::keyClick(meaning, Qt::Key_Return);
    EXPECT_TRUE(word->hasFocus());
    QTest::keyClicks(word, "blue");
    // The meaning is typed straight into its box and the pair is added with the toolbar, so both
    // ways of adding a pair are used.
    QTest::keyClicks(meaning, "blau");
    Click("MakeNewList", "Toolbar1_1");
    EXPECT_EQ(Items(list), (QStringList{"red", "blue"}));
    // The number names the word to be typed next, so with two words in the list it reads 3.
    EXPECT_EQ(number->text(), "Word Number: 3");

    // A line break (a multi-line text dropped into the box) is refused where
    // it was typed, with the typing kept.
    QTest::keyClicks(word, "green");
    meaning->setText(QString::fromUtf8("gr\xC3\xBCn\nleaf"));
    QTest::keyClick(meaning, Qt::Key_Return);
    EXPECT_TRUE(desktop().messages.back().text.contains("line break"));
    EXPECT_EQ(word->text(), "green");
    EXPECT_EQ(list->count(), 2);
    word->clear();
    meaning->clear();

    // Hey messages.
    struct Hey {
        const char* button;
        const char* text;
    };
    // Both the selection and the current row are cleared, so the delete and edit buttons find
    // nothing chosen whichever of the two they look at.
    list->clearSelection();
    list->setCurrentRow(-1);
    const Hey heys[] = {
        {"Toolbar1_1",
         "To add a word, you must first type a word and definition in the spaces below."},
        {"Toolbar1_2", "You must first choose a word to delete from the list below."},
        {"Toolbar1_3", "You need to choose a word to edit from the list below."},
    };
    for (const Hey& h : heys) {
        Click("MakeNewList", h.button);
        EXPECT_EQ(desktop().messages.back().text, h.text);
        EXPECT_EQ(desktop().messages.back().caption, "Hey!");
    }

    // Take "red" back, add it again: it moves to the end.
    list->setCurrentRow(0);
    Click("MakeNewList", "Toolbar1_3");
    EXPECT_EQ(word->text(), "red");
    EXPECT_EQ(meaning->text(), "rot");
    // Editing takes the pair out of the list and puts it in the boxes. Until it is added again it
    // exists only there.
    EXPECT_EQ(Items(list), QStringList{"blue"});
    QTest::keyClick(word, Qt::Key_Return);
    EXPECT_EQ(Items(list), (QStringList{"blue", "red"}));

    // Rename: refused names keep asking with what was typed; cancel changes nothing.
    desktop().inputs = {QString("No Lists"), QString("Farben"), std::nullopt};
    // One click uses up two of the queued inputs: "No Lists" is refused and the box comes back
    // holding it, then "Farben" is accepted. The empty third input stays queued and acts as the
    // cancel of the next rename.
    Click("MakeNewList", "Toolbar1_5");
    EXPECT_EQ(builder->windowTitle(), "Farben");
    EXPECT_EQ(desktop().inputBoxes.size(), 2u);
    EXPECT_EQ(desktop().inputBoxes[1].initial, "No Lists");
    EXPECT_EQ(desktop().messages.back().text, "List name changed successfully.");
    Click("MakeNewList", "Toolbar1_5");
    EXPECT_EQ(desktop().inputBoxes.back().initial, "Farben");
    EXPECT_EQ(desktop().messages.back().text, "You did not change the list name.");

    // Save and Quit answered No keeps the typed pair in the list.
    QTest::keyClicks(word, "black");
    QTest::keyClicks(meaning, "schwarz");
    desktop().answers = {Answer::No};
    // The typed pair is added before the question is asked, which is why No still finds "black" in
    // the list and the boxes empty.
    Click("MakeNewList", "Toolbar1_6");
    EXPECT_EQ(desktop().messages.back().caption, "Confirm Save");
    EXPECT_EQ(Items(list), (QStringList{"blue", "red", "black"}));
    EXPECT_TRUE(word->text().isEmpty());

    // A failed save keeps the builder open with its words.
    ListStore::FailWritesForTesting(true);
    desktop().answers = {Answer::Yes};
    Click("MakeNewList", "Toolbar1_6");
    ListStore::FailWritesForTesting(false);
    EXPECT_NE(FindScreen("MakeNewList"), nullptr);
    EXPECT_EQ(list->count(), 3);
    // The failed write leaves the old file whole, with no part of the new list in it.
    EXPECT_EQ(Bytes(), "No Lists\r\n");

    // Quit, Save? Yes.
    desktop().answers = {Answer::Yes};
    Click("MakeNewList", "Toolbar1_7");
    Settle(0);
    EXPECT_EQ(desktop().messages.back().text, "Save this list before leaving?");
    EXPECT_EQ(FindScreen("MakeNewList"), nullptr);
    // The first real list takes the place of the "No Lists" line, and with only one list there is
    // no marker line. The words keep the order of the builder's list, so "red" comes after "blue".
    EXPECT_EQ(Bytes(), "Farben\r\nblue\r\nblau\r\nred\r\nrot\r\nblack\r\nschwarz\r\n");
}

TEST_F(ListScreens, BuilderSavesAListWithoutWordsAndPickerWindowClosesAfterOneCharacter) {
    QWidget* builder = OpenBuilder("Empty");
    ASSERT_NE(builder, nullptr);
    auto* word = Control<QLineEdit>("MakeNewList", "TheWord");
    auto* meaning = Control<QLineEdit>("MakeNewList", "TheMeaning");
    struct Pick {
        int value; // -1: leave the bar as it opens
        const char* button;
        const char* wordAfter;
        const char* meaningAfter;
    };
    // The rows build on each other, as the boxes are not emptied in between. FLButton_0 adds to
    // the word and FLButton_1 to the meaning: 209 is an N with tilde, 255 a y with two dots, which
    // joins the "A" from the first row.
    const Pick picks[] = {
        {-1, "FLButton_0", "A", ""},
        {209, "FLButton_1", "A", "\xC3\x91"},
        {255, "FLButton_0", "A\xC3\xBF", "\xC3\x91"},
    };
    for (const Pick& p : picks) {
        Click("MakeNewList", "Toolbar1_4");
        Settle(0);
        QWidget* fl = Screen("FLForm");
        ASSERT_NE(fl, nullptr);
        Activate(fl);
        auto* bar = Control<QScrollBar>("FLForm", "LScroll");
        // The lowest value is a special case: at 191 the label shows a plain "A" and not the
        // character with that code. From 192, the A with grave accent, the value is the code of
        // the letter itself.
        EXPECT_EQ(bar->value(), 191);
        EXPECT_EQ(bar->minimum(), 191);
        EXPECT_EQ(bar->maximum(), 255);
        EXPECT_EQ(Control<QLabel>("FLForm", "CharLabel")->text(), "A");
        if (p.value >= 0)
            bar->setValue(p.value);
        Click("FLForm", p.button);
        Settle(0);
        // The window closes after a single letter, so every row has to open it again.
        EXPECT_EQ(FindScreen("FLForm"), nullptr);
        EXPECT_EQ(word->text(), QString::fromUtf8(p.wordAfter));
        EXPECT_EQ(meaning->text(), QString::fromUtf8(p.meaningAfter));
    }
    // The picker window also closes when the builder is clicked.
    Click("MakeNewList", "Toolbar1_4");
    Settle(0);
    Activate(Screen("FLForm"));
    QTest::keyClick(Control<QScrollBar>("FLForm", "LScroll"), Qt::Key_Right);
    EXPECT_EQ(Control<QScrollBar>("FLForm", "LScroll")->value(), 192);
    EXPECT_EQ(Control<QLabel>("FLForm", "CharLabel")->text(), QString::fromUtf8("\xC3\x80"));
    Activate(builder);
    EXPECT_TRUE(WaitFor([] { return FindScreen("FLForm") == nullptr; }, 1000));

    // Save also takes a pair still in the boxes, so both are emptied to leave a list that really
    // has no words.
    word->clear();
    meaning->clear();
    desktop().answers = {Answer::Yes};
    Click("MakeNewList", "Toolbar1_6");
    Settle(0);
    // A list without words is stored as its name line alone, after a marker line that parts it
    // from the list before.
    EXPECT_EQ(Bytes(), kThreeLists + "<New List>\r\nEmpty\r\n");
}

TEST_F(ListScreens, OptionsBackUpAndRestoreTheListFileByteForByte) {
    // A last line without CR LF comes back with one, as every line is written.
    const std::string original = kThreeLists + "<New List>\r\nLast\r\n";
    Put(original);
    QWidget* options = FromToolbar("Options", "ProgramOptions");
    ASSERT_NE(options, nullptr);
    // Program Options takes the title's place instead of opening beside it, so the title is looked
    // for again once the options are closed.
    EXPECT_EQ(FindScreen("Title"), nullptr);
    desktop().answers = {Answer::Yes};
    Click("ProgramOptions", "Command2");
    Settle(0);
    EXPECT_EQ(desktop().messages.back().text,
              "Backup successful. TheLists.dat has been saved as TheLists.bak");
    EXPECT_EQ(desktop().messages.back().caption, "Backup Complete");
    EXPECT_EQ(Read(appFolder() / "TheLists.bak"), original);
    EXPECT_EQ(FindScreen("ProgramOptions"), nullptr);
    EXPECT_NE(FindScreen("Title"), nullptr);

    // The list file is overwritten before the restore, so the old bytes can only have come from
    // the backup.
    Put("No Lists\r\n");
    FromToolbar("Options", "ProgramOptions");
    desktop().answers = {Answer::Yes};
    Click("ProgramOptions", "Command3");
    Settle(0);
    EXPECT_EQ(desktop().messages.back().text, "Restore successful.");
    EXPECT_EQ(desktop().messages.back().caption, "Restore Complete");
    EXPECT_EQ(Bytes(), original);
}

TEST_F(ListScreens, OptionsSayPlainlyWhenBackUpOrRestoreCannotWork) {
    // breakIt spoils the files before the options screen is opened. The caption and a part of the
    // text are then looked for in the last message recorded.
    struct Row {
        const char* button;
        std::function<void()> breakIt;
        const char* caption;
        const char* textPart;
    };
    const auto bak = appFolder() / "TheLists.bak";
    // The rows cover a missing backup, a missing list file and, at the backup's path, a folder, a
    // link into a folder that does not exist and a FIFO. A plain open of a FIFO for reading would
    // wait for a writer, so its kind has to be noticed first.
    const Row rows[] = {
        {"Command3", [&] { std::filesystem::remove_all(bak); }, "Error",
         "No Backup file can be found"},
        {"Command2", [&] { std::filesystem::remove(ListFile()); }, "Backup", "could not be read"},
        // A backup that cannot be written says why.
        {"Command2", [&] { std::filesystem::create_directories(bak / "x"); }, "Backup",
         "TheLists.bak\" is a folder, not a file. It was not changed. No backup was made."},
        {"Command2",
         [&] { std::filesystem::create_symlink(appFolder() / "gone" / "TheLists.bak", bak); },
         "Backup", "could not be written: No such file or directory. No backup was made."},
        // What is no file where the backup is read: said for what it is, at once.
        {"Command3", [&] { ASSERT_EQ(::mkfifo(bak.c_str(), 0644), 0); }, "Error",
         "TheLists.bak\" is a FIFO (named pipe), not a file. The Vocabulary List was not "
         "restored. It is unchanged."},
        {"Command3", [&] { std::filesystem::create_directories(bak); }, "Error",
         "TheLists.bak\" is a folder, not a file."},
    };
    // A reader waiting on the FIFO ends the run instead of hanging it.
    ::alarm(120);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.textPart);
        // Written again for every row, and before breakIt, because one row deletes the list file
        // and its deletion must not be undone.
        Put(kThreeLists);
        r.breakIt();
        // Asked after breakIt: in the row that removes the list file there is nothing left to
        // compare.
        const bool listThere = std::filesystem::exists(ListFile());
        FromToolbar("Options", "ProgramOptions");
        desktop().answers = {Answer::Yes};
        Click("ProgramOptions", r.button);
        Settle(0);
        EXPECT_EQ(desktop().messages.back().caption, r.caption);
        EXPECT_TRUE(desktop().messages.back().text.contains(r.textPart))
            << desktop().messages.back().text.toStdString();
        EXPECT_NE(FindScreen("ProgramOptions"), nullptr);
        EXPECT_FALSE(ProgramEnded());
        if (listThere)
            EXPECT_EQ(Bytes(), kThreeLists);
        // No: a beep and nothing else.
        const auto before = desktop().messages.size();
        desktop().answers = {Answer::No};
        // The count is taken before the click because the beeps add up over the rows. The one
        // message more than before is the question itself.
        const int beeps = desktop().beeps;
        Click("ProgramOptions", r.button);
        EXPECT_EQ(desktop().beeps, beeps + 1);
        EXPECT_EQ(desktop().messages.size(), before + 1);
        Click("ProgramOptions", "Command4");
        Settle(0);
        // Removes whatever the row put there: a folder with its contents, a FIFO, or the link
        // itself and not what it points to. A leftover would make the next row's mkfifo or
        // create_symlink fail, as both need a free path.
        std::filesystem::remove_all(bak);
    }
    ::alarm(0);
}

TEST_F(ListScreens, LinkPointsTheProgramAtAnotherFolderThroughASymlink) {
    const auto share = appFolder().parent_path() / "share";
    std::filesystem::create_directories(share / "empty");
    std::ofstream(share / "TheLists.dat", std::ios::binary) << "Shared\r\nbonjour\r\nhello\r\n";
    // The name here is in lower case only, so this folder has no TheLists.dat and is refused. In
    // the shared folder the chosen name may differ in case, because the file with the exact name
    // lies there.
    std::ofstream(share / "empty" / "thelists.dat", std::ios::binary) << "Other\r\n";
    const auto mounted = appFolder().parent_path() / "mounted";
    std::filesystem::create_directory_symlink(share, mounted);
    // The whole settings file is kept for comparison, so a change to any line would be noticed,
    // not just to the one with the folder.
    const std::string settingsBefore = Read(appFolder() / kSettingsFileName);

    FromToolbar("Options", "ProgramOptions");
    // Cancel, a folder without TheLists.dat, then No: nothing changes.
    desktop().files = {"", PathToQString(share / "empty" / "thelists.dat"),
                       PathToQString(mounted / "thelists.DAT")};
    desktop().answers = {Answer::No};
    // The three clicks use one file choice each. The cancelled dialog says nothing, the second
    // choice is refused and only the third reaches the question, so one answer is enough and two
    // messages are expected.
    for (int i = 0; i < 3; ++i)
        Click("ProgramOptions", "Command1");
    EXPECT_EQ(desktop().dialogs.size(), 3u);
    EXPECT_EQ(desktop().dialogs[0], "Link to Vocabulary List File");
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_TRUE(desktop().messages[0].text.contains("TheLists.dat"));
    EXPECT_EQ(desktop().messages[1].text,
              "Are you sure you want to link to this Vocabulary List File?");
    EXPECT_EQ(desktop().messages[1].caption, "Use this file?");
    EXPECT_EQ(Read(appFolder() / kSettingsFileName), settingsBefore);

    desktop().files = {PathToQString(mounted / "thelists.DAT")};
    desktop().answers = {Answer::Yes};
    Click("ProgramOptions", "Command1");
    EXPECT_EQ(desktop().messages.back().text, "Link successful.");
    EXPECT_NE(FindScreen("ProgramOptions"), nullptr);
    // The folder is stored by the path that was chosen, with a slash at the end, and not by the
    // place the symlink leads to.
    EXPECT_EQ(SettingsLine(appFolder(), 4), mounted.string() + "/");

    Click("ProgramOptions", "Command4"); // Exit Program Options
    Settle(0);
    // Once the options are closed, State() holds the folder joined with the exact file name,
    // whatever case was used when choosing it.
    EXPECT_EQ(State().ListFilePath, mounted.string() + "/TheLists.dat");
    Click("Title", "Command1_0");
    Settle(0);
    auto* lists = Control<QListWidget>("ChooseList", "TheLists");
    ASSERT_NE(lists, nullptr);
    // The entry is the list's name with its number of words. The shared file has one word and
    // meaning pair, hence 1.
    EXPECT_EQ(Items(lists), QStringList{"Shared( 1 words)"});
}

// The teacher's road: a list with accents typed in, offered for an activity,
// backed up, deleted and restored, all through the windows.
TEST_F(ListScreens, CreateBackUpDeleteAndRestoreAListThroughTheWindows) {
    QWidget* builder = OpenBuilder("Caf\u00e9 words");
    ASSERT_NE(builder, nullptr);
    auto* word = Control<QLineEdit>("MakeNewList", "TheWord");
    auto* meaning = Control<QLineEdit>("MakeNewList", "TheMeaning");
    Type(word, "caf");
    Click("MakeNewList", "Toolbar1_4"); // Foreign
    Settle(0);
    Activate(Screen("FLForm"));
    // 233 is E9, the accented e, which completes the word begun with "caf".
    Control<QScrollBar>("FLForm", "LScroll")->setValue(233);
    Click("FLForm", "FLButton_0");
    Settle(0);
    Activate(builder);
    QTest::keyClick(word, Qt::Key_Return);
    Type(meaning, "coffee shop");
    // Both boxes hold text by now, so this Return adds the pair; the one before only moved on to
    // the empty meaning.
    QTest::keyClick(meaning, Qt::Key_Return);
    desktop().answers = {Answer::Yes};
    Click("MakeNewList", "Toolbar1_6");
    Settle(0);
    const std::string withCafe =
        kThreeLists + "<New List>\r\nCaf\xE9 words\r\ncaf\xE9\r\ncoffee shop\r\n";
    // The backup, the deletion and the restore below all build on these bytes, so the test stops
    // here if they differ. Name and word hold the accented letter as the single byte E9.
    ASSERT_EQ(Bytes(), withCafe);

    desktop().answers = {Answer::Yes};
    FromToolbar("Options", "ProgramOptions");
    Click("ProgramOptions", "Command2"); // back up, then home
    Settle(0);

    FromToolbar("Delete List", "DeleteList");
    auto* lists = Control<QListWidget>("DeleteList", "TheLists");
    // Row 3 is the fourth list in file order, the one just made, as new lists are added at the
    // end.
    lists->setCurrentRow(3);
    Click("DeleteList", "Command1");
    Click("DeleteList", "Command3");
    Click("DeleteList", "Command2");
    Settle(0);
    // Deleting the last list also removes the marker line before it, so the file matches the
    // starting bytes exactly.
    EXPECT_EQ(Bytes(), kThreeLists);

    desktop().answers = {Answer::Yes};
    FromToolbar("Options", "ProgramOptions");
    Click("ProgramOptions", "Command3"); // restore, then home
    Settle(0);
    // The backup was made before the deletion, so the deleted list comes back with it, accents
    // included.
    EXPECT_EQ(Bytes(), withCafe);

    Click("Title", "Command1_1"); // a crossword
    Settle(0);
    auto* choices = Control<QListWidget>("ChooseList", "TheLists");
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(Items(choices).contains(QString::fromUtf8("Caf\xC3\xA9 words( 1 words)")))
        << Items(choices).join("|").toStdString();
}

} // namespace
} // namespace lq
