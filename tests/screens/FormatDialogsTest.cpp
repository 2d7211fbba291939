// The formatting dialogs of the results screen, driven through their
// controls with a scripted desktop: the HTML they store, the pictures they
// leave in the temp folder, and their cancel paths.
#include "PagesScreenSupport.h"

#include "base/TextFile.h"
#include "format/BasicColors.h"
#include "format/screens/FormatDialog.h"
#include "platform/BasicColorDialog.h"
#include "platform/Picture.h"
#include "platform/Windows.h"
#include "publish/SaveActivity.h"
#include "wizard/Generation.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWindow>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Expected word for word after a picture choice is cancelled in the background, clip art and
// puzzle area dialogs.
const QString kNoPicture = "No Picture Picked...";
// Colour numbers keep red in the lowest byte, then green, then blue, the reverse of the HTML
// order. So 255 is red alone, 0x000080 is red at 0x80 and becomes #800000, and 0x00FFFF is red
// plus green and becomes #FFFF00.
constexpr std::int32_t kRed = 255;         // #FF0000
constexpr std::int32_t kMaroon = 0x000080; // #800000, outside the old table
constexpr std::int32_t kYellow = 0x00FFFF; // #FFFF00

// Each test follows one path: Activity() puts a new activity on the results screen, Open() clicks
// a button there, answers queued on the scripted desktop feed the file and colour dialogs, and the
// result is read back from State() and the temp folder. An answer must be queued before the click
// that asks for it, because the click runs the dialog at once.
class FormatDialogsTest : public ScreenFixture {
  public:
    // The table rows below script the dialogs through these.
    using ScreenFixture::Click;
    using ScreenFixture::Control;
    using ScreenFixture::desktop;

  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fs::create_directories(TempFolder());
        // The teacher's pictures lie beside the application folder, not inside it, so a picture
        // that turns up in the temp folder can only have been copied there by a dialog.
        pictures = appFolder().parent_path() / "My Pictures";
        fs::create_directories(pictures);
    }
    void TearDown() override {
        // The results screen is closed before the base fixture takes down what the screen works
        // on.
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }

  public:
    // A freshly generated activity of that kind on the results screen.
    void Activity(std::int16_t kind) {
        // State() is shared by reference, so a value set here or in a test is what the next dialog
        // to open reads, and values a dialog stores stay there until something overwrites them.
        // Tests that run several activities in a loop rely on this call to set the format back to
        // its defaults.
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.ListName = "Pets";
        s.WordCount = 2;
        // Words and definitions count from 1, so WordCount 2 means entries 1 and 2. The lists
        // filled further down are given whole, without an unused first entry.
        s.Words[1] = "cat";
        s.Words[2] = "dog";
        s.Definitions[1] = "a pet that purrs";
        s.Definitions[2] = "a pet that barks";
        SetDefaultPageFormat(s, AppFolder());
        OpenFormatForm();
        // A failed ASSERT leaves only this helper, not the test that called it; the lists below
        // then stay unfilled and the test goes on to fail at its next step.
        ASSERT_TRUE(WaitFor([] { return FindScreen("FormatForm") != nullptr; }));
        Lists().WBank1 = {"a pet that purrs", "a pet that barks"};
        Lists().WBank2 = {"cat", "dog"};
        Lists().AnswerList = {"cat", "dog"};
    }
    // Clicks a formatting button of the results screen; the dialog it opens.
    QWidget* Open(const char* button, const char* dialog) {
        // The results screen's buttons are known by number: Command3 opens the heading, Command4
        // the background, Command5 the clip art, Command6 the link and Command7 the puzzle area.
        // Inside a dialog the same names mean other buttons.
        Click("FormatForm", button);
        return Screen(dialog);
    }
    // A small real picture at `name` under the teacher's picture folder.
    fs::path Picture(const std::string& name, QColor color = Qt::red, const char* format = "BMP") {
        // The name may hold a subfolder, as in "animals/owl.gif", which is created on the way. The
        // data is BMP unless a format is passed, whatever the extension says, so that "owl.gif"
        // holds BMP data.
        const fs::path path = pictures / name;
        fs::create_directories(path.parent_path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(PathToQString(path), format)) << name;
        return path;
    }
    // Answers are taken in the order they were queued. An empty string in this queue stands for a
    // cancelled file dialog, as an empty optional does in the queue of colours.
    void ChooseFile(const fs::path& path) { desktop().files.push_back(PathToQString(path)); }
    // The tests compare this list as a whole and in alphabetical order, so a copy left behind
    // fails them just as a missing one does.
    std::vector<std::string> TempFiles() { return ListOrdinaryFiles(TempFolder()); }

    fs::path pictures;
};

// --- The colour picker -------------------------------------------------------

