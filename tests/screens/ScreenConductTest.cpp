// How every screen answers the keyboard and the mouse: windows that keep
// their size, the default button and Enter, the focus that can be seen, the
// font lists, the file filters, and the browser that does not start.
#include "PagesScreenSupport.h"

#include "platform/Style.h"
#include "publish/SaveActivity.h"
#include "wizard/Generation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <fstream>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Unlike the road test, these tests set the state by hand and open the screen they need directly.
// Setup supplies a list "Farm" of six words, a number that the word picker test relies on.
class ScreenConduct : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        std::string lists = "Farm\r\n";
        for (const char* w : {"cat", "dog", "cow", "hen", "horse", "sheep"})
            lists += std::string(w) + "\r\nmeaning of " + w + "\r\n";
        Write(lists);
        // Some tests open a wizard or list screen without the title screen, so the path of the
        // list file is set here for them.
        State().ListFilePath = (appFolder() / "TheLists.dat").string();
    }
    void TearDown() override {
        // Runs while the scripted desktop is still installed; the base teardown replaces it.
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    void Write(const std::string& lists) {
        // Replaces the whole file, so a test that calls this again loses "Farm" unless it writes
        // it too. Binary mode keeps CR LF and single bytes such as 0xC9 unchanged.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << lists;
    }

    // A click of the mouse in the middle of a control.
    void Press(const char* screen, const char* name) {
        auto* control = Control<QWidget>(screen, name);
        ASSERT_NE(control, nullptr);
        // A real mouse event, unlike the fixture's Click, goes through the control's focus policy.
        // That is what lets tests check that a click takes no focus.
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        Settle(0);
    }
    // A freshly generated activity of that kind on the results screen.
    void Results(std::int16_t kind) {
        // Fills in by hand what the wizard and generation would leave, with two words stored from
        // index 1. No page files are written, so a test that needs the temporary folder or a page
        // creates it itself.
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.ListName = "Pets";
        s.WordCount = 2;
        s.Words[1] = "cat";
        s.Words[2] = "dog";
        s.Definitions[1] = "a pet that purrs";
        s.Definitions[2] = "a pet that barks";
        SetDefaultPageFormat(s, AppFolder());
        OpenFormatForm();
        // A failed assertion here returns from this helper only; the calling test goes on.
        ASSERT_NE(Front("FormatForm"), nullptr);
        Lists().WBank1 = {"a pet that purrs", "a pet that barks"};
        Lists().WBank2 = {"cat", "dog"};
        Lists().AnswerList = {"cat", "dog"};
    }
};

TEST_F(ScreenConduct, AddWordWindowKeepsItsSizeWhateverAccentIsShown) {
    State().ListName = "Farm";
    OpenEditList();
    ASSERT_NE(Front("EditList"), nullptr);
    Press("EditList", "Toolbar1_1"); // "Add Word"
    QWidget* window = Front("AddWord");
    ASSERT_NE(window, nullptr);
    Press("AddWord", "Command3"); // "Foreign Characters..."
    Settle(20);
    // The arrow keys below go to whatever has the focus, so the loop means nothing unless the
    // scroll bar has it.
    ASSERT_EQ(Focused(), "LScroll");
    const QSize size = window->size();
    const QPoint place = window->pos();
    QStringList changed;
    // Makes 64 key presses, one for each code from 192 to 255, the range that holds the accented
    // letters in Latin-1.
    for (int code = 192; code <= 255; ++code) {
        Key(Qt::Key_Right);
        Settle(0);
        // Failures are gathered by the label shown, so one run reports every character that moved
        // or resized the window rather than just the first.
        if (window->size() != size || window->pos() != place)
            changed << Control<QLabel>("AddWord", "CharLabel")->text();
    }
    EXPECT_TRUE(changed.isEmpty())
        << "the window moved or changed size at " << changed.join(' ').toStdString();
    // Its size holds what it shows: the picker reaches no further than the window.
    auto* picker = Control<QWidget>("AddWord", "Frame1");
    EXPECT_TRUE(window->rect().contains(QRect(picker->mapTo(window, QPoint()), picker->size())));
}

