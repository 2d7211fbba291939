/*
 * Walks the wizard from the choice of a list to the results, using the real buttons, and checks
 * after a step which windows are open and what State() holds. The first fixture writes a list file
 * and clicks its way forward, so the lists must be written before the wizard is started. The
 * second skips those screens: it fills State() itself and opens the wait screen, which builds the
 * puzzle or quiz and hands over to the results. Both rely on the scripted desktop() for messages
 * and for answers to questions. Screens come and go through the event loop, so checks that depend
 * on a change of window often wait first.
 */
#include "ScreenFixture.h"

#include "base/TextFile.h"
#include "wizard/PickerRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include <set>

namespace lq {
namespace {

using test::ScreenFixture;
using test::Settle;
using test::WaitFor;

// The wizard's windows; whatever else is open (title, results) is the
// other helpers' business.
const char* const kWizardScreens[] = {"ChooseList",        "WizBack",     "PickWords",
                                      "QuizOptions",       "PuzzleSize",  "CrossOption1",
                                      "CrossOption2",      "GetQuizType", "GetEmailOptions",
                                      "GetConfirmMessage", "PleaseWait2", "CrossPrint"};

// Gives the names as a set so that tests compare the whole of it: a wizard window left open by
// mistake fails a test just as a missing one does.
std::set<std::string> OpenWizardScreens() {
    std::set<std::string> open;
    for (const char* name : kWizardScreens)
        if (FindScreen(name))
            open.insert(name);
    return open;
}

// Builds one list in file form: the name, then word and meaning in turn. ListLines("Zoo", 3) gives
// seven lines: Zoo, w1, meaning 1, w2, meaning 2, w3, meaning 3. The prefix lets a test make words
// of a chosen length.
Lines ListLines(const std::string& name, int words, const std::string& prefix = "w") {
    Lines lines{name};
    for (int i = 1; i <= words; ++i) {
        lines.push_back(prefix + std::to_string(i));
        lines.push_back("meaning " + std::to_string(i));
    }
    return lines;
}

// Helpers for tests that go through the wizard's screens with a list file of their own.
class WizardTest : public ScreenFixture {
  protected:
    // The base comes first, as the app folder and the state used below belong to its set-up.
    void SetUp() override {
        ScreenFixture::SetUp();
        listFile_ = appFolder() / "Wizard.dat";
        State().ListFilePath = listFile_.string();
    }

    // Joins the lists with a separator between them and none after the last; no lists at all gives
    // a file without lines. The ASSERT leaves only this helper when it fails, and the calling test
    // runs on.
    void WriteLists(const std::vector<Lines>& lists) {
        Lines all;
        for (const auto& list : lists) {
            if (!all.empty())
                all.push_back(kListSeparator);
            all.insert(all.end(), list.begin(), list.end());
        }
        ASSERT_TRUE(WriteLines(listFile_, all).ok());
    }

    // Starts the wizard behind a chosen list, as "Begin!" does.
    void StartWizard(std::int16_t kind, const std::string& list) {
        State().ListFilePath = listFile_.string(); // the title screen reads the settings
        State().ActivityKind = kind;
        State().ListName = list;
        OpenWizBack();
        // The backdrop opens the first step by itself, a little later. Crosswords begin with their
        // options and come to the words afterwards; the other kinds begin with the words.
        ASSERT_TRUE(WaitFor([&] {
            return FindScreen(kind == kCrossword ? "CrossOption1" : "PickWords") != nullptr;
        }));
        Settle(20);
    }