TEST_F(FormatDialogsTest, ColourPickerShowsTheBasicColoursAndWorksByKeyboard) {
    BasicColorDialog picker(nullptr, BasicPickerColors(), kRed);
    picker.open();
    // Key presses and focus changes need an active window, so the test activates the picker and
    // waits until Qt reports it before sending keys.
    picker.activateWindow();
    QApplication::setActiveWindow(&picker);
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &picker; }));
    EXPECT_EQ(picker.windowTitle(), "Select a color...");
    const QList<QAbstractButton*> swatches =
        picker.findChildren<QAbstractButton*>(QRegularExpression("^Swatch_\\d+$"));
    ASSERT_EQ(swatches.size(), 48);
    // Counting distinct names shows which swatches a screen reader could not tell apart: 48
    // swatches with one colour present twice give 47 names.
    QSet<QString> names;
    for (QAbstractButton* s : swatches) {
        EXPECT_FALSE(s->accessibleName().isEmpty()) << s->objectName().toStdString();
        names << s->accessibleName();
    }
    EXPECT_EQ(names.size(), 47) << "400040 is there twice";
    EXPECT_EQ(picker.ColorName(8), "Red, #FF0000");
    EXPECT_TRUE(picker.findChild<QAbstractButton*>("Swatch_8")->isChecked());
    EXPECT_EQ(picker.Chosen(), kRed);
    // The pattern takes either case of the first letter, so no widget with "Custom" or "custom" in
    // its object name may exist: the picker offers the basic colours only.
    EXPECT_EQ(picker.findChildren<QWidget*>(QRegularExpression("[Cc]ustom")).size(), 0);

    // Arrows move the choice; Enter takes it.
    QWidget* red = picker.findChild<QWidget*>("Swatch_8");
    // Swatches are numbered from 0 in rows of eight. Red is 8, the start of the second row; Right
    // goes to 9 and Down adds a row, 9 + 8 = 17. The choice moves along with the focus, which is
    // why Chosen() is already the colour of swatch 17 before Enter is pressed.
    red->setFocus();
    QTest::keyClick(red, Qt::Key_Right);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Swatch_17");
    EXPECT_EQ(picker.Chosen(), ColorNumberFromRgb(0xFF8040));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "OK") << "one stop for the grid";
    // The key is sent straight to the swatch although Tab has moved the focus to OK, so this
    // proves that Enter on a swatch accepts by itself, without the button.
    QTest::keyClick(picker.findChild<QWidget*>("Swatch_17"), Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // Escape is a cancel; a colour outside the palette selects nothing.
    BasicColorDialog other(nullptr, BasicPickerColors(), 1);
    // Colour number 1 is #010000, which is not among the swatches. Chosen() then reports -1 and OK
    // is disabled, so the dialog cannot be accepted without a colour.
    other.open();
    EXPECT_EQ(other.Chosen(), -1);
    EXPECT_FALSE(other.findChild<QPushButton*>("OK")->isEnabled());
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// --- Heading -----------------------------------------------------------------

TEST_F(FormatDialogsTest, HeadingOpensByItsRulesAndStoresWhatIsChosen) {
    Activity(kWordSearch);
    ActivityState& s = State();
    // The size tags and the font attribute are set to values that disagree with the size and font
    // name, so the checks after opening can only pass if the dialog works both out again instead
    // of showing what was stored.
    s.HeadingSizeTags = "left over";
    s.HeadingFontName = "Verdana";
    s.HeadingFontAttr = "face=\"Times New Roman\" ";
    Open("Command3", "FormatHeading");
    EXPECT_EQ(s.HeadingSizeTags, "<big><big><big><big>") << "recomputed on opening";
    EXPECT_EQ(s.HeadingFontAttr, "face=\"Verdana\" ") << "the font rule ran";
    auto* box = Control<QTextEdit>("FormatHeading", "PrevBox");
    // With no heading typed yet, the text is made from the list name and the kind of activity:
    // "Pets" and "Word Search".
    EXPECT_EQ(box->toPlainText(), "Pets Word Search");
    // Check1 is bold, Check2 italic and Check3 underline; a new activity starts with bold and
    // underline on. In the state a ticked box is stored as -1 and an empty one as 0.
    EXPECT_TRUE(Control<QCheckBox>("FormatHeading", "Check1")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("FormatHeading", "Check2")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("FormatHeading", "Check3")->isChecked());
    auto* fonts = Control<QListWidget>("FormatHeading", "List3");
    EXPECT_EQ(fonts->count(), 4);

    // Typing, size by keyboard, styles, colour and a cancelled colour.
    box->setFocus();
    // Selecting everything first makes the typed text replace the proposed heading instead of
    // adding to it.
    box->selectAll();
    QTest::keyClicks(box, "Our Pets");
    QTest::keyClick(box, Qt::Key_Return); // one paragraph only
    auto* sizes = Control<QListWidget>("FormatHeading", "List1");
    sizes->setFocus();
    // Moving through the list stores the size and its tags at once, with no need to save. Size 1
    // gives no tags, size 2 gives two <big> tags, and the size a new activity opens with gave
    // four.
    QTest::keyClick(sizes, Qt::Key_Home);
    EXPECT_EQ(s.HeadingSize, "1");
    EXPECT_EQ(s.HeadingSizeTags, "");
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(s.HeadingSizeTags, "<big><big>");
    // Both boxes start ticked, so one press of Space on each turns it off.
    for (const char* name : {"Check1", "Check3"}) {
        auto* check = Control<QCheckBox>("FormatHeading", name);
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
    }
    EXPECT_EQ(s.HeadingBold, 0);
    EXPECT_EQ(s.HeadingUnderline, 0);
    fonts->setFocus();
    QTest::keyClick(fonts, Qt::Key_Home);
    EXPECT_EQ(s.HeadingFontAttr, "face=\"Arial\" ");
    desktop().colors.push_back(kMaroon);
    Click("FormatHeading", "Command1");
    EXPECT_EQ(s.HeadingColorAttr, "color=\"#800000\" ");
    // The second visit to the colour dialog is cancelled. The maroon from the first must survive
    // in the number, the attribute and the text shown in the box.
    desktop().colors.push_back(std::nullopt);
    Click("FormatHeading", "Command1");
    EXPECT_EQ(s.HeadingColor, kMaroon);
    EXPECT_EQ(s.HeadingColorAttr, "color=\"#800000\" ");
    EXPECT_EQ(box->textCursor().charFormat().foreground().color(), QColor(0x80, 0, 0));

    Click("FormatHeading", "Command2");
    EXPECT_TRUE(WaitFor([] { return FindScreen("FormatHeading") == nullptr; }));
    // Unlike size, font and colour, the heading text and style tags are checked only after Save
    // Changes. The text is still one line, so the Return typed above added nothing to it.
    EXPECT_EQ(s.HeadingText, "Our Pets");
    EXPECT_EQ(s.HeadingStyleTags, "") << "no styles, no tags";

    // Reopening shows the choices, with no dialog opening.
    desktop().dialogs.clear();
    Open("Command3", "FormatHeading");
    EXPECT_EQ(Control<QListWidget>("FormatHeading", "List1")->currentItem()->text(), "2");
    EXPECT_EQ(Control<QListWidget>("FormatHeading", "List3")->currentItem()->text(), "Arial");
    EXPECT_FALSE(Control<QCheckBox>("FormatHeading", "Check1")->isChecked());
    // The earlier colour is restored from the state; a colour dialog popping up on reopening would
    // have been recorded here.
    EXPECT_TRUE(desktop().dialogs.isEmpty());

    // Cancel keeps the text and styles; what was chosen on the way stays.
    auto* italic = Control<QCheckBox>("FormatHeading", "Check2");
    // Ticking the box stores HeadingItalic right away, while the style tags are built only on
    // saving. After Escape the two therefore differ: the flag is -1 and the tags are still empty.
    italic->click();
    Control<QTextEdit>("FormatHeading", "PrevBox")->setPlainText("Not kept");
    QTest::keyClick(Screen("FormatHeading"), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return FindScreen("FormatHeading") == nullptr; }));
    EXPECT_EQ(s.HeadingText, "Our Pets");
    EXPECT_EQ(s.HeadingStyleTags, "");
    EXPECT_EQ(s.HeadingItalic, -1);
}