// Enter presses the button drawn as the default; a click on another button
// leaves the focus, and so the default, where they were.
TEST_F(ScreenConduct, SecondCrosswordScreenEnterMakesTheBestPuzzle) {
    State().ActivityKind = kCrossword;
    State().ListName = "Farm";
    OpenWizBack();
    ASSERT_NE(Front("CrossOption1"), nullptr);
    // Enter goes to the focused control and must lead on to the second screen without any click.
    Key(Qt::Key_Return);
    QWidget* screen = Front("CrossOption2");
    ASSERT_NE(screen, nullptr);
    auto* choose = Control<QPushButton>("CrossOption2", "Command1");
    auto* best = Control<QPushButton>("CrossOption2", "Command2");
    EXPECT_EQ(Focused(), "Command2");
    EXPECT_TRUE(best->isDefault());
    EXPECT_FALSE(choose->isDefault());
    // Tab to the other button: it is drawn as the default while it has the
    // keyboard, and the bold one is not.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), "Command1");
    EXPECT_TRUE(choose->isDefault());
    EXPECT_FALSE(best->isDefault());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(best->isDefault());
    EXPECT_FALSE(choose->isDefault());
    Key(Qt::Key_Return);
    // Shows that Enter ran Command2, the button that had just become the default again, and not
    // Command1.
    EXPECT_EQ(State().BestPuzzle, 1);
    EXPECT_TRUE(WaitFor([] { return FindScreen("CrossOption2") == nullptr; }));
}

TEST_F(ScreenConduct, WordPickerEnterAfterChooseAllContinues) {
    State().ActivityKind = kWordSearch;
    State().ListName = "Farm";
    OpenWizBack();
    ASSERT_NE(Front("PickWords"), nullptr);
    ASSERT_EQ(Focused(), "TheWords");
    Press("PickWords", "ChooseRandom"); // "Choose All Words"
    // All six words of "Farm" must be selected; the same number must arrive in MarkedCount once
    // Enter has continued.
    EXPECT_EQ(Control<QListWidget>("PickWords", "TheWords")->selectedItems().size(), 6);
    EXPECT_EQ(Focused(), "TheWords") << "a click takes no focus";
    // The focus is on the list, not on a button, so the default stays with Command2 even after
    // ChooseRandom was clicked.
    EXPECT_TRUE(Control<QPushButton>("PickWords", "Command2")->isDefault());
    EXPECT_FALSE(Control<QPushButton>("PickWords", "ChooseRandom")->isDefault());
    Key(Qt::Key_Return);
    EXPECT_NE(Front("QuizOptions"), nullptr) << "Enter runs \"Continue>\"";
    EXPECT_EQ(State().MarkedCount, 6);
}

TEST_F(ScreenConduct, ResultsScreenDrawsAsDefaultTheButtonEnterPresses) {
    Results(kStudyGuide);
    auto* preview = Control<QPushButton>("FormatForm", "Command1");
    auto* save = Control<QPushButton>("FormatForm", "Command2");
    ASSERT_EQ(Focused(), "Command1");
    EXPECT_TRUE(preview->isDefault());
    EXPECT_FALSE(save->isDefault());
    Press("FormatForm", "Command3"); // a formatting dialog, by a click
    ASSERT_NE(Screen("FormatHeading"), nullptr);
    // The dialog now has the keyboard, so QApplication's focus widget would say nothing about the
    // results screen. The window's own focusWidget() still remembers which child gets the focus
    // back.
    EXPECT_EQ(FindScreen("FormatForm")->focusWidget(), preview) << "a click takes no focus";
}

TEST_F(ScreenConduct, EnterOnTheViewEditListOpensTheListChosen) {
    // The file holds "Farm" first and "Birds" second, but the screen shows them sorted. End
    // therefore lands on "Farm", whereas opening by file position would give "Birds".
    Write("Farm\r\ncat\r\na pet\r\n<New List>\r\nBirds\r\nowl\r\na bird of the night\r\n");
    OpenTitle();
    OpenEditChooseList();
    ASSERT_NE(Front("EditChooseList"), nullptr);
    ASSERT_EQ(Focused(), "TheLists");
    Key(Qt::Key_End); // "Farm", the last in display order
    Key(Qt::Key_Return);
    ASSERT_NE(Front("EditList"), nullptr);
    EXPECT_EQ(State().ListName, "Farm");
    EXPECT_EQ(FindScreen("EditChooseList"), nullptr);
}