    // Looks the list up at every call, since the picker is closed and opened again during a test
    // and a kept pointer would go stale.
    QListWidget* Words() { return Control<QListWidget>("PickWords", "TheWords"); }
    // A missing label gives an empty text, so the comparison fails instead of the test crashing.
    QString Label(const char* screen, const char* name) {
        auto* label = Control<QLabel>(screen, name);
        return label ? label->text() : QString();
    }
    // Adds to the selection already there. Rows count from 0 and must exist, because item()
    // returns null past the end.
    void Mark(int first, int count) {
        for (int i = first; i < first + count; ++i)
            Words()->item(i)->setSelected(true);
    }
    void PressEscape(const char* screen) {
        // Given to a control: the window sees it first.
        QWidget* target = Screen(screen)->findChild<QAbstractButton*>();
        // sendEvent delivers at once and does not take the event over, so it can live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Walks the real buttons from the first step to `screen`.
    void Reach(std::int16_t kind, const std::string& screen) {
        // The list screen lies before the wizard proper and has no backdrop, so it is opened
        // directly. The remaining branches click forward and return as soon as the wanted screen
        // is up.
        if (screen == "ChooseList") {
            State().ListFilePath = listFile_.string();
            OpenChooseList();
            return;
        }
        // Every route from here on uses the list "Ten", so the test must have written one by that
        // name.
        StartWizard(kind, "Ten");
        if (screen == "PickWords" || screen == "CrossOption1")
            return;
        // One click leads on to CrossOption2, the last crossword screen this helper can reach.
        if (kind == kCrossword) {
            Click("CrossOption1", "Command1");
            return;
        }
        // The picker refuses to go on with nothing marked.
        Mark(0, 2);
        Click("PickWords", "Command2");
        if (screen == "QuizOptions" || screen == "GetQuizType")
            return;
        // One more click takes a word search from QuizOptions to PuzzleSize, where its route ends.
        if (kind == kWordSearch) {
            Click("QuizOptions", "Command1");
            return;
        }
        // Only multiple choice has the quiz type step; a fill-in quiz goes from the words straight
        // to the delivery screen.
        if (kind == kMultipleChoice && screen != "GetQuizType")
            Click("GetQuizType", "Command1");
        if (screen == "GetEmailOptions")
            return;
        // The confirmation screen follows only when the quiz is to be mailed, and an address
        // without an @ would be refused.
        Control<QRadioButton>("GetEmailOptions", "Option2")->setChecked(true);
        Control<QLineEdit>("GetEmailOptions", "Text1")->setText("teacher@school");
        Click("GetEmailOptions", "Command1");
    }

    // Has a name other than the default TheLists.dat. Loading the title sets State().ListFilePath
    // from the settings, so the helpers put this path back before they open a screen.
    std::filesystem::path listFile_;
};

// Takes the ways out of a step one at a time, beginning afresh for each case.
TEST_F(WizardTest, BackButtonsEscapeAndCloseRequests) {
    WriteLists({ListLines("Ten", 10)});
    enum Action { kBack, kEscape, kCloseRequest };
    struct Case {
        std::int16_t kind;
        const char* screen;
        Action action;
        const char* back; // button for kBack
        // The screen expected afterwards; it equals the starting screen where the action has to be
        // ignored.
        const char* opens;
        bool backdrop;
    };
    // Escape leads to the title from the list, word search and crossword steps but does nothing on
    // the three quiz steps. A close request counts only on ChooseList and is refused on the other
    // screens tried. For example, Escape on GetQuizType must leave GetQuizType and its backdrop as
    // they were.
    const Case cases[] = {
        {kWordSearch, "ChooseList", kBack, "Command2", "Title", false},
        {kWordSearch, "ChooseList", kEscape, "", "Title", false},
        {kWordSearch, "ChooseList", kCloseRequest, "", "Title", false},
        {kWordSearch, "PickWords", kBack, "Command3", "ChooseList", false},
        {kWordSearch, "PickWords", kEscape, "", "Title", false},
        {kWordSearch, "PickWords", kCloseRequest, "", "PickWords", true},
        {kWordSearch, "QuizOptions", kBack, "Command2", "PickWords", true},
        {kWordSearch, "QuizOptions", kEscape, "", "Title", false},
        {kWordSearch, "QuizOptions", kCloseRequest, "", "QuizOptions", true},
        {kWordSearch, "PuzzleSize", kBack, "Command2", "QuizOptions", true},
        {kWordSearch, "PuzzleSize", kEscape, "", "Title", false},
        {kWordSearch, "PuzzleSize", kCloseRequest, "", "PuzzleSize", true},
        {kCrossword, "CrossOption1", kBack, "Command2", "ChooseList", false},
        {kCrossword, "CrossOption1", kEscape, "", "Title", false},
        {kCrossword, "CrossOption1", kCloseRequest, "", "CrossOption1", true},
        {kCrossword, "CrossOption2", kBack, "Command3", "CrossOption1", true},
        {kCrossword, "CrossOption2", kEscape, "", "Title", false},
        {kCrossword, "CrossOption2", kCloseRequest, "", "CrossOption2", true},
        {kMultipleChoice, "GetQuizType", kBack, "Command2", "PickWords", true},
        {kMultipleChoice, "GetQuizType", kEscape, "", "GetQuizType", true},
        {kMultipleChoice, "GetEmailOptions", kBack, "Command2", "GetQuizType", true},
        {kFillInQuiz, "GetEmailOptions", kBack, "Command2", "PickWords", true},
        {kFillInQuiz, "GetEmailOptions", kEscape, "", "GetEmailOptions", true},
        {kMultipleChoice, "GetConfirmMessage", kBack, "Command2", "GetEmailOptions", true},
        {kMultipleChoice, "GetConfirmMessage", kEscape, "", "GetConfirmMessage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " kind " + std::to_string(c.kind) + " action " +
                     std::to_string(c.action));
        Reach(c.kind, c.screen);
        // Without this stop a failed walk would send the action to a window that is not there.
        ASSERT_NE(FindScreen(c.screen), nullptr);
        switch (c.action) {
        case kBack:
            Click(c.screen, c.back);
            break;
        case kEscape:
            PressEscape(c.screen);
            break;
        case kCloseRequest:
            Screen(c.screen)->close();
            break;
        }
        Settle(20);
        EXPECT_NE(FindScreen(c.opens), nullptr);
        std::set<std::string> expected;
        // The title is not among the names OpenWizardScreens looks for, so it must not be put into
        // the expected set.
        if (std::string(c.opens) != "Title")
            expected.insert(c.opens);
        if (c.backdrop)
            expected.insert("WizBack");
        EXPECT_EQ(OpenWizardScreens(), expected);
        EXPECT_TRUE(desktop().messages.empty());
        test::CloseAllWindows();
    }
}

TEST_F(WizardTest, ChooseListShowsSortedListsAndBeginsWithTheChosenName) {
    WriteLists({ListLines("Zoo", 3), ListLines("Birds", 10), ListLines("Apples (fruit)", 4)});
    State().ActivityKind = kStudyGuide;
    OpenChooseList();
    QWidget* screen = Screen("ChooseList");
    auto* lists = Control<QListWidget>("ChooseList", "TheLists");
    ASSERT_EQ(lists->count(), 3);
    EXPECT_EQ(lists->item(0)->text(), "Apples (fruit)( 4 words)");
    EXPECT_EQ(lists->item(2)->text(), "Zoo( 3 words)");
    // The caption adds up the words, 3 + 10 + 4 = 17; each number carries a space in front.
    EXPECT_EQ(screen->windowTitle(), "Choose a list:  17 words available in  3 word lists.");
    // Nothing has been selected by hand, so the first row of the sorted list is what Begin takes.
    Click("ChooseList", "Command1");
    // The name has brackets of its own. It must come back whole, with only the added word count
    // gone.
    EXPECT_EQ(State().ListName, "Apples (fruit)");
    EXPECT_EQ(State().WordCount, 4);
    ASSERT_TRUE(WaitFor([] { return FindScreen("PickWords") != nullptr; }));
    EXPECT_EQ(OpenWizardScreens(), (std::set<std::string>{"WizBack", "PickWords"}));
    EXPECT_EQ(Words()->count(), 4);
    EXPECT_EQ(Label("PickWords", "Label1"), "Total words marked: 0");
    EXPECT_EQ(Label("PickWords", "Label2"),
              "This list contains  4 total words that are usable for this activity");
}

TEST_F(WizardTest, ChooseListSortsNamesByTheirLettersInEveryLocale) {
    // The file holds one byte per accented letter. The first name is put together from two pieces
    // because a hex escape runs on over every hex digit, and the c of "cole" would be read as part
    // of it.
    WriteLists({ListLines("Zoo", 1), ListLines(std::string("\xC9") + "cole", 2),
                ListLines("apricots", 1), ListLines("\xE9t\xE9", 1), ListLines("Eagle", 1),
                ListLines("birds", 1)});
    // Accented letters sort with their plain ones and case does not count: Eagle, École, été.
    // Sorting by character code would put Zoo before apricots and the accented names last.
    const QStringList expected = {"apricots( 1 words)",
                                  "birds( 1 words)",
                                  "Eagle( 1 words)",
                                  QString("\u00C9cole( 2 words)"),
                                  QString("\u00E9t\u00E9( 1 words)"),
                                  "Zoo( 1 words)"};
    // Remembers the default locale, which is shared by the whole process, so that the tests after
    // this one get it back.
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        State().ListFilePath = listFile_.string();
        OpenChooseList();
        auto* lists = Control<QListWidget>("ChooseList", "TheLists");
        ASSERT_NE(lists, nullptr);
        QStringList shown;
        for (int i = 0; i < lists->count(); ++i)
            shown << lists->item(i)->text();
        EXPECT_EQ(shown, expected);
        test::CloseAllWindows();
    }
    QLocale::setDefault(before);
}

TEST_F(WizardTest, ChooseListWithoutListsOnlyBeeps) {
    WriteLists({});
    OpenChooseList();
    Click("ChooseList", "Command1");
    // With nothing to choose, Begin sounds a beep and the screen stays open.
    EXPECT_EQ(desktop().beeps, 1);
    EXPECT_EQ(OpenWizardScreens(), std::set<std::string>{"ChooseList"});
}

TEST_F(WizardTest, WordSearchOfEightyWordsTakesTheFirstSeventyFive) {
    WriteLists({ListLines("Eighty", 80)});
    StartWizard(kWordSearch, "Eighty");
    // Queued before the click, because the question is asked and answered while the click is still
    // being handled.
    desktop().answers.push_back(Answer::Yes);
    Click("PickWords", "ChooseRandom");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text.toStdString(), wiztext::kWordSearchLimitQuestion);
    EXPECT_EQ(desktop().messages[0].caption, "Word Search Words");
    EXPECT_EQ(Label("PickWords", "Label1"), "Total Words Marked: 75");
    EXPECT_TRUE(Words()->item(74)->isSelected());
    EXPECT_FALSE(Words()->item(75)->isSelected());
    // WordState counts from 1 and the list rows from 0: row 74 is word 75, the last one taken, and
    // word 76 stays out.
    EXPECT_EQ(State().WordState[75], 1);
    EXPECT_EQ(State().WordState[76], 0);