// A stored font that is missing from the list leaves no row selected. Saving must then keep the
// attribute as it was, and not fall back to a font from the list. The style tags are still built
// from the default bold and underline.
TEST_F(FormatDialogsTest, HeadingWithAFontNotOfferedLeavesTheFontAttributeAlone) {
    Activity(kScramble);
    State().HeadingFontName = "Wingdings Gothic";
    State().HeadingFontAttr = "face=\"Wingdings Gothic\" ";
    Open("Command3", "FormatHeading");
    EXPECT_EQ(Control<QListWidget>("FormatHeading", "List3")->currentItem(), nullptr);
    Click("FormatHeading", "Command2");
    EXPECT_EQ(State().HeadingFontAttr, "face=\"Wingdings Gothic\" ");
    EXPECT_EQ(State().HeadingStyleTags, "<strong><u>");
}

TEST_F(FormatDialogsTest, HeadingComesBackInFrontOfTheResultsScreenOnly) {
    Activity(kWordSearch);
    QWidget* form = Screen("FormatForm");
    QWidget* heading = Open("Command3", "FormatHeading");
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == heading; }));

    // Both calls are made so that Qt itself sees the results screen as the active window; the
    // heading dialog reacts to that change a little later, hence the wait.
    form->activateWindow();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == heading; }))
        << "activation went to the results screen: the heading comes back";

    QWidget* link = Open("Command6", "AddLink");
    link->activateWindow();
    QApplication::setActiveWindow(link);
    // This checks that something does not happen, so there is no condition to wait for. The pause
    // gives the heading time to come forward before the active window is looked at.
    Settle(100);
    EXPECT_EQ(QApplication::activeWindow(), link) << "another formatting dialog may stay in front";
    EXPECT_TRUE(heading->isVisible());
}

// --- Background --------------------------------------------------------------

struct BackgroundCase {
    const char* name;
    std::function<void(FormatDialogsTest&)> script; // queues answers, clicks
    const char* bodyTag;                            // after Save Changes
    std::vector<std::string> tempFiles;             // after Save Changes
    // All messages shown during the case, in order; empty when none may appear.
    QStringList messages;
};

