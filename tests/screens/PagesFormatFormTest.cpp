// The results screen driven through its buttons and menu with a scripted desktop.
#include "PagesScreenSupport.h"
#include "publish/SaveActivity.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Presses the results screen's buttons and menu actions, then checks the scripted desktop, the
// temp folder and which screens are open. Activity fills the shared state and lists, so it has to
// run before Open shows the form that works from them. Messages and opened files pile up in the
// desktop until a test clears them, which is why some checks compare the whole record. Answers to
// questions are queued before the action that asks.
const QString kEmailNote =
    "Note that the <EMAIL> button in the preview will not actually send an email. The page "
    "needs to be on the web server before the email function is active.";
const QString kNoKeyYet = "You must preview the main page first to generate the answer key...";

class FormatFormTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // One test lists this folder before any page has been written, so it has to exist from the
        // start.
        fs::create_directories(TempFolder());
    }
    void TearDown() override {
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    // A scramble of two words, as the word picker leaves it.
    void Activity(std::int16_t kind, const std::string& email = "") {
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.EmailAddress = email;
        s.ConfirmMessage = "Thanks";
        s.HeadingText = "Pets";
        s.BodyTag = "<Body>";
        s.WordCount = 2;
        // Words and Definitions count from 1 and the lists below from 0, so "cat" is Words[1] but
        // the first entry of AnswerList.
        s.Words[1] = "cat";
        s.Words[2] = "dog";
        s.Definitions[1] = "a pet that purrs";
        s.Definitions[2] = "a pet that barks";
        // Some tests call this more than once, so entries from the previous kind must not linger.
        Lists().Clear();
        // Entries at the same position belong together. A scramble has the jumbled letters in
        // WBank1 and the meanings in WBank2, so "tca" goes with "a pet that purrs" and "cat". The
        // other kinds have the meanings first and the plain words second.
        if (kind == kScramble) {
            Lists().WBank1 = {"tca", "gdo"};
            Lists().WBank2 = {"a pet that purrs", "a pet that barks"};
            Lists().AnswerList = {"cat", "dog"};
        } else {
            Lists().WBank1 = {"a pet that purrs", "a pet that barks"};
            Lists().WBank2 = {"cat", "dog"};
            Lists().AnswerList = {"cat", "dog"};
        }
    }
    // A failed ASSERT here leaves only this helper, and the calling test carries on. The wait is
    // satisfied by any FormatForm, so an earlier one must be closed first if a new one is wanted.
    void Open() {
        OpenFormatForm();
        ASSERT_TRUE(WaitFor([] { return FindScreen("FormatForm") != nullptr; }));
    }
    void Menu(const char* name) {
        auto* action = Screen("FormatForm")->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QString Temp(const char* name) { return PathToQString(TempFolder() / name); }
};

TEST_F(FormatFormTest, LoadsCentredOverThePictureClosesTheBackdropAndKeepsTheLists) {
    Activity(kScramble);
    OpenWizBack();
    ASSERT_TRUE(WaitFor([] { return FindScreen("WizBack") != nullptr; }));
    Open();
    EXPECT_TRUE(WaitFor([] { return FindScreen("WizBack") == nullptr; }));
    // Opening the form and closing the backdrop must leave the lists alone, as the pages are still
    // to be made from them.
    EXPECT_EQ(Lists().AnswerList, (std::vector<std::string>{"cat", "dog"}));

    QWidget* form = Screen("FormatForm");
    EXPECT_EQ(form->windowTitle(), "Web Page Options");
    EXPECT_TRUE(form->isMaximized() || form->windowState() & Qt::WindowMaximized);
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"Command1", "See a preview of the main page"},
        {"Command8", "See a preview of the answer key"},
        {"Command2", "Save the web page"},
        {"Command3", "Format Page Heading"},
        {"Command4", "Format Page Background"},
        {"Command5", "Add/Remove ClipArt"},
        {"Command7", "Format Puzzle Area"},
        {"Command6", "Add/Remove Hyperlink"},
    };
    for (const auto& b : buttons)
        if (auto* button = Control<QPushButton>("FormatForm", b.name))
            EXPECT_EQ(button->text(), b.caption) << b.name;
    auto* frame = Control<QGroupBox>("FormatForm", "Frame1");
    EXPECT_EQ(frame->title(), "Formatting Options:");
    // Command6 sits inside the frame, so its position is relative to the frame and not to the
    // form.
    EXPECT_EQ(Control<QPushButton>("FormatForm", "Command6")->parentWidget(), frame);
    EXPECT_EQ(Control<QLabel>("FormatForm", "Label1")->text(),
              "Your activity page and an answer key page have been successfully created! Below "
              "are your options:");

    // Centred at every size, and drawn larger on a large screen without
    // running off it.
    int smallHeight = 0;
    // The smallest size comes first because its button height is the yardstick for the largest.
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1920, 1080)}) {
        form->resize(size);
        // Lets pending resize and layout events run before positions are read.
        QCoreApplication::processEvents();
        for (const char* name : {"Label1", "Command1", "Command8", "Command2", "Frame1"}) {
            QWidget* c = Control<QWidget>("FormatForm", name);
            const QRect area = c->parentWidget()->rect();
            // Measured against the control's own parent. A control 301 wide in an area of 800
            // belongs at 249, and the tolerance of 1 allows for rounding.
            EXPECT_NEAR(c->x(), (area.width() - c->width()) / 2, 1) << name << size.width();
            EXPECT_TRUE(area.contains(c->geometry())) << name << size.width();
        }
        const int height = Control<QWidget>("FormatForm", "Command1")->height();
        if (size.width() == 800)
            smallHeight = height;
        // Whole-number arithmetic: a height of 30 at the small size gives a limit of 37, so the
        // large size needs at least 38.
        if (size.width() == 1920)
            EXPECT_GT(height, smallHeight * 5 / 4);
    }
    // A formatting button opens its dialog beside the screen, asking nothing.
    Click("FormatForm", "Command3");
    EXPECT_NE(FindScreen("FormatHeading"), nullptr);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(FormatFormTest, PreviewsWriteThenOpenTheMainPageAndTheKeyWrittenThen) {
    Activity(kScramble);
    Open();
    Click("FormatForm", "Command8");
    // This message is deliberately left in the record. The same one-entry list is expected at the
    // end, which shows that the second press of Command8 added nothing.
    EXPECT_EQ(desktop().MessageTexts(), QStringList{kNoKeyYet});
    desktop().opened.clear();

    Click("FormatForm", "Command1");
    // One press writes both pages but opens only the main one.
    EXPECT_TRUE(fs::exists(TempFolder() / "temp.htm"));
    EXPECT_TRUE(fs::exists(TempFolder() / "tempanswer.htm"));
    EXPECT_EQ(desktop().opened.join("|"), Temp("temp.htm"));
    Click("FormatForm", "Command8");
    // Joining with a bar checks the number and order of opened files in one comparison.
    EXPECT_EQ(desktop().opened.join("|"), Temp("temp.htm") + "|" + Temp("tempanswer.htm"));
    EXPECT_EQ(desktop().MessageTexts(), QStringList{kNoKeyYet})
        << "no message once the key is there";
}