    // Marks a 76th word by hand. The label then has another form than after a random choice: a
    // small m and a second space before the number.
    Mark(75, 1);
    EXPECT_EQ(Label("PickWords", "Label1"), "Total words marked:  76");
    // Going on with 76 marked words is refused, and the picker stays open with its backdrop.
    Click("PickWords", "Command2");
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[1].text,
              "Please choose less than 75 words or less for a Word Search puzzle.");
    EXPECT_EQ(desktop().messages[1].caption, "Hey!");
    EXPECT_EQ(OpenWizardScreens(), (std::set<std::string>{"WizBack", "PickWords"}));
}

// Tests the edge of the limit: with exactly 75 words the question is still asked, and 75 marked
// words are still accepted.
TEST_F(WizardTest, WordSearchOfExactlySeventyFiveAsksAndAcceptsThemAll) {
    WriteLists({ListLines("SeventyFive", 75)});
    StartWizard(kWordSearch, "SeventyFive");
    Click("PickWords", "Command2");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "You need to mark some words first!");
    desktop().answers.push_back(Answer::Yes);
    Click("PickWords", "ChooseRandom");
    // Two in total: the complaint about nothing being marked and the question just answered.
    EXPECT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(Words()->selectedItems().size(), 75);
    Click("PickWords", "Command2");
    EXPECT_EQ(State().MarkedCount, 75);
    EXPECT_EQ(OpenWizardScreens(), (std::set<std::string>{"WizBack", "QuizOptions"}));
}