// Each case starts from a new activity whose background is the program's own pageback.jpg, makes
// one choice, saves, and compares the body tag and the whole temp folder. A picture no longer used
// must be gone after saving, which is why the white and colour cases expect an empty folder.
TEST_F(FormatDialogsTest, BackgroundStoresItsFormsAndTidiesThePictures) {
    const auto pick = [](const char* option) {
        // The option is captured by value because the returned function runs long after pick() has
        // ended.
        return [option](FormatDialogsTest& t) { t.Click("FormatBackground", option); };
    };
    const BackgroundCase cases[] = {
        {"white", pick("Option1"), "<Body>", {}, {}},
        {"colour",
         [](FormatDialogsTest& t) {
             t.desktop().colors.push_back(kMaroon);
             t.Click("FormatBackground", "Option2");
         },
         "<body bgcolor=\"#800000\">",
         {},
         {}},
        {"colour cancelled falls back to white",
         [](FormatDialogsTest& t) {
             t.desktop().colors.push_back(std::nullopt);
             t.Click("FormatBackground", "Option2");
             // Checked inside the script, before saving, because the dialog is gone by the time
             // the loop makes its own checks.
             EXPECT_TRUE(t.Control<QRadioButton>("FormatBackground", "Option1")->isChecked());
         },
         "<Body>",
         {},
         {}},
        {"picture from a folder with spaces",
         [](FormatDialogsTest& t) {
             // Only the file name goes into the tag; the folder "class photos" is dropped, and the
             // space in the name is kept as it is.
             t.ChooseFile(t.Picture("class photos/my sky.jpg", Qt::blue, "JPG"));
             t.Click("FormatBackground", "Option3");
         },
         "<Body background=\"my sky.jpg\">",
         {"my sky.jpg"},
         {}},
        {"picture cancelled",
         [](FormatDialogsTest& t) {
             // Cancelling here differs from cancelling a colour: the option does not fall back to
             // white, since the activity already has a picture to return to.
             t.desktop().files.push_back("");
             t.Click("FormatBackground", "Option3");
             EXPECT_TRUE(t.Control<QRadioButton>("FormatBackground", "Option3")->isChecked())
                 << "the picture in use stays shown";
         },
         "<Body background=\"pageback.jpg\">",
         {"pageback.jpg"},
         {kNoPicture}},
        {"a teacher's pageback.jpg takes a new name",
         [](FormatDialogsTest& t) {
             // The name is the same as that of the program's own background already in the temp
             // folder. The copy becomes pageback-2.jpg so that it cannot be mistaken for the
             // other, and once it is saved the first one is removed.
             t.ChooseFile(t.Picture("pageback.jpg", Qt::green));
             t.Click("FormatBackground", "Option3");
         },
         "<Body background=\"pageback-2.jpg\">",
         {"pageback-2.jpg"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Activity(kWordSearch);
        desktop().messages.clear();
        Open("Command4", "FormatBackground");
        c.script(*this);
        Click("FormatBackground", "Command2");
        EXPECT_TRUE(WaitFor([] { return FindScreen("FormatBackground") == nullptr; }));
        EXPECT_EQ(State().BodyTag, c.bodyTag);
        EXPECT_EQ(TempFiles(), c.tempFiles);
        EXPECT_EQ(desktop().MessageTexts(), c.messages);
        // The copies are deleted only after the results are closed, so the next case begins with
        // an empty temp folder. The list is read once, before the first removal.
        CloseResultsQuietly();
        for (const auto& f : TempFiles())
            fs::remove(TempFolder() / f);
    }
    // Tidying may remove the copy in the temp folder but not the file it was copied from, which
    // later activities need.
    EXPECT_TRUE(fs::exists(appFolder() / "images" / "pageback.jpg")) << "the program's own";
}

// Every refused file is offered to all three dialogs that take a picture, 3 x 7 = 21 rounds on one
// activity. Each round must leave the tags, the selected option and the temp folder as it found
// them, so that the next starts from the same state.
TEST_F(FormatDialogsTest, PicturesThatAPageCannotShowAreRefusedAndTheEarlierChoiceStays) {
    Activity(kCrossword);
    std::ofstream(pictures / "drawing.wmf", std::ios::binary) << "\xD7\xCD\xC6\x9A not for Qt";
    // A quotation mark would end the HTML attribute the name is written into, and angle brackets
    // are markup too. Both names are refused with the same message, although the pictures
    // themselves are readable.
    const fs::path quoted = Picture("say \"cheese\".bmp");
    const fs::path angled = Picture("a<b>.bmp");
    // What is no file is said for what it is; a FIFO must not hold the
    // dialog waiting for a writer.
    fs::create_directory(pictures / "folder.jpg");
    ASSERT_EQ(::mkfifo((pictures / "pipe.jpg").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", pictures / "null.jpg");
    const auto noFile = [&](const char* name, const char* what) {
        return "\"" + (pictures / name).string() + "\" is " + what +
               ", not a file. Please choose a JPEG, GIF or BMP picture.";
    };
    // The table below keeps only pointers into these strings, so they need names of their own and
    // must live as long as the table.
    const std::string folder = noFile("folder.jpg", "a folder");
    const std::string pipe = noFile("pipe.jpg", "a FIFO (named pipe)");
    const std::string device = noFile("null.jpg", "a device");
    const struct {
        fs::path file;
        const char* says;
    } refusals[] = {
        {pictures / "drawing.wmf", "could not be read as a picture"},
        {pictures / "missing.jpg", "could not be read as a picture"},
        {quoted, "quotation mark"},
        {angled, "quotation mark"},
        {pictures / "folder.jpg", folder.c_str()},
        {pictures / "pipe.jpg", pipe.c_str()},
        {pictures / "null.jpg", device.c_str()},
    };
    // A reader that waits on the FIFO ends the test run instead of hanging it.
    ::alarm(120);
    for (const char* dialog : {"FormatBackground", "FormatClipArt", "FormatPuzzColor"}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(dialog) + " " + r.file.filename().string());
            desktop().messages.clear();
            // Taken before the dialog opens, because the background choice is stored as soon as it
            // is made and not only on saving.
            const std::string body = State().BodyTag, clip = State().ClipArtTag,
                              path = State().BackgroundPicturePath;
            // One side is turned into a std::string because comparing two char pointers would
            // compare addresses and not text.
            const std::string button = dialog == std::string("FormatBackground") ? "Command4"
                                       : dialog == std::string("FormatClipArt")  ? "Command5"
                                                                                 : "Command7";
            Open(button.c_str(), dialog);
            const char* option = dialog == std::string("FormatBackground") ? "Option3"
                                 : dialog == std::string("FormatClipArt")  ? "Option2"
                                                                           : "Option3";
            // The option may be selected already, as with the default background picture, or not,
            // so the test compares with the state before the click instead of a fixed value.
            const bool wasChecked = Control<QRadioButton>(dialog, option)->isChecked();
            ChooseFile(r.file);
            Click(dialog, option);
            // This has to stop the test when it fails, since the next check reads the first
            // message.
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_TRUE(desktop().messages[0].text.contains(r.says))
                << desktop().messages[0].text.toStdString();
            EXPECT_EQ(Control<QRadioButton>(dialog, option)->isChecked(), wasChecked);
            EXPECT_EQ(State().BackgroundPicturePath, path);
            // Saving after a refusal must work as if no picture had been tried: the dialog closes
            // and the old tags stay.
            Click(dialog, "Command2");
            EXPECT_TRUE(WaitFor([&] { return FindScreen(dialog) == nullptr; }));
            EXPECT_EQ(State().BodyTag, body);
            EXPECT_EQ(State().ClipArtTag, clip);
            EXPECT_EQ(State().PuzzlePictureChosen, 0);
            EXPECT_EQ(TempFiles(), std::vector<std::string>{"pageback.jpg"});
        }
    }
    ::alarm(0);
}

// The choice and the tag are stored at different times. Choosing a colour sets BackgroundIsColor
// at once, but the body tag and the picture copy change only on Save Changes. After a cancel the
// page keeps its picture, while the reopened dialog shows the colour.
TEST_F(FormatDialogsTest, BackgroundCancelKeepsTheStoredTagAndItsPicture) {
    Activity(kScramble);
    Open("Command4", "FormatBackground");
    EXPECT_TRUE(Control<QRadioButton>("FormatBackground", "Option3")->isChecked());
    desktop().colors.push_back(kRed);
    Click("FormatBackground", "Option2");
    // In this dialog Command1 is Cancel; in the heading and puzzle area dialogs the button of that
    // name chooses a colour.
    Click("FormatBackground", "Command1");
    EXPECT_TRUE(WaitFor([] { return FindScreen("FormatBackground") == nullptr; }));
    EXPECT_EQ(State().BodyTag, "<Body background=\"pageback.jpg\">");
    EXPECT_EQ(State().BackgroundIsColor, -1) << "the choice itself was stored when made";
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"pageback.jpg"});
    // Reopening shows the colour chosen, without opening a dialog.
    desktop().dialogs.clear();
    Open("Command4", "FormatBackground");
    EXPECT_TRUE(Control<QRadioButton>("FormatBackground", "Option2")->isChecked());
    EXPECT_TRUE(desktop().dialogs.isEmpty());
}