TEST_F(FormatFormTest, EmailNoteOnlyForEmailedQuizzesAndNoKeyForAStudyGuide) {
    const struct {
        std::int16_t kind;
        const char* email;
        bool note;
    } cases[] = {
        {kFillInQuiz, "teacher@school.example", true},
        {kFillInQuiz, "", false},
        {kScramble, "teacher@school.example", false},
        {kStudyGuide, "", false},
    };
    for (const auto& c : cases) {
        // A quizdone.htm left by the first case would make the later checks for its absence fail.
        for (const auto& name : ListOrdinaryFiles(TempFolder()))
            fs::remove(TempFolder() / name);
        Activity(c.kind, c.email);
        desktop().messages.clear();
        desktop().opened.clear();
        Open();
        Click("FormatForm", "Command1");
        // The note needs both a quiz kind and an address: the scramble has an address and the
        // second quiz has none, and neither shows it.
        EXPECT_EQ(desktop().MessageTexts(), c.note ? QStringList{kEmailNote} : QStringList{})
            << c.kind;
        EXPECT_EQ(desktop().opened.join("|"), Temp("temp.htm")) << c.kind;
        // The extra page is expected in exactly the cases that show the note.
        EXPECT_EQ(fs::exists(TempFolder() / "quizdone.htm"), c.note) << c.kind;
        // Without this the next Open would find the old form and return at once.
        CloseResultsQuietly();
    }
    // With no key file on disk, the study guide must still get its own message and not the one
    // about previewing first.
    fs::remove(TempFolder() / "tempanswer.htm");
    Activity(kStudyGuide);
    desktop().messages.clear();
    desktop().opened.clear();
    Open();
    Click("FormatForm", "Command8");
    EXPECT_EQ(desktop().MessageTexts(),
              QStringList{"No answer key is generated for a study guide."});
    EXPECT_TRUE(desktop().opened.isEmpty());
}

