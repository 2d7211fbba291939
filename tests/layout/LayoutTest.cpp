// Every screen of the program at the screen size this run was given (ctest
// runs it at 800x600, 1366x768, 1920x1080 and at 1280x720 with 150 %
// scaling): a sound layout, Tab in reading order, a name for every control a
// screen reader reaches, and a picture of each screen for a person to look at.
//
// To add a screen: one row in kScreens below.
#include "ScreenCheck.h"
#include "ScreenFixture.h"

#include "base/Display.h"
#include "format/screens/FormatDialog.h"
#include "lists/screens/ListTransfer.h"
#include "platform/BasicColorDialog.h"
#include "platform/Picture.h"
#include "publish/screens/FormatForm.h"
#include "publish/screens/OwnSettings.h"
#include "wizard/screens/WizardWindow.h"

#include <QApplication>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include <fstream>

namespace lq::test {
namespace {

// Reports nothing itself: the caller asserts on the result and so chooses the message.
bool Reach(const char* window) {
    return WaitFor([window] { return FindScreen(window) != nullptr; });
}

// The wizard's backdrop with the step `window` in front of it, opened by `open`.
void BehindBackdrop(std::int16_t kind, const std::function<void()>& open) {
    // Kind and list name are set before the backdrop opens, because the kind decides which step
    // comes first: CrossOption1 for a crossword, PickWords for the other kinds used here. With no
    // `open` that first step stays in front. With one, the first step is closed and the wanted
    // step opened in its place.
    State().ActivityKind = kind;
    State().ListName = "Farm";
    OpenWizBack();
    const char* first = kind == kCrossword ? "CrossOption1" : "PickWords";
    // In a helper the assertion leaves just the helper. The test body carries on and then fails at
    // its own wait for the window.
    ASSERT_TRUE(Reach(first));
    if (open) {
        static_cast<WizardWindow*>(FindScreen(first))->CloseScreen();
        open();
    }
}

// A window or button that is not there is passed over silently. A wrong name therefore shows up
// later, as a screen that did not open or a Tab order that does not match.
void Press(const char* window, const char* button) {
    if (QWidget* w = FindScreen(window))
        if (auto* b = w->findChild<QAbstractButton*>(button))
            b->click();
}

// The results screen of an activity of `kind`, and the formatting dialog its
// button `button` opens.
void OpenFormatDialog(std::int16_t kind, const char* button) {
    // The kind must be set before the results screen opens. The same button leads to different
    // controls by kind: Command7 is expected to show Option5 for a word search, Command4 for a
    // crossword and List3 for a study guide.
    State().ActivityKind = kind;
    OpenFormatForm();
    Press("FormatForm", button);
}

// A crossword (the best layout of a give-up) that holds 42 of 50 chosen
// words: the results screen names the 8 left out.
void OpenFormatFormWithWordsLeftOut() {
    // The state is filled by hand instead of running the generator, so the same eight words are
    // left out each time. They are long ones, which puts the most strain on the room for their
    // names.
    ActivityState& s = State();
    s.ActivityKind = kCrossword;
    s.BestPuzzle = 0;
    s.MarkedCount = 50;
    const char* out[] = {"extraordinarily", "thunderstorms", "photosynthesis", "kaleidoscope",
                         "mischievous",     "quarrelsome",   "hippopotamus",   "bewilderment"};
    for (int p = 1; p <= 50; ++p) {
        // Words count from 1 and `out` from 0: p = 42 gives "word42", p = 43 gives out[0] and p =
        // 50 gives out[7], the last of the eight.
        s.Words[p] = p <= 42 ? "word" + std::to_string(p) : out[p - 43];
        s.PlacementOrder[p] = static_cast<std::int16_t>(p);
        // The first number is what sets a left-out word apart: 42 gets {42, 2}, 43 gets {0, 2}.
        s.WordRecords[p] = {static_cast<std::int16_t>(p <= 42 ? p : 0), 2};
    }
    OpenFormatForm();
}

// A row holds the test's name, the window's object name, the steps that open it, the Tab order
// and, where needed, the controls of other windows it must not cover. The name also names the
// picture and the test, so it must be unique and made of letters and digits; the window name may
// repeat, as with PickWords. The Tab order starts at its first entry and wraps round after the
// last; an empty one skips the walk. The opening steps run inside the test, after SetUp has
// written the list.
const ScreenCase kScreens[] = {
    {"Splash", "HvSplash", [] { OpenSplashBack(); }, {}},
    {"Title",
     "Title",
     [] { OpenTitle(); },
     {"Toolbar1_1", "Toolbar1_2", "Toolbar1_3", "Toolbar1_4", "Toolbar1_5", "Toolbar1_6",
      "Command1_1", "Command1_4", "Command1_0", "Command1_5", "Command1_2", "Command1_3"}},
    {"About",
     "AboutForm",
     [] {
         OpenTitle();
         Press("Title", "Toolbar1_5");
     },
     {"WebLink", "OKButton"}},
    {"ChooseList", "ChooseList", [] { OpenChooseList(); }, {"TheLists", "Command2", "Command1"}},
    {"PickWords",
     "PickWords",
     [] { BehindBackdrop(kWordSearch, nullptr); },
     {"TheWords", "ChooseRandom", "Command1", "Command3", "Command2"},
     {{"WizBack", "Label1"}}},
    {"PickWordsChooseAll",
     "PickWords",
     [] {
         // The button is pressed once so that the screen is also measured in its second state. The
         // Tab order must stay the same.
         BehindBackdrop(kWordSearch, nullptr);
         Press("PickWords", "ChooseRandom"); // "Choose All Words"
     },
     {"TheWords", "ChooseRandom", "Command1", "Command3", "Command2"},
     {{"WizBack", "Label1"}}},
    {"QuizOptions",
     "QuizOptions",
     [] { BehindBackdrop(kWordSearch, OpenQuizOptions); },
     {"WordQuiz", "Check1", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"PuzzleSize",
     "PuzzleSize",
     [] { BehindBackdrop(kWordSearch, OpenPuzzleSize); },
     {"VScrollx", "VScrolly", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"CrossOption1",
     "CrossOption1",
     [] { BehindBackdrop(kCrossword, OpenCrossOption1); },
     {"QualityBar", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"CrossOption2",
     "CrossOption2",
     [] { BehindBackdrop(kCrossword, OpenCrossOption2); },
     {"Command1", "Command2", "Command3"},
     {{"WizBack", "Label1"}}},
    {"GetQuizType",
     "GetQuizType",
     [] { BehindBackdrop(kMultipleChoice, OpenGetQuizType); },
     {"Option1", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"GetEmailOptions",
     "GetEmailOptions",
     [] { BehindBackdrop(kFillInQuiz, OpenGetEmailOptions); },
     {"Option1", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"GetEmailOptionsEmail",
     "GetEmailOptions",
     [] {
         BehindBackdrop(kFillInQuiz, OpenGetEmailOptions);
         // Choosing the second option moves the group's single Tab stop to Option2 and brings
         // Text1 into the order, which the row above does not have.
         FindScreen("GetEmailOptions")->findChild<QRadioButton*>("Option2")->click();
     },
     {"Option2", "Text1", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"GetConfirmMessage",
     "GetConfirmMessage",
     [] { BehindBackdrop(kFillInQuiz, OpenGetConfirmMessage); },
     {"Text1", "Command2", "Command1"},
     {{"WizBack", "Label1"}}},
    {"PleaseWait2",
     "PleaseWait2",
     [] { BehindBackdrop(kStudyGuide, OpenPleaseWait2); },
     {},
     {{"WizBack", "Label1"}}},
    {"CrossPrint",
     "CrossPrint",
     [] {
         // This screen is reached by pressing through both crossword steps rather than opened
         // directly, so it is checked with the generator really started from the wizard.
         BehindBackdrop(kCrossword, nullptr);
         Press("CrossOption1", "Command1");
         Press("CrossOption2", "Command2"); // "Make Best Puzzle"
     },
     {},
     {{"WizBack", "Label1"}}},
    {"FormatForm",
     "FormatForm",
     [] { OpenFormatForm(); },
     {"Command1", "Command8", "PlayPreview", "Command2", "PrintButton", "SavePdfButton",
      "LargePrintBox", "Command3", "Command4", "Command5", "Command7", "Command6"}},
    {"FormatFormLeftOut",
     "FormatForm",
     [] { OpenFormatFormWithWordsLeftOut(); },
     {"Command1", "Command8", "PlayPreview", "Command2", "PrintButton", "SavePdfButton",
      "LargePrintBox", "Command3", "Command4", "Command5", "Command7", "Command6"}},
    // A study guide's also offers flash cards beside printing.
    {"FormatFormStudyGuide",
     "FormatForm",
     [] { State().ActivityKind = kStudyGuide, OpenFormatForm(); },
     {"Command1", "Command8", "PlayPreview", "Command2", "PrintButton", "SavePdfButton",
      "LargePrintBox", "CardsBox", "Command3", "Command4", "Command5", "Command7", "Command6"}},
    // The formatting dialogs, opened from the results screen's buttons.
    {"FormatHeading",
     "FormatHeading",
     [] { OpenFormatDialog(kWordSearch, "Command3"); },
     {"PrevBox", "List1", "List3", "Check1", "Check2", "Check3", "Command1", "Command2",
      "Command3"}},
    {"FormatBackground",
     "FormatBackground",
     [] { OpenFormatDialog(kWordSearch, "Command4"); },
     {"Option1", "Command2", "Command1"}}, // one stop for the group of options
    {"FormatClipArt",
     "FormatClipArt",
     [] { OpenFormatDialog(kWordSearch, "Command5"); },
     {"Option1", "Command2", "Command1"}}, // one stop for the checked option
    {"FormatPuzzColor",
     "FormatPuzzColor",
     [] { OpenFormatDialog(kWordSearch, "Command7"); },
     {"Command1", "Option5", "Option1", "Command2"}},
    {"FormatPuzzColorCrossword",
     "FormatPuzzColor",
     [] { OpenFormatDialog(kCrossword, "Command7"); },
     {"Command1", "Command4", "Option1", "Command2"}},
    {"FormatPageColor",
     "FormatPuzzColor",
     [] { OpenFormatDialog(kStudyGuide, "Command7"); },
     {"Command1", "List3", "Command2"}},
    {"AddLink",
     "AddLink",
     [] { OpenFormatDialog(kWordSearch, "Command6"); },
     {"Option1", "Command2"}},
    {"AddLinkFields",
     "AddLink",
     [] {
         OpenFormatDialog(kWordSearch, "Command6");
         // With the second option chosen the two text fields join the Tab order; in the row above
         // they are absent.
         FindScreen("AddLink")->findChild<QRadioButton*>("Option2")->click();
     },
     {"Option1", "Text1", "Text2", "Command2"}},
    {"ColorPicker",
     "CDColor",
     [] {
         OpenFormatDialog(kWordSearch, "Command3");
         // The picker itself, as the heading's "Color..." shows it, without
         // waiting for it to close.
         auto* picker = new BasicColorDialog(FindScreen("FormatHeading"), BasicPickerColors(), 0);
         // The pointer is not kept anywhere, so the picker frees itself on closing instead of
         // lingering until its parent goes.
         picker->setAttribute(Qt::WA_DeleteOnClose);
         picker->show();
     },
     {"Swatch_40", "OK", "Cancel"}},
    {"SaveSteps",
     "SaveSteps",
     [] {
         // The results screen has to be open first: the save screen's row also checks that its
         // heading, Label1, stays uncovered.
         OpenFormatForm();
         // The package's box ticked, so its pass mark takes part too.
         SaveExtras extras;
         extras.scormPackage = true;
         // The extras are written to the application folder before the save screen opens, so that
         // it comes up with the package's box already ticked.
         StoreSaveExtras(AppFolder(), extras);
         OpenSaveSteps();
     },
     {"Command1", "Check1", "Text1", "CheckPlay", "CheckScorm", "PassMark", "Command2", "Command3",
      "Command4"},
     {{"FormatForm", "Label1"}}},
    // Bringing a list in and taking one out.
    {"ImportPreview",
     "ImportPreview",
     [] {
         OpenTitle();
         // The dialog is given both the path and the rows already read from it, and is shown
         // without blocking, so the test can go on to examine it.
         const QString path = QStringLiteral(LEXIQUILL_TEST_DATA "/import/header.csv");
         (new ImportPreviewDialog(FindScreen("Title"), path, *ReadImportFile(path)))->show();
     },
     {"Separator", "PairEnd", "Swap", "SkipHeader", "ListName", "Pairs", "Skipped", "ImportButton",
      "CancelButton"}},
    {"ExportList",
     "ExportList",
     [] {
         OpenTitle();
         OpenExportList(FindScreen("Title"));
     },
     {"ListChoice", "Format", "ExportButton", "CancelButton"}},
    // The list screens.
    {"CreateList",
     "CreateList",
     [] { OpenTitle(), OpenCreateList(); },
     {"NewName", "Command2", "Command1"}},
    {"EditChooseList",
     "EditChooseList",
     [] { OpenTitle(), OpenEditChooseList(); },
     {"TheLists", "Command2"}}, // "OK" waits for a chosen list
    {"DeleteList",
     "DeleteList",
     [] { OpenTitle(), OpenDeleteList(); },
     {"TheLists", "Command1", "Command2"}},
    {"DeleteListWarning",
     "DeleteList",
     [] {
         OpenTitle(), OpenDeleteList();
         // A list must be chosen before "Delete" can ask about it. Row 0 is there because SetUp
         // writes the list Farm.
         FindScreen("DeleteList")->findChild<QListWidget*>("TheLists")->setCurrentRow(0);
         Press("DeleteList", "Command1"); // "Delete": the question, defaulting to No
     },
     {"Command3", "Command4"}},
    {"MakeNewList",
     "MakeNewList",
     [] { State().NewListName = "Birds", OpenMakeNewList(); },
     {"Toolbar1_1", "Toolbar1_2", "Toolbar1_3", "Toolbar1_4", "Toolbar1_5", "Toolbar1_6",
      "Toolbar1_7", "TheWord", "TheMeaning", "WordList1"}},
    {"FLForm",
     "FLForm",
     [] {
         // The name comes first because MakeNewList is opened without CreateList, the screen
         // before it, having asked for one.
         State().NewListName = "Birds", OpenMakeNewList();
         Press("MakeNewList", "Toolbar1_4"); // "Foreign"
     },
     {"LScroll", "FLButton_0", "FLButton_1", "Command1"}},
    {"EditList",
     "EditList",
     [] { State().ListName = "Farm", OpenEditList(); },
     {"Toolbar1_1", "Toolbar1_2", "Toolbar1_3", "Toolbar1_4", "Toolbar1_5", "Toolbar1_6",
      "WordList"}},
    {"AddWord",
     "AddWord",
     [] {
         State().ListName = "Farm", OpenEditList();
         Press("EditList", "Toolbar1_1"); // "Add Word"
     },
     {"Text1", "Text2", "Command1", "Command2", "Command3"}},
    {"AddWordAccents",
     "AddWord",
     [] {
         State().ListName = "Farm", OpenEditList();
         Press("EditList", "Toolbar1_1");
         // Once pressed, this button drops out of the expected order, and the scroll bar and the
         // first two letter buttons stand in its place.
         Press("AddWord", "Command3"); // "Foreign Characters..."
     },
     {"Text1", "Text2", "Command1", "Command2", "LScroll", "FLButton_0", "FLButton_1"}},
    {"EditWord",
     "EditWord",
     [] {
         State().ListName = "Farm", OpenEditList();
         Press("EditList", "Toolbar1_3"); // "Edit Word", on the first word
     },
     {"TheWord", "TheMeaning", "LScroll", "FLButton_0", "FLButton_1", "Command2", "Command1"}},
    {"ProgramOptions",
     "ProgramOptions",
     [] { OpenProgramOptions(); },
     {"Command1", "Command2", "Command3", "Command4"}},
};

QString SizeName() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt gives the size in scaled units, so it is multiplied back to real pixels. At 150 % a
    // screen of 1280x720 reads as 853x480; 853 * 1.5 is 1279.5, which toSize rounds to 1280. Going
    // through QSizeF keeps that half until the rounding.
    const QSize real = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
    return QString("%1x%2").arg(real.width()).arg(real.height());
}

// Each row of kScreens runs as a test of its own with a fresh fixture, so state that one row sets
// through State() is meant to stay within it.
class Layout : public ScreenFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        // The base fixture goes first, since the application folder written to below comes from
        // it.
        ScreenFixture::SetUp();
        // A list is its name on one line, then word and meaning on alternating lines, each ended
        // by CR LF. Ten pairs give the word screens enough rows to show.
        std::string lists = "Farm\r\n";
        const char* pairs[][2] = {
            {"cat", "a pet that purrs"},      {"dog", "a pet that barks"},
            {"cow", "it gives milk"},         {"hen", "it lays eggs"},
            {"horse", "you can ride it"},     {"sheep", "it gives wool"},
            {"goat", "it climbs rocks"},      {"duck", "it swims and quacks"},
            {"mouse", "a small grey animal"}, {"owl", "a bird of the night"},
        };
        for (const auto& p : pairs)
            lists += std::string(p[0]) + "\r\n" + p[1] + "\r\n";
        // Binary mode keeps the CR LF endings as they are, and trunc replaces a list file already
        // there. The unnamed stream closes at the end of the statement, so the file is complete
        // before a screen reads it.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << lists;
        State().ListFilePath = (appFolder() / "TheLists.dat").string();
    }
    void TearDown() override {
        // The results screen is closed by its quiet way before the base fixture clears up. The
        // cast gives null when no such screen is open, and then there is nothing to do.
        if (auto* form = dynamic_cast<FormatForm*>(FindScreen("FormatForm")))
            form->CloseQuietly();
        ScreenFixture::TearDown();
    }
};

TEST_P(Layout, FitsTheScreenReadsInOrderAndNamesEveryControl) {
    const ScreenCase& c = GetParam();
    // Assertions inside the opening steps do not stop this test, so the wait that follows is what
    // decides whether the screen came up.
    c.open();
    ASSERT_TRUE(Reach(c.window)) << c.window << " did not open";
    QWidget* window = FindScreen(c.window);
    // Pending layout work is carried out now, so that the checks measure the final positions and
    // not those from before the last change.
    if (window->layout())
        window->layout()->activate();

    const QString where = SizeName() + " " + c.name;
    // Problems are added as failures that let the test run on, so one run lists all that is wrong
    // with a screen, each with the screen size and row name in front.
    for (const QString& p : LayoutProblems(window))
        ADD_FAILURE() << where.toStdString() << ": " << p.toStdString();
    for (const QString& p : CoverProblems(window, c.keepClear))
        ADD_FAILURE() << where.toStdString() << ": " << p.toStdString();
    for (const QString& p : AccessibilityProblems(window))
        ADD_FAILURE() << where.toStdString() << ": " << p.toStdString();
    // The picture is taken after the checks, whose failures do not end the test, so a screen with
    // problems still gets one to look at.
    EXPECT_FALSE(SaveScreenPicture(window, QString(c.name)).isEmpty());

    // A control the screen hides for want of room is no Tab stop.
    QStringList order = c.tabOrder;
    // A name that finds no control stays in the list, so a misspelt or removed control fails the
    // walk instead of being dropped. Asking for visibility relative to the window also counts a
    // control as hidden when a box around it is hidden.
    order.removeIf([window](const QString& name) {
        const QWidget* control = window->findChild<QWidget*>(name);
        return control && !control->isVisibleTo(window);
    });
    if (!order.isEmpty()) {
        auto* first = window->findChild<QWidget*>(order.first());
        ASSERT_NE(first, nullptr) << order.first().toStdString();
        // The walk starts on the first control and records where each Tab lands, so the expected
        // list is the order turned by one: A, B, C becomes B, C, A. Ending on A shows that the
        // ring closes without a stray stop.
        QStringList expected = order.mid(1);
        expected << order.first(); // and round again
        // Both orders are joined into one string, so a mismatch prints the two in full.
        EXPECT_EQ(TabWalk(first, int(order.size())).join(' ').toStdString(),
                  expected.join(' ').toStdString());
    }
}

// The row's name becomes the last part of the test's name, so a single screen can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The save screen stands in the middle of the screen, both ways; only where
// that would hide the results screen's heading does it stand just below it.
class SavePlace : public ScreenFixture {
  protected:
    void TearDown() override {
        // The same quiet closing as in Layout: the test leaves the results screen open beneath the
        // save screen.
        if (auto* form = dynamic_cast<FormatForm*>(FindScreen("FormatForm")))
            form->CloseQuietly();
        ScreenFixture::TearDown();
    }
};

TEST_F(SavePlace, TheSaveScreenIsCentredOnTheScreen) {
    // The results screen must stand before the save screen opens, because the save screen's place
    // depends on where its heading ends.
    OpenFormatForm();
    ASSERT_TRUE(Reach("FormatForm"));
    OpenSaveSteps();
    ASSERT_TRUE(Reach("SaveSteps"));
    QWidget* save = FindScreen("SaveSteps");
    QWidget* heading = FindScreen("FormatForm")->findChild<QWidget*>("Label1");
    const QRect screen = save->screen()->geometry();
    const QRect frame = save->frameGeometry();
    // The first row of pixels under the heading, in the screen's own coordinates, so that it can
    // be compared with the save screen's frame.
    const int below = heading->mapToGlobal(QPoint(0, heading->height())).y();
    const QString where = SizeName() + ": " +
                          QString("%1,%2 %3x%4 on %5x%6")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(screen.width())
                              .arg(screen.height());
    // The left and right margins may differ by one pixel, since an odd remainder cannot be halved:
    // a frame 301 wide on a screen of 800 leaves 499, split as 249 and 250.
    EXPECT_LE(std::abs((frame.left() - screen.left()) - (screen.right() - frame.right())), 1)
        << where.toStdString();
    const int above = frame.top() - screen.top(), under = screen.bottom() - frame.bottom();
    // Where a centred frame would begin. On a screen 600 high a frame of 400 would start at 100:
    // with the heading ending at 90 it must be centred, with the heading ending at 120 its top
    // must be exactly 120.
    const int centredTop = screen.top() + (screen.height() - frame.height()) / 2;
    if (centredTop >= below)
        EXPECT_LE(std::abs(above - under), 1) << where.toStdString();
    else
        EXPECT_EQ(frame.top(), below) << where.toStdString();
}

// The display check counts the screen's real pixels, whatever the desktop's
// scaling: 1280 pixels at 150 % are 19200 twips, not the 12795 of 853
// scaled ones.
TEST(DisplayCheck, CountsTheScreensRealPixels) {
    // An unset variable reads as 0, so a run started without ctest skips the test instead of
    // comparing with a width nobody gave.
    const int realWidth = qEnvironmentVariableIntValue("LEXIQUILL_SCREEN_WIDTH");
    if (realWidth == 0)
        GTEST_SKIP() << "run by ctest with the screen's real width";
    // The scripted desktop is kept and put back before the expectations, so a failure here cannot
    // leave the real one in place for later tests.
    auto scripted = SetDesktop(nullptr); // the program's own desktop
    const int twips = Desktop().ScreenWidthTwips();
    SetDesktop(std::move(scripted));
    EXPECT_EQ(twips, realWidth * kTwipsPerPixel);
    // The text form starts with a space where a minus would stand: a width of 1280 gives " 19200".
    // Here 15 is written out, so this line also pins the value of kTwipsPerPixel.
    EXPECT_EQ(NumberWithSign(twips), " " + std::to_string(realWidth * 15));
}

} // namespace
} // namespace lq::test