// --- Clip art ----------------------------------------------------------------

TEST_F(FormatDialogsTest, ClipArtChoosesKeepsAndRemovesItsPicture) {
    Activity(kFillInQuiz);
    const fs::path owl = Picture("animals/owl.gif", Qt::darkGreen);
    Open("Command5", "FormatClipArt");
    EXPECT_TRUE(Control<QRadioButton>("FormatClipArt", "Option1")->isChecked());
    ChooseFile(owl);
    Click("FormatClipArt", "Option2");
    Click("FormatClipArt", "Command2");
    // The tag is compared character by character, including the space before the equals sign and
    // the missing ones between the attributes. The size is 48 by 48 although the test picture is 8
    // by 8.
    const std::string owlTag = "<img src =\"owl.gif\"width=\"48\"height=\"48\">";
    EXPECT_EQ(State().ClipArtTag, owlTag);
    EXPECT_EQ(TempFiles(), (std::vector<std::string>{"owl.gif", "pageback.jpg"}));

    // Reopened: shown with its picture; Save at once keeps the tag.
    desktop().dialogs.clear();
    Open("Command5", "FormatClipArt");
    EXPECT_TRUE(Control<QRadioButton>("FormatClipArt", "Option2")->isChecked());
    EXPECT_TRUE(Control<StretchedPicture>("FormatClipArt", "Image2")->HasPicture());
    Click("FormatClipArt", "Command2");
    EXPECT_EQ(State().ClipArtTag, owlTag);
    EXPECT_TRUE(desktop().dialogs.isEmpty());

    // The same picture again keeps its one copy; another replaces it.
    Open("Command5", "FormatClipArt");
    // Two choices are made in one visit. Picking the owl again must not produce a second copy
    // under a new name, and after saving only the sun is left, because the owl is no longer used.
    ChooseFile(owl);
    Click("FormatClipArt", "Option2");
    const fs::path sun = Picture("sun.bmp", Qt::yellow);
    ChooseFile(sun);
    Click("FormatClipArt", "Option2");
    Click("FormatClipArt", "Command2");
    EXPECT_EQ(State().ClipArtTag, "<img src =\"sun.bmp\"width=\"48\"height=\"48\">");
    EXPECT_EQ(TempFiles(), (std::vector<std::string>{"pageback.jpg", "sun.bmp"}));

    // A cancelled choice falls back to no clip art and says so.
    desktop().messages.clear();
    Open("Command5", "FormatClipArt");
    desktop().files.push_back("");
    Click("FormatClipArt", "Option2");
    EXPECT_EQ(desktop().MessageTexts(), QStringList{kNoPicture});
    EXPECT_TRUE(Control<QRadioButton>("FormatClipArt", "Option1")->isChecked());
    EXPECT_FALSE(Control<StretchedPicture>("FormatClipArt", "Image2")->HasPicture());
    // The dialog already showed no clip art at this point, yet the copy must still be there: it is
    // removed on saving, not when the option changes, so Cancel can leave the stored tag with a
    // picture that exists.
    Click("FormatClipArt", "Command1"); // Cancel: the tag and its picture stay
    EXPECT_EQ(State().ClipArtTag, "<img src =\"sun.bmp\"width=\"48\"height=\"48\">");
    EXPECT_TRUE(fs::exists(TempFolder() / "sun.bmp"));

    Open("Command5", "FormatClipArt");
    auto* choose = Control<QWidget>("FormatClipArt", "Option2");
    choose->setFocus();
    // The key press must do what a click on the option does. Saving afterwards therefore empties
    // the tag and removes the sun's copy.
    QTest::keyClick(choose, Qt::Key_Up); // to "No ClipArt", which runs its action
    Click("FormatClipArt", "Command2");
    EXPECT_EQ(State().ClipArtTag, "");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"pageback.jpg"});
}