TEST_F(WizardTest, CrosswordChoiceOfSixtyOffersFiftyThenAcceptsMoreByHand) {
    WriteLists({ListLines("Sixty", 60)});
    StartWizard(kCrossword, "Sixty");
    // For a crossword the two option screens come before the picker, so they are passed first.
    Click("CrossOption1", "Command1");
    // Command1 means choosing the words by hand and leaves BestPuzzle at 0; Command2 would set it
    // to 1.
    Click("CrossOption2", "Command1");
    EXPECT_EQ(State().BestPuzzle, 0);
    desktop().answers.push_back(Answer::Yes);
    Click("PickWords", "ChooseRandom");
    // One question, answered by the queued Yes, and then a tip.
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].caption, "Crossword Words");
    EXPECT_EQ(desktop().messages[1].caption, "Tip");
    EXPECT_EQ(Label("PickWords", "Label1"), "Total Words Marked: 50");
    // Marks rows 50 to 54, which are words 51 to 55. Fifty is what the random choice offers, not a
    // limit: going on with 55 is accepted.
    Mark(50, 5);
    Click("PickWords", "Command2");
    EXPECT_EQ(State().MarkedCount, 55);
    EXPECT_EQ(State().WordMarks[55], 1);
    EXPECT_EQ(State().WordMarks[56], 0);
    // The quality bar was never touched, so this is its initial value.
    EXPECT_EQ(State().CrosswordQuality, 120);
    EXPECT_EQ(FindScreen("PickWords"), nullptr);
    EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
}