// The picture of `window` with its controls as they are drawn now.
QImage Picture(QWidget* window) {
    // The fixed format gives every picture the same 32-bit pixel layout, so colours can be
    // compared as plain numbers.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many of the pixels just outside `control`, along its four sides, have
// the focus ring's colour; {left, top, right, bottom}.
std::array<double, 4> RingShare(QWidget* window, QWidget* control) {
    const QImage picture = Picture(window);
    // The picture covers the whole window, so the control's rectangle is mapped into window
    // coordinates even when it sits inside a nested frame.
    const QRect r(control->mapTo(window, QPoint()), control->size());
    const QRgb ring = style::FocusColor().rgb();
    // Walks `count` pixels from `from` and returns the fraction in the ring colour. Points beyond
    // the picture are left out of both counts, and a side with no visible pixel gives 0, which
    // fails the "ring on every side" check.
    const auto share = [&](QPoint from, QPoint step, int count) {
        int hits = 0, seen = 0;
        for (int i = 0; i < count; ++i) {
            const QPoint p = from + step * i;
            if (!picture.rect().contains(p))
                continue;
            ++seen;
            // The mask drops the alpha byte, so only red, green and blue are compared.
            hits += (picture.pixel(p) & 0xFFFFFF) == (ring & 0xFFFFFF) ? 1 : 0;
        }
        return seen ? double(hits) / seen : 0.0;
    };
    const int out = 1; // the first pixel outside the control
    // Four pixels are skipped at each end of a side, so the corners don't count. For a control of
    // 100 by 30, the left and right sides sample 22 pixels each, and the top and bottom 92.
    // QRect::right() and bottom() are the last pixels inside, so adding `out` gives the first one
    // outside.
    return {share(QPoint(r.left() - out, r.top() + 4), QPoint(0, 1), r.height() - 8),
            share(QPoint(r.left() + 4, r.top() - out), QPoint(1, 0), r.width() - 8),
            share(QPoint(r.right() + out, r.top() + 4), QPoint(0, 1), r.height() - 8),
            share(QPoint(r.left() + 4, r.bottom() + out), QPoint(1, 0), r.width() - 8)};
}

TEST_F(ScreenConduct, TheControlWithTheKeyboardHasAClearRing) {
    // Each row names the control under test and the one just before it in the tab order.
    struct Case {
        const char* screen;
        const char* control;
        std::function<void(ScreenConduct&)> open;
        const char* from; // Tab from this control reaches it
    };
    const Case cases[] = {
        {"CrossOption1", "QualityBar",
         [](ScreenConduct&) {
             State().ActivityKind = kCrossword;
             State().ListName = "Farm";
             OpenWizBack();
         },
         "Command1"},
        {"CrossOption1", "Command2",
         [](ScreenConduct&) {
             State().ActivityKind = kCrossword;
             State().ListName = "Farm";
             OpenWizBack();
         },
         "QualityBar"},
        {"EditChooseList", "TheLists",
         [](ScreenConduct&) {
             OpenTitle();
             OpenEditChooseList();
         },
         "Command2"},
        {"CreateList", "NewName",
         [](ScreenConduct&) {
             OpenTitle();
             OpenCreateList();
         },
         "Command1"},
    };
    for (const Case& c : cases) {
        // Names the row in any failure below, since all rows share the same assertions.
        SCOPED_TRACE(std::string(c.screen) + " " + c.control);
        c.open(*this);
        QWidget* window = Front(c.screen);
        ASSERT_NE(window, nullptr);
        auto* control = Control<QWidget>(c.screen, c.control);
        // Parks the keyboard on the preceding control first, so the picture without a ring can be
        // checked before Tab brings the ring up.
        Control<QWidget>(c.screen, c.from)->setFocus(Qt::TabFocusReason);
        Settle(0);
        // The two limits lie far apart: under 20 percent ring colour on each side before, over 90
        // percent after. A ring that is missing or covered on a single side fails.
        for (double share : RingShare(window, control))
            EXPECT_LT(share, 0.2) << "no ring before it has the keyboard";
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), c.control);
        Settle(20);
        for (double share : RingShare(window, control))
            EXPECT_GT(share, 0.9) << "a ring on every side";
        // Two rows open CrossOption1, so a window left over could be found in place of the new
        // one.
        CloseAllWindows();
    }
}

// ---- Font lists ------------------------------------------------------------