TEST_F(FormatDialogsTest, OnePictureSharedByTwoChoicesStaysWhileEitherUsesIt) {
    Activity(kWordSearch);
    const fs::path owl = Picture("owl.bmp");
    Open("Command5", "FormatClipArt");
    ChooseFile(owl);
    Click("FormatClipArt", "Option2");
    Click("FormatClipArt", "Command2");
    Open("Command4", "FormatBackground");
    ChooseFile(owl);
    Click("FormatBackground", "Option3");
    Click("FormatBackground", "Command2");
    EXPECT_EQ(State().BodyTag, "<Body background=\"owl.bmp\">");
    Open("Command4", "FormatBackground");
    Click("FormatBackground", "Option1");
    Click("FormatBackground", "Command2");
    EXPECT_TRUE(fs::exists(TempFolder() / "owl.bmp")) << "the clip art still shows it";
}

// The same name has two spellings: on disk the accented letter is the two UTF-8 bytes C3 A9, in
// the tag it is the single byte E9. Removing the picture later must lead from the tag's spelling
// back to the file on disk, or the copy would stay behind.
TEST_F(FormatDialogsTest, AnAccentedPictureNameIsWrittenAsThePageReadsIt) {
    Activity(kScramble);
    const fs::path cafe = Picture("caf\xC3\xA9.bmp"); // "café.bmp" on disk
    Open("Command5", "FormatClipArt");
    ChooseFile(cafe);
    Click("FormatClipArt", "Option2");
    Click("FormatClipArt", "Command2");
    EXPECT_EQ(State().ClipArtTag, "<img src =\"caf\xE9.bmp\"width=\"48\"height=\"48\">");
    EXPECT_TRUE(fs::exists(TempFolder() / "caf\xC3\xA9.bmp"));
    // Replaced, its copy goes.
    Open("Command5", "FormatClipArt");
    Click("FormatClipArt", "Option1");
    Click("FormatClipArt", "Command2");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"pageback.jpg"});
}

// --- Puzzle area -------------------------------------------------------------