TEST_F(FormatFormTest, PageWriterFailureIsShownAndNothingOpens) {
    Activity(kMultipleChoice); // two words cannot give four choices a question
    Open();
    Click("FormatForm", "Command1");
    Click("FormatForm", "Command2");
    // One message for each press, since previewing and saving both have to stop at the failure.
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_TRUE(desktop().messages[0].text.contains("multiple choice"))
        << desktop().messages[0].text.toStdString();
    EXPECT_TRUE(desktop().opened.isEmpty());
    EXPECT_EQ(FindScreen("SaveSteps"), nullptr);
    EXPECT_FALSE(fs::exists(TempFolder() / "temp.htm"));
}

TEST_F(FormatFormTest, SaveWritesThePagesAndOpensTheSaveScreen) {
    Activity(kScramble);
    Open();
    Menu("mnuSave");
    EXPECT_TRUE(WaitFor([] { return FindScreen("SaveSteps") != nullptr; }));
    // The whole folder is compared, so a stray extra page fails as well. Saving writes the same
    // two files as a preview, without one having been pressed first.
    EXPECT_EQ(ListOrdinaryFiles(TempFolder()),
              (std::vector<std::string>{"temp.htm", "tempanswer.htm"}));
}

TEST_F(FormatFormTest, QuitAndCloseBoxAskFirst) {
    Activity(kScramble);
    // Each way out is tried with No and then Yes on the same form, so a refused quit must leave it
    // usable.
    for (bool byMenu : {true, false}) {
        Open();
        desktop().messages.clear();
        desktop().answers.push_back(Answer::No);
        if (byMenu)
            Menu("mnuQuit");
        else
            Screen("FormatForm")->close();
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, "Are you sure you want to quit?");
        EXPECT_EQ(desktop().messages[0].caption, "Are you sure?");
        EXPECT_EQ(desktop().messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(desktop().messages[0].defaultAnswer, Answer::No) << "Enter keeps the activity";
        EXPECT_NE(FindScreen("FormatForm"), nullptr);
        EXPECT_FALSE(ProgramEnded());

        desktop().answers.push_back(Answer::Yes);
        if (byMenu)
            Menu("mnuQuit");
        else
            Screen("FormatForm")->close();
        EXPECT_TRUE(ProgramEnded());
        EXPECT_TRUE(WaitFor([] { return FindScreen("FormatForm") == nullptr; }));
        // The Yes has ended the program. The next pass expects it to be running until its own Yes,
        // so the run is reset and the activity filled in again.
        ResetRun();
        Activity(kScramble);
    }
}

TEST_F(FormatFormTest, BackToTitleAsksNothingAndClosesTheResults) {
    Activity(kScramble);
    Open();
    Menu("mnuBackToTitle");
    EXPECT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    // Waited for separately, since the title may appear before the results form has gone.
    EXPECT_TRUE(WaitFor([] { return FindScreen("FormatForm") == nullptr; }));
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_FALSE(ProgramEnded());
}

} // namespace
} // namespace lq::test