TEST_F(ScreenConduct, FontListsOfferEachFamilyOnceByItsNameAlone) {
    // The bracketed suffix must be dropped, which turns the two C059 entries into one. The
    // lower-case "arial" shows that sorting ignores case: by character code it would come last,
    // after "Zeta Sans".
    desktop().fonts = {"Zeta Sans", "C059 [urw]", "C059 [other]", "arial", "DejaVu Sans"};
    Results(kStudyGuide);
    const QStringList expected = {"arial", "C059", "DejaVu Sans", "Zeta Sans"};
    struct Case {
        const char* button;
        const char* dialog;
    };
    for (const Case& c : {Case{"Command3", "FormatHeading"}, Case{"Command7", "FormatPuzzColor"}}) {
        SCOPED_TRACE(c.dialog);
        Press("FormatForm", c.button);
        ASSERT_NE(Front(c.dialog), nullptr);
        auto* fonts = Control<QListWidget>(c.dialog, "List3");
        QStringList shown;
        for (int i = 0; i < fonts->count(); ++i)
            shown << fonts->item(i)->text();
        // Joined into one string, so a failure prints both lists in full.
        EXPECT_EQ(shown.join('|').toStdString(), expected.join('|').toStdString());
        // Row 1 is "C059" in the expected order. visualItemRect gives viewport coordinates, so the
        // click must go to the viewport and not to the list widget.
        const QRect row = fonts->visualItemRect(fonts->item(1));
        QTest::mouseClick(fonts->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    }
    // Both choices reach the state on the click itself, before any OK. PageFontAttr is looked at
    // only after the OK button of the second dialog.
    EXPECT_EQ(State().HeadingFontAttr, "face=\"C059\" ");
    EXPECT_EQ(State().LettersFontName, "C059");
    Press("FormatPuzzColor", "Command2"); // OK
    EXPECT_NE(State().PageFontAttr.find("face=\"C059\""), std::string::npos)
        << State().PageFontAttr;
}

TEST_F(ScreenConduct, TabbingIntoAFontListChoosesNothing) {
    Results(kStudyGuide);
    // These names are absent from the offered fonts, so no row can match them. A list that chose
    // its current row on gaining focus would overwrite them, which the checks after Tab would
    // show.
    State().HeadingFontName = "Not Installed Sans";
    State().HeadingFontAttr = "face=\"Not Installed Sans\" ";
    State().LettersFontName = "Not Installed Serif";

    Press("FormatForm", "Command3");
    ASSERT_NE(Front("FormatHeading"), nullptr);
    Control<QWidget>("FormatHeading", "List1")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "List3");
    EXPECT_EQ(State().HeadingFontName, "Not Installed Sans");
    EXPECT_EQ(State().HeadingFontAttr, "face=\"Not Installed Sans\" ");
    // The first arrow press is a real choice and must change the state at once, which also proves
    // that the list was live when Tab left it alone.
    Key(Qt::Key_Down); // a choice
    EXPECT_EQ(State().HeadingFontAttr, "face=\"Courier New\" ");
    Press("FormatHeading", "Command3"); // Cancel

    Press("FormatForm", "Command7");
    ASSERT_NE(Front("FormatPuzzColor"), nullptr);
    // The focus is set to the control before the list, so that a single Tab enters it as a user
    // would.
    Control<QWidget>("FormatPuzzColor", "Command1")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "List3");
    EXPECT_EQ(State().LettersFontName, "Not Installed Serif");
    Key(Qt::Key_Down);
    EXPECT_EQ(State().LettersFontName, "Courier New");
}

// ---- The browser that does not start --------------------------------------

TEST_F(ScreenConduct, AnOpenerSaysWhenNoBrowserTookThePageAndNamesIt) {
    Results(kWordSearch);
    // Results() writes no pages, so the folder is made here. The pages themselves are not needed,
    // because the scripted desktop only reports the results given below.
    fs::create_directories(TempFolder());
    const QString main = QDir::toNativeSeparators(PathToQString(TempFolder() / "temp.htm"));
    const QString key = QDir::toNativeSeparators(PathToQString(TempFolder() / "tempanswer.htm"));
    const QString help = QDir::toNativeSeparators(PathToQString(AppFolder() / "howtopublish.htm"));
    // %1 takes the file's path in the platform's own separators, so each of the three messages
    // must name its own file.
    const QString said = "No web browser could be started to show the page\n\n%1\n\nYou can "
                         "open that file in your web browser yourself.";

    // One result for each of the three openings below: main page, answer key and help page.
    desktop().openResults = {kShellNoAssociation, kShellNoAssociation, kShellNoAssociation};
    Press("FormatForm", "Command1"); // the main page
    Press("FormatForm", "Command8"); // the answer key
    OpenSaveSteps();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    Press("SaveSteps", "Command3"); // "How do I put this on the web?"
    // Joining the texts checks their number and order along with their wording.
    EXPECT_EQ(
        desktop().MessageTexts().join('\n').toStdString(),
        QStringList({said.arg(main), said.arg(key), said.arg(help)}).join('\n').toStdString());
    EXPECT_EQ(desktop().messages.back().buttons, Buttons::Ok);
}