TEST_F(FormatDialogsTest, PuzzleAreaTagsFromTheirChoices) {
    struct Case {
        const char* name;
        std::int16_t kind;
        std::function<void(FormatDialogsTest&)> script;
        const char* tableTag;
        const char* fontAttr;
    };
    // The cases cover kinds with a puzzle table and kinds without one. For the latter the table
    // tag stays empty and only the font attribute is of interest.
    const Case cases[] = {
        {"crossword unchanged", kCrossword, [](FormatDialogsTest&) {},
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" height=\"20\" "
         "bordercolor=\"#000000\" bgcolor=\"white\" >",
         ""},
        {"word search red border, no background", kWordSearch,
         [](FormatDialogsTest& t) {
             // Option4 asks for the border colour and so uses the queued red; Option1 then drops
             // the background, leaving neither bgcolor nor background in the tag.
             t.desktop().colors.push_back(kRed);
             t.Click("FormatPuzzColor", "Option4");
             t.Click("FormatPuzzColor", "Option1");
         },
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#FF0000\" >", ""},
        {"word search letters, colour then picture", kWordSearch,
         [](FormatDialogsTest& t) {
             // Each click takes the next colour: maroon goes to the letters through Command1,
             // yellow to the background through Option2. Choosing a picture afterwards does not
             // remove the colour, so the tag carries both bgcolor and background.
             t.desktop().colors.push_back(kMaroon);
             t.Click("FormatPuzzColor", "Command1");
             t.desktop().colors.push_back(kYellow);
             t.Click("FormatPuzzColor", "Option2");
             t.ChooseFile(t.Picture("dots.gif"));
             t.Click("FormatPuzzColor", "Option3");
         },
         "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFF00\" "
         "background=\"dots.gif\" >",
         "color=\"#800000\""},
        {"crossword border colour, no border choice", kCrossword,
         [](FormatDialogsTest& t) {
             // A crossword has a border in any case, so the option to go without one is hidden and
             // only its colour can be changed.
             EXPECT_FALSE(t.Control<QWidget>("FormatPuzzColor", "Option5")->isVisible());
             t.desktop().colors.push_back(kMaroon);
             t.Click("FormatPuzzColor", "Command4");
             t.desktop().colors.push_back(std::nullopt); // a cancel changes nothing
             t.Click("FormatPuzzColor", "Option2");
         },
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" height=\"20\" "
         "bordercolor=\"#800000\" bgcolor=\"white\" >",
         ""},
        {"study guide, a font twice", kStudyGuide,
         [](FormatDialogsTest& t) {
             EXPECT_FALSE(t.Control<QWidget>("FormatPuzzColor", "Frame1")->isVisible());
             auto* fonts = t.Control<QListWidget>("FormatPuzzColor", "List3");
             fonts->setFocus();
             // Home and End choose two fonts in turn. Only the last may be left in the attribute,
             // not one added to the other. The space in front of face stands where a colour would
             // come, as the next case shows.
             QTest::keyClick(fonts, Qt::Key_Home);
             QTest::keyClick(fonts, Qt::Key_End);
         },
         "", " face=\"Verdana\" "},
        {"multiple choice, colour and the font kept", kMultipleChoice,
         [](FormatDialogsTest& t) {
             // Only a colour is chosen here, yet the expected attribute names the font as well:
             // setting one part must keep the other.
             t.desktop().colors.push_back(kRed);
             t.Click("FormatPuzzColor", "Command1");
         },
         "", "color=\"#FF0000\" face=\"Times New Roman\" "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Activity(c.kind);
        // Study guide and multiple choice expect an empty table tag. Clearing it first keeps a tag
        // stored by an earlier case from showing up in their result.
        if (c.kind != kWordSearch && c.kind != kCrossword)
            State().PuzzleTableTag.clear();
        Open("Command7", "FormatPuzzColor");
        c.script(*this);
        Click("FormatPuzzColor", "Command2");
        EXPECT_TRUE(WaitFor([] { return FindScreen("FormatPuzzColor") == nullptr; }));
        EXPECT_EQ(State().PuzzleTableTag, c.tableTag);
        EXPECT_EQ(State().PageFontAttr, c.fontAttr);
        CloseResultsQuietly();
    }
}

// Here the copy follows the choice at once: No Background deletes it before OK is pressed. This
// dialog has no cancel that would need the copy again, unlike the background and clip art dialogs.
TEST_F(FormatDialogsTest, PuzzleAreaPictureCopiesReopeningAndOnlyOkCloses) {
    Activity(kWordSearch);
    const fs::path dots = Picture("dots.gif");
    Open("Command7", "FormatPuzzColor");
    ChooseFile(dots);
    Click("FormatPuzzColor", "Option3");
    ChooseFile(dots); // the same file again keeps its copy
    Click("FormatPuzzColor", "Option3");
    EXPECT_EQ(TempFiles(), (std::vector<std::string>{"dots.gif", "pageback.jpg"}));
    desktop().colors.push_back(kRed);
    Click("FormatPuzzColor", "Option4");

    // Escape and the window system's close leave it open.
    QWidget* dialog = Screen("FormatPuzzColor");
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->windowHandle()->close(); // as the window system's close box does
    Settle();
    // The rest of the test works on this same dialog, so it stops here if either attempt closed
    // it.
    ASSERT_NE(FindScreen("FormatPuzzColor"), nullptr);
    Click("FormatPuzzColor", "Command2");
    EXPECT_EQ(State().PuzzleTableTag, "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" "
                                      "bordercolor=\"#FF0000\" background=\"dots.gif\" >");

    // Reopened: the earlier choices selected, no dialog opened.
    desktop().dialogs.clear();
    Open("Command7", "FormatPuzzColor");
    // Background and border are separate groups of options, so one of each can be selected at the
    // same time.
    EXPECT_TRUE(Control<QRadioButton>("FormatPuzzColor", "Option3")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("FormatPuzzColor", "Option4")->isChecked());
    EXPECT_TRUE(desktop().dialogs.isEmpty());

    // No Background deletes the copy and the attribute.
    Click("FormatPuzzColor", "Option1");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"pageback.jpg"});
    // A cancelled picture ends in no background and says so.
    desktop().files.push_back("");
    Click("FormatPuzzColor", "Option3");
    // Messages are not cleared anywhere in this test, so this also shows that none of the earlier
    // steps put one up.
    EXPECT_EQ(desktop().MessageTexts(), QStringList{kNoPicture});
    EXPECT_TRUE(Control<QRadioButton>("FormatPuzzColor", "Option1")->isChecked());
    Click("FormatPuzzColor", "Command2");
    EXPECT_EQ(State().PuzzleTableTag, "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" "
                                      "bordercolor=\"#FF0000\" >");
}

// --- Link --------------------------------------------------------------------