TEST_F(WizardTest, MakeBestPuzzleByNumberOfUsableWords) {
    // ListLines adds a number, so the words made from it have 19 characters, too long to be used.
    const std::string tooLong = "abcdefghijklmnopqr"; // 18 characters
    WriteLists({ListLines("Big", 200), ListLines("One", 1), ListLines("None", 3, tooLong)});
    struct Case {
        const char* list;
        bool pickerStays;
        bool titleAfterOops;
    };
    // Three outcomes of asking for the best puzzle: 200 usable words go straight to building, a
    // single one leaves the picker open without a message, and none at all brings a message and
    // then the title.
    const Case cases[] = {{"Big", false, false}, {"One", true, false}, {"None", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        desktop().messages.clear();
        StartWizard(kCrossword, c.list);
        Click("CrossOption1", "Command1");
        Click("CrossOption2", "Command2");
        EXPECT_EQ(State().BestPuzzle, 1);
        // Checked right after the click, before the event loop runs on. All 200 words are marked,
        // so the fifty of the random choice does not apply here.
        if (!c.pickerStays && !c.titleAfterOops) {
            EXPECT_EQ(State().MarkedCount, 200);
            EXPECT_EQ(State().WordState[200], 1);
            EXPECT_EQ(FindScreen("PickWords"), nullptr);
            EXPECT_TRUE(desktop().messages.empty());
        }
        Settle(30);
        if (c.pickerStays) {
            EXPECT_EQ(OpenWizardScreens(), (std::set<std::string>{"WizBack", "PickWords"}));
            EXPECT_TRUE(desktop().messages.empty());
        }
        if (c.titleAfterOops) {
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_EQ(desktop().messages[0].caption, "Oops!");
            EXPECT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
            // An empty set: the backdrop has to go too when the wizard gives up.
            EXPECT_EQ(OpenWizardScreens(), std::set<std::string>{});
        }
        test::CloseAllWindows();
    }
}

TEST_F(WizardTest, DeferredMessagesComeOnceAfterTheScreenShows) {
    // Three words, each followed by its meaning. Two of them contain spaces, one even a double
    // space.
    Lines mixed = {"Mixed", "sea  horse", "m", "ice cream sandwich", "m", "ok", "m"};
    Lines huge = ListLines("Huge", 1005);
    WriteLists({mixed, huge});
    struct Case {
        std::int16_t kind;
        const char* list;
        const char* caption; // nullptr: no message
        int words;
    };
    // The same list counts differently by activity: a word search can use two of its three words
    // and says so, while a scramble takes all three in silence. A list of 1005 words is cut to
    // 1000, with a message.
    const Case cases[] = {
        {kWordSearch, "Mixed", "Unusable words", 2},
        {kScramble, "Mixed", nullptr, 3},
        {kStudyGuide, "Huge", "Long list", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        desktop().messages.clear();
        StartWizard(c.kind, c.list);
        // The message is held back until the screen shows, so the event loop needs some time
        // before the messages are counted.
        Settle(30);
        EXPECT_EQ(Words()->count(), c.words);
        EXPECT_EQ(State().WordCount, c.words);
        if (c.caption) {
            ASSERT_EQ(desktop().messages.size(), 1u);
            EXPECT_EQ(desktop().messages[0].caption, c.caption);
        } else {
            EXPECT_TRUE(desktop().messages.empty());
        }
        test::CloseAllWindows();
    }
    StartWizard(kCrossword, "Mixed");
    Click("CrossOption1", "Command1");
    Click("CrossOption2", "Command1");
    Settle(20);
    ASSERT_EQ(Words()->count(), 2);
    // Both spaces are taken out of the word for a crossword.
    EXPECT_EQ(Words()->item(0)->text(), "seahorse");
}

TEST_F(WizardTest, OptionScreensOpenWithTheirInitialValues) {
    WriteLists({ListLines("Ten", 10)});
    Reach(kWordSearch, "PuzzleSize");
    auto* across = Control<QScrollBar>("PuzzleSize", "VScrollx");
    EXPECT_EQ(Label("PuzzleSize", "Labelx"), " 20");
    // Fifteen steps from 20 would make 35; the label stops at 30, the upper end. The bar runs
    // downwards, so a step back raises the number.
    for (int i = 0; i < 15; ++i)
        across->triggerAction(QAbstractSlider::SliderSingleStepSub); // the up arrow
    EXPECT_EQ(Label("PuzzleSize", "Labelx"), " 30");
    Control<QScrollBar>("PuzzleSize", "VScrolly")
        ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Goes back and forward again. The sizes changed above must be forgotten and both labels show
    // 20 again.
    Click("PuzzleSize", "Command2");
    Click("QuizOptions", "Command1");
    EXPECT_EQ(Label("PuzzleSize", "Labelx"), " 20");
    EXPECT_EQ(Label("PuzzleSize", "Labely"), " 20");
    Control<QScrollBar>("PuzzleSize", "VScrolly")
        ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Click("PuzzleSize", "Command1");
    // After the one step down only the height has changed, from 20 to 19.
    EXPECT_EQ(State().GridAcross, 20);
    EXPECT_EQ(State().GridDown, 19);
    EXPECT_EQ(State().WordBankKind, 1);
    EXPECT_EQ(State().EasyPuzzle, 0);
    test::CloseAllWindows();

    Reach(kCrossword, "CrossOption1");
    Control<QScrollBar>("CrossOption1", "QualityBar")
        ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Click("CrossOption1", "Command1");
    // One step of the bar is 20, from 120 to 140.
    EXPECT_EQ(State().CrosswordQuality, 140);
    Click("CrossOption2", "Command3");
    // Coming back from the second screen shows the bar at its initial value, although 140 had been
    // stored.
    EXPECT_EQ(Control<QScrollBar>("CrossOption1", "QualityBar")->value(), 120);
}

TEST_F(WizardTest, QuizDeliveryChecksTheAddressAndTheConfirmation) {
    WriteLists({ListLines("Ten", 10)});
    Reach(kFillInQuiz, "GetEmailOptions");
    auto* address = Control<QLineEdit>("GetEmailOptions", "Text1");
    // The address field stays hidden until the choice to mail the quiz is made.
    EXPECT_FALSE(address->isVisible());
    Control<QRadioButton>("GetEmailOptions", "Option2")->setChecked(true);
    EXPECT_TRUE(address->isVisible());
    struct Case {
        QString typed;
        QString message;
    };
    // An empty address, one without an @, and one with a character that cannot be stored. The last
    // has its own message, which names the character.
    const Case refused[] = {
        {"", "Enter a valid email address before continuing..."},
        {"teacher.school", "Enter a valid email address before continuing..."},
        {QString("t\u4E2D@school"), UnstorableCharacterMessage(QString("\u4E2D"))},
    };
    for (const auto& c : refused) {
        desktop().messages.clear();
        address->setText(c.typed);
        Click("GetEmailOptions", "Command1");
        ASSERT_EQ(desktop().messages.size(), 1u);
        EXPECT_EQ(desktop().messages[0].text, c.message);
        EXPECT_EQ(desktop().messages[0].caption, "Lexiquill");
        EXPECT_NE(FindScreen("GetEmailOptions"), nullptr);
    }
    // A lone @ passes, so the check asks for no more than that sign.
    address->setText("@");
    Click("GetEmailOptions", "Command1");
    EXPECT_EQ(State().EmailAddress, "@");
    auto* message = Control<QLineEdit>("GetConfirmMessage", "Text1");
    EXPECT_EQ(message->text(), "The quiz has been successfully emailed. Thank you!");
    // An empty confirmation is refused in the same way; the screen stays and the next click can go
    // on.
    message->clear();
    desktop().messages.clear();
    Click("GetConfirmMessage", "Command1");
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Please enter a confirmation message before continuing.");
    message->setText(QString("Merci, c'est re\u00E7u!"));
    Click("GetConfirmMessage", "Command1");
    // The ç is stored as the single byte E7, not as the two bytes of UTF-8.
    EXPECT_EQ(State().ConfirmMessage, "Merci, c'est re\xE7u!");
    test::CloseAllWindows();

    // A second quiz left on print is made for printing.
    Reach(kFillInQuiz, "GetEmailOptions");
    // Types an address and then switches to printing. The typed address must not reach the state,
    // and the confirmation screen is skipped.
    Control<QRadioButton>("GetEmailOptions", "Option2")->setChecked(true);
    Control<QLineEdit>("GetEmailOptions", "Text1")->setText("a@b");
    Control<QRadioButton>("GetEmailOptions", "Option1")->setChecked(true);
    Click("GetEmailOptions", "Command1");
    EXPECT_EQ(State().EmailAddress, "");
    EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
}

TEST_F(WizardTest, ConfirmationMessageStaysOneLine) {
    // The text becomes one line of the confirmation page: a pasted text with
    // line breaks stays on the line, and Enter adds no line but goes on, as
    // on every screen.
    WriteLists({ListLines("Ten", 10)});
    Reach(kFillInQuiz, "GetConfirmMessage");
    QWidget* box = Control<QWidget>("GetConfirmMessage", "Text1");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Moves the cursor behind the preset text, so that what is typed and pasted comes at its end.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, " Bye");
    // Holds three line breaks of different kinds. Each becomes one space, with \r\n counting as
    // one break: " See you ".
    QGuiApplication::clipboard()->setText("\nSee\r\nyou\r");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(State().ConfirmMessage,
              "The quiz has been successfully emailed. Thank you! Bye See you ");
    EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
}

} // namespace
} // namespace lq