// ---- The save screen -------------------------------------------------------

TEST_F(ScreenConduct, InstalledTheSaveScreenProposesAFolderAmongTheDocuments) {
    // The teacher's documents folder, as the desktop names it.
    const fs::path home = appFolder().parent_path();
    const fs::path documents = home / "Papers";
    fs::create_directories(home / "config");
    // On Linux, Qt reads the documents folder from user-dirs.dirs in the XDG configuration folder.
    // Pointing that folder into the temporary directory keeps the test away from the real user's
    // documents.
    std::ofstream(home / "config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
    fs::create_directories(documents);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
    // The destructor puts the variable back on every way out, including the early return of a
    // failed ASSERT. An empty old value is treated as unset.
    struct Restore {
        QByteArray value;
        ~Restore() {
            if (value.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", value);
        }
    } restore{oldConfig};

    // Set before the save screen opens, because the proposal is checked as soon as it is shown.
    SetRunsInstalled(true);
    Results(kStudyGuide);
    fs::create_directories(TempFolder());
    // Gives the save something to copy, since Results() generates no page.
    std::ofstream(TempFolder() / "temp.htm") << "<html></html>\r\n";
    const fs::path proposed = documents / "Lexiquill";

    // Opened, it only proposes: nothing is made.
    OpenSaveSteps();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    EXPECT_EQ(Control<QLabel>("SaveSteps", "Label2")->text().toStdString(),
              proposed.string() + "/");
    // The box starts unchecked and the test never touches it; the later check that no save
    // directory is stored depends on that.
    EXPECT_FALSE(Control<QCheckBox>("SaveSteps", "Check1")->isChecked());
    EXPECT_FALSE(fs::exists(proposed));
    // A save that is refused leaves nothing behind either.
    Control<QLineEdit>("SaveSteps", "Text1")->setText("");
    Press("SaveSteps", "Command4");
    EXPECT_FALSE(fs::exists(proposed));
    // Exactly one message, the refusal. The save screen stays open after it, and the next lines
    // type a name into the same field.
    ASSERT_EQ(desktop().messages.size(), 1u);

    Control<QLineEdit>("SaveSteps", "Text1")->setText("Pets");
    Press("SaveSteps", "Command4"); // "Save!"
    // The folder name typed is added below the proposed folder, so the save creates both levels at
    // once: "Lexiquill" and, inside it, "Pets".
    EXPECT_TRUE(fs::exists(proposed / "Pets" / "temp.htm"));
    EXPECT_EQ(desktop().messages.back().text, "The folder was successfully saved!");
    EXPECT_EQ(StoredSaveDirectory(AppFolder()), "") << "nothing remembered";

    // Run from the build folder, the application folder as before.
    SetRunsInstalled(false);
    // The screen is opened anew, so the label reflects the changed setting.
    OpenSaveSteps();
    ASSERT_NE(Front("SaveSteps"), nullptr);
    EXPECT_EQ(Control<QLabel>("SaveSteps", "Label2")->text().toStdString(),
              AppFolder().string() + "/");
}

// ---- Filters and the export list -------------------------------------------

TEST_F(ScreenConduct, FileFiltersNameTheListFileAndOnlyPicturesAPageShows) {
    OpenProgramOptions();
    ASSERT_NE(Front("ProgramOptions"), nullptr);
    // An empty name is the scripted form of a cancelled dialog. The filter is still recorded,
    // which is all this test looks at.
    desktop().files = {""}; // cancelled
    Press("ProgramOptions", "Command1");
    ASSERT_EQ(desktop().filters.size(), 1);
    EXPECT_EQ(desktop().filters.last().toStdString(), "Vocabulary List Files (TheLists.dat)");
    CloseAllWindows();

    Results(kWordSearch);
    struct Case {
        const char* button;
        const char* dialog;
        const char* option;
    };
    for (const Case& c : {Case{"Command4", "FormatBackground", "Option3"},
                          Case{"Command5", "FormatClipArt", "Option2"},
                          Case{"Command7", "FormatPuzzColor", "Option3"}}) {
        SCOPED_TRACE(c.dialog);
        Press("FormatForm", c.button);
        ASSERT_NE(Front(c.dialog), nullptr);
        desktop().files = {""};
        // The recorded filters pile up over the loop, so each row checks for one more than before
        // rather than for a fixed number.
        const auto before = desktop().filters.size();
        // Choosing the option opens the file dialog at once, so the cancelled answer is queued
        // before it.
        Control<QAbstractButton>(c.dialog, c.option)->click();
        ASSERT_EQ(desktop().filters.size(), before + 1);
        EXPECT_EQ(desktop().filters.last().toStdString(), "Picture Files (*.jpg *.gif *.bmp)");
    }
}

TEST_F(ScreenConduct, TheProgramsOpenFileDialogMatchesTheListFileInAnyCase) {
    const fs::path folder = appFolder().parent_path() / "shared";
    fs::create_directories(folder);
    // Only the first name equals TheLists.dat when case is ignored; the other two must be filtered
    // out.
    for (const char* name : {"thelists.DAT", "TheLists.bak", "notes.txt"})
        std::ofstream(folder / name) << "x";
    // SetDesktop hands back the scripted desktop, and this variable keeps it alive until it is
    // reinstalled below. The fixture's raw pointer to it therefore stays valid throughout.
    auto scripted = SetDesktop(nullptr); // the program's own desktop
    QStringList shown;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    // OpenFile does not return until its dialog closes, so the checks run from a timer inside the
    // dialog's own event loop. Each tick returns early until the dialog and its list exist.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // "listView" is the object name inside Qt's own file dialog; a native system dialog would
        // have no such child.
        auto* view = dialog->findChild<QListView*>("listView");
        if (!view || !view->model())
            return;
        const QModelIndex root = view->rootIndex();
        QStringList names;
        for (int i = 0; i < view->model()->rowCount(root); ++i)
            names << view->model()->index(i, 0, root).data().toString();
        // The first empty reading is ignored and the next tick, 20 ms later, reads again. A second
        // empty reading is accepted as the result, so a filter that matches nothing fails the
        // comparison instead of hanging the test.
        if (names.isEmpty() && !seen) {
            seen = true; // the folder may still be loading
            return;
        }
        shown = names;
        // Rejecting ends the modal loop, so OpenFile returns an empty string, which is checked
        // below.
        dialog->reject();
    });
    poll.start();
    const QString picked =
        Desktop().OpenFile("Link to Vocabulary List File", "Vocabulary List Files (TheLists.dat)",
                           PathToQString(folder));
    poll.stop();
    // Reinstalled before the checks, so the real dialogs are out of use again for the rest of the
    // test and its teardown.
    SetDesktop(std::move(scripted));
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(shown.join('|').toStdString(), "thelists.DAT");
}

TEST_F(ScreenConduct, ExportListOffersTheListsInDisplayOrder) {
    // The literal is split after \xC9 because a hex escape takes every hex digit that follows, and
    // the "c" of "cole" is one. The byte 0xC9 is É in Latin-1, so the list's name reads "École".
    Write("zebra\r\nz\r\nzz\r\n<New List>\r\nApple\r\na\r\naa\r\n<New List>\r\n\xC9"
          "cole\r\ne\r\nee\r\n<New List>\r\nmango\r\nm\r\nmm\r\n");
    OpenTitle();
    // The title screen is opened first because it is passed in here.
    OpenExportList(FindScreen("Title"));
    ASSERT_NE(Front("ExportList"), nullptr);
    auto* lists = Control<QComboBox>("ExportList", "ListChoice");
    QStringList shown;
    for (int i = 0; i < lists->count(); ++i)
        shown << lists->itemText(i);
    // The file order is zebra, Apple, École, mango. Sorting by character code would put "École"
    // last, after "zebra"; in display order É sorts as an E, between "Apple" and "mango".
    EXPECT_EQ(shown.join('|').toUtf8().toStdString(), "Apple|École|mango|zebra");
}

} // namespace
} // namespace lq::test