TEST_F(FormatDialogsTest, LinkStoresChecksAndRemovesTheLink) {
    const QString noText = "You need to type in some text or check the box to indicate that you "
                           "do not want to add a link.";
    const QString noPlace = "You need to type in a place for the link to go or check the box to "
                            "indicate that you do not want to add a link.";
    const struct {
        const char* name;
        const char* text;
        const char* url; // typed over the preset
        const char* storedUrl;
        // For a refused address this is only a part of the message, which is why the loop looks
        // for it inside the text shown.
        QString message; // "" for none
    } cases[] = {
        {"preset kept", "Home", nullptr, "http://", ""},
        {"page address", "Home", "https://school.example/", "https://school.example/", ""},
        {"relative", "Next", "next.htm", "next.htm", ""},
        {"file server", "Files", "ftp://files.school.example/", "ftp://files.school.example/", ""},
        {"phone", "Call", "tel:+44123456789", "tel:+44123456789", ""},
        {"intranet file", "Lists", "file:///srv/lists.htm", "file:///srv/lists.htm", ""},
        {"no text", "", "http://a.example/", "", noText},
        {"no address", "Home", "", "", noPlace},
        {"script", "Home", "javascript:alert(1)", "", "cannot be used"},
        {"hidden script", "Home", " JaVa\tScript:x", "", "cannot be used"},
        {"other script", "Home", "VBScript:x", "", "cannot be used"},
        {"data", "Home", "data:text/html,x", "", "cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Activity(kScramble);
        // Cleared so that an empty result means this row stored nothing, and not that a link from
        // the row before was kept or lost.
        State().LinkUrl.clear();
        State().LinkText.clear();
        desktop().messages.clear();
        Open("Command6", "AddLink");
        EXPECT_TRUE(Control<QRadioButton>("AddLink", "Option1")->isChecked());
        // The fields stay hidden until the teacher asks for a link. Option2 then hides itself, and
        // choosing Option1 brings it back, as the end of the test checks.
        EXPECT_FALSE(Control<QWidget>("AddLink", "Text1")->isVisible());
        Click("AddLink", "Option2");
        EXPECT_FALSE(Control<QWidget>("AddLink", "Option2")->isVisible());
        auto* text1 = Control<QLineEdit>("AddLink", "Text1");
        auto* text2 = Control<QLineEdit>("AddLink", "Text2");
        EXPECT_EQ(text2->text(), "http://");
        QTest::keyClicks(text1, c.text);
        if (c.url) {
            text2->clear();
            QTest::keyClicks(text2, c.url);
        }
        Click("AddLink", "Command2");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(desktop().messages.empty());
            EXPECT_TRUE(WaitFor([] { return FindScreen("AddLink") == nullptr; }));
        } else {
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_TRUE(desktop().messages[0].text.contains(c.message))
                << desktop().messages[0].text.toStdString();
            // After a refusal the dialog stays open, so what was typed can be corrected.
            EXPECT_NE(FindScreen("AddLink"), nullptr);
        }
        // Text and address are stored together or not at all: with "Home" typed and no address,
        // LinkText stays empty too.
        EXPECT_EQ(State().LinkUrl, c.storedUrl);
        EXPECT_EQ(State().LinkText, c.message.isEmpty() ? c.text : "");
        CloseResultsQuietly();
    }

    // Reopened with a link: the fields filled; "I don't want" removes it.
    Activity(kScramble);
    // Set before the dialog opens, because it chooses its option and fills its fields from the
    // state at that moment.
    State().LinkUrl = "http://school.example/";
    State().LinkText = "Home";
    Open("Command6", "AddLink");
    EXPECT_TRUE(Control<QRadioButton>("AddLink", "Option2")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("AddLink", "Text1")->text(), "Home");
    EXPECT_EQ(Control<QLineEdit>("AddLink", "Text2")->text(), "http://school.example/");
    QTest::keyClick(Screen("AddLink"), Qt::Key_Escape); // no cancel here
    Click("AddLink", "Option1");
    EXPECT_TRUE(Control<QWidget>("AddLink", "Option2")->isVisible());
    Click("AddLink", "Command2");
    EXPECT_EQ(State().LinkUrl, "");
    EXPECT_EQ(State().LinkText, "");
}

// --- The results screen ------------------------------------------------------

TEST_F(FormatDialogsTest, DialogsDoNotBlockTheResultsAndASecondClickBringsThemForward) {
    Activity(kScramble);
    QWidget* first = Open("Command6", "AddLink");
    Click("FormatForm", "Command6");
    // Qt's list of top-level widgets includes hidden ones, so only visible windows are counted.
    // One window with the same address as the first means the second click brought back the open
    // dialog and did not build another.
    int links = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        links += w->isVisible() && w->objectName() == "AddLink";
    EXPECT_EQ(links, 1);
    EXPECT_EQ(Screen("AddLink"), first);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == first; }));

    // The results screen goes on working; the next preview shows the change.
    auto* text = Control<QLineEdit>("AddLink", "Text1");
    Click("AddLink", "Option2");
    QTest::keyClicks(text, "Class page");
    // The preview is written from the stored state, not from the open dialog. The first one, made
    // while the text is only typed, must lack it; the second, after Save Changes, must have it.
    Click("FormatForm", "Command1");
    EXPECT_EQ(ReadFileBytes(TempFolder() / "temp.htm")->find("Class page"), std::string::npos);
    Click("AddLink", "Command2");
    Click("FormatForm", "Command1");
    EXPECT_NE(ReadFileBytes(TempFolder() / "temp.htm")->find("Class page"), std::string::npos);
    // Each preview opens the page once, so two clicks give two entries.
    EXPECT_EQ(desktop().opened.size(), 2);
}

} // namespace
} // namespace lq::test