namespace lq {
namespace {

// Starts at the wait screen with a state filled by hand, so that the building can be tested apart
// from the option screens.
class WizardBuildTest : public test::ScreenFixture {
  protected:
    // Sets what the skipped screens would have chosen and opens the wait screen last, since the
    // building reads this state.
    void Prepare(std::int16_t kind, const std::vector<std::string>& words) {
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.ListName = "Weather";
        s.WordCount = static_cast<std::int16_t>(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The word arrays count from 1, so the first word goes to index 1 and index 0 is left
            // alone.
            s.Words[i + 1] = words[i];
            s.Definitions[i + 1] = "meaning of " + words[i];
            s.WordState[i + 1] = 1;
            s.WordMarks[i + 1] = 1;
        }
        s.MarkedCount = s.WordCount;
        s.GridAcross = s.GridDown = 30;
        s.WordBankKind = 1;
        s.CrosswordQuality = 120;
        s.BestPuzzle = 0;
        // Rows left on purpose, so that a build which fails to clear the old result is noticed.
        Lists().PuzzleList = {"rows of an earlier activity"};
        OpenPleaseWait2();
    }
};

TEST_F(WizardBuildTest, WordSearchThatCannotBeBuiltLeavesNoRowsAndReturnsToTitle) {
    // A word of 40 letters is longer than any straight line in a grid of 30 by 30, so no placing
    // can succeed.
    Prepare(kWordSearch, {std::string(40, 'q')});
    ASSERT_TRUE(test::WaitFor([] { return FindScreen("Title") != nullptr; }));
    test::Settle(20);
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "Unable to create this puzzle. Try using less words.");
    EXPECT_EQ(desktop().messages[0].caption, "Error!");
    // The rows planted by Prepare have to be gone as well, not just left without new ones.
    EXPECT_TRUE(Lists().PuzzleList.empty());
    EXPECT_TRUE(Lists().AnswerList.empty());
    EXPECT_TRUE(Lists().WBank1.empty());
    EXPECT_EQ(OpenWizardScreens(), std::set<std::string>{});
    EXPECT_EQ(FindScreen("FormatForm"), nullptr);
}

TEST_F(WizardBuildTest, BuildersAndQuizzesEndOnTheResultsScreen) {
    struct Case {
        std::int16_t kind;
        std::size_t puzzleRows;
        std::size_t bank1;
    };
    // The word search has one row per grid line, 30, and its four words in the first bank. The
    // crossword and the fill-in quiz leave no puzzle rows, so the planted one must have been
    // cleared.
    const Case cases[] = {{kWordSearch, 30, 4}, {kCrossword, 0, 0}, {kFillInQuiz, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Prepare(c.kind, {"storm", "rain", "snow", "wind"});
        if (c.kind == kCrossword) {
            // The builder's window shows its result with the wait screen behind it.
            ASSERT_TRUE(test::WaitFor([] { return FindScreen("CrossPrint") != nullptr; }));
            EXPECT_EQ(FindScreen("CrossPrint")->windowTitle(), "Success!");
            EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
            EXPECT_EQ(FindScreen("FormatForm"), nullptr);
        }
        ASSERT_TRUE(test::WaitFor([] { return FindScreen("FormatForm") != nullptr; }));
        test::Settle(20);
        EXPECT_TRUE(desktop().messages.empty());
        EXPECT_EQ(OpenWizardScreens(), std::set<std::string>{});
        EXPECT_EQ(Lists().PuzzleList.size(), c.puzzleRows);
        // A crossword spreads its words over two banks depending on how they were placed, so for
        // it the test asks only that the two are not both empty.
        if (c.kind != kCrossword)
            EXPECT_EQ(Lists().WBank1.size(), c.bank1);
        else
            EXPECT_FALSE(Lists().WBank1.empty() && Lists().WBank2.empty());
        // rfind with start 0 can match only at the very beginning, so this asks whether the
        // heading starts with the list's name.
        EXPECT_EQ(State().HeadingText.rfind("Weather", 0), 0u);
        delete FindScreen("FormatForm"); // without its quit question
        test::CloseAllWindows();
    }
}

} // namespace
} // namespace lq
