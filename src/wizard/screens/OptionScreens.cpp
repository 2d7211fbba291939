// The seven option screens of the wizard. Each opens with its initial values
// and stores its choice in the activity state when the teacher goes on.
//
// Buttons: on every screen Command1 goes on ("Continue>" / "Continue>>") and
// Command2 goes back; the second crossword option screen has Command1 "Let me
// choose the words", Command2 "Make Best Puzzle", Command3 "Back to last screen".
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "wizard/PickerRules.h"
#include "wizard/screens/PickWords.h"
#include "wizard/screens/WizardWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace lq {
namespace {

// All seven screens pass this width to CentreOnScreen, each with a height of its own, so the
// window keeps its width from step to step.
constexpr int kOptionWidth = 520;

// Back on the left, on to the right.
QHBoxLayout* NavRow(QPushButton* back, QPushButton* next) {
    // The row has no parent yet; it gets its owner when the caller adds it to the column with
    // addLayout.
    auto* row = new QHBoxLayout;
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(next);
    // Needed because the callers make the "on" button first, and Tab would otherwise follow the
    // order of creation.
    QWidget::setTabOrder(back, next); // Tab reads them as they are seen
    return row;
}

QVBoxLayout* Column(QWidget* window) {
    // Giving the window to the constructor installs this as the window's layout. A widget takes
    // only one, so call Column once for a screen and nest further rows in it.
    auto* column = new QVBoxLayout(window);
    const int unit = style::Spacing();
    column->setContentsMargins(3 * unit, 2 * unit, 3 * unit, 2 * unit);
    column->setSpacing(unit);
    return column;
}

void Emphasise(QLabel* label) {
    label->setFont(style::EmphasisFont());
}

// ---- Word search options ------------------------------------------------

class QuizOptions : public WizardWindow {
  public:
    // Comes after the word picker and leads to the puzzle size. The controls start from fixed
    // values, not from the state, so coming back here shows the words option marked and the easy
    // box empty again.
    QuizOptions()
        : WizardWindow("QuizOptions", "Word Search Options", kEscapeToTitle | kRefuseClose) {
        auto* heading = MakeLabel("Label1", "How would you like the wordbank?");
        Emphasise(heading);
        // The two radio buttons have the same parent, which makes them exclude each other. The
        // handler below therefore needs to ask only this one: not marked means that the meanings
        // are.
        auto* words = new QRadioButton("Give them the words", this);
        words->setObjectName("WordQuiz");
        words->setChecked(true);
        auto* meanings = new QRadioButton("Give them the word meanings", this);
        meanings->setObjectName("DefinitionQuiz");
        auto* easy = new QCheckBox("           Make puzzle easy. (No diagonal words.)", this);
        easy->setObjectName("Check1");
        auto* next = MakeButton("Command1", "Continue>");
        auto* back = MakeButton("Command2", "<Go Back");
        SetPrimary(next);

        auto* column = Column(this);
        column->addWidget(heading);
        column->addWidget(words);
        column->addWidget(meanings);
        column->addSpacing(style::Spacing());
        column->addWidget(easy);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        connect(next, &QPushButton::clicked, this, [this, words, easy] {
            // Yes is stored as -1 and no as 0, as for GiveDefinition in GetQuizType, so code that
            // reads it should test for zero and not compare with 1.
            State().EasyPuzzle = easy->isChecked() ? -1 : 0;
            State().WordBankKind = words->isChecked() ? 1 : 2;
            OpenPuzzleSize();
            CloseScreen();
        });
        // Going back stores nothing; the state keeps what an earlier "Continue>" put there.
        connect(back, &QPushButton::clicked, this, [this] {
            OpenPickWords();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 260);
    }
};

// ---- Puzzle size ----------------------------------------------------------

// A vertical bar from 30 at its top to 10 at its bottom: the bar itself runs
// 10 to 30 downwards, and the value is read mirrored.
constexpr int kSizeTop = 30, kSizeBottom = 10;
// A vertical scroll bar has its smallest value at the top, so the mirroring makes upwards mean
// larger: bar value 10 gives 40 - 10 = 30, 30 gives 10, and the middle, 20, stays 20.
int SizeFromBar(const QScrollBar* bar) {
    return kSizeTop + kSizeBottom - bar->value();
}

// The last step before a word search is built. The two bars are made by AddSizeControl and found
// again by their object names, so no fields are kept for them.
class PuzzleSize : public WizardWindow {
  public:
    PuzzleSize() : WizardWindow("PuzzleSize", "Puzzle Size", kEscapeToTitle | kRefuseClose) {
        auto* question = MakeLabel("Label1", "How big do you want this puzzle to be?");
        Emphasise(question);
        auto* note = MakeLabel("Label2", "Note: The program will use this number as a minimum. "
                                         "The puzzle size may have to be adjusted to make all of "
                                         "the words fit...");
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(style::Spacing());
        // Each control takes three grid columns for caption, bar and value: 0 to 2 here and 4 to 6
        // for "Down:". Column 3 is the gap, and column 7 takes the spare width so that the
        // controls stay on the left.
        AddSizeControl(grid, 0, "Label3", "Across:", "VScrollx", "Labelx");
        grid->setColumnMinimumWidth(
            3, 3 * style::Spacing()); // keeps "Down:" clear of the across value
        AddSizeControl(grid, 4, "Label4", "Down:", "VScrolly", "Labely");
        grid->setColumnStretch(7, 1);

        auto* next = MakeButton("Command1", "Continue>");
        auto* back = MakeButton("Command2", "<Go Back");
        SetPrimary(next);
        auto* column = Column(this);
        column->addWidget(question);
        column->addWidget(note);
        column->addLayout(grid);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        connect(next, &QPushButton::clicked, this, [this] {
            // The names must be the ones given to AddSizeControl above. With a name that matches
            // no bar, findChild returns null and SizeFromBar would read through it.
            State().GridAcross =
                static_cast<std::int16_t>(SizeFromBar(findChild<QScrollBar*>("VScrollx")));
            State().GridDown =
                static_cast<std::int16_t>(SizeFromBar(findChild<QScrollBar*>("VScrolly")));
            // The sizes travel through the state: the wait screen's timer starts the build, which
            // reads its settings from there and not from this screen.
            OpenPleaseWait2();
            CloseScreen();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            OpenQuizOptions();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 300);
    }

  private:
    // Adds one caption, bar and value label to the grid, with column as the first of the three
    // columns used. The value label follows the bar through the show lambda.
    void AddSizeControl(QGridLayout* grid, int column, const char* captionName, const char* caption,
                        const char* barName, const char* valueName) {
        auto* text = MakeLabel(captionName, caption, false);
        auto* bar = new QScrollBar(Qt::Vertical, this);
        bar->setObjectName(barName);
        // Qt wants the smaller number first; SizeFromBar does the turning round.
        bar->setRange(kSizeBottom, kSizeTop);
        bar->setSingleStep(1);
        // Steps by page also move by one, so no size is skipped.
        bar->setPageStep(1);
        bar->setValue(20);
        bar->setFixedSize(style::Px(22), style::Px(110));
        // The arrow keys move it as its arrows do, once it has the focus.
        bar->setFocusPolicy(Qt::StrongFocus);
        // Takes the colon off the caption: "Across:" is announced as "Across size".
        bar->setAccessibleName(QString(caption).remove(':') + " size");
        auto* value = MakeLabel(valueName, QString(), false);
        value->setFrameShape(QFrame::Box);
        value->setAutoFillBackground(true);
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(style::Px(44));
        value->setFont(style::EmphasisFont());
        text->setBuddy(bar);
        // The pointers are captured by value because the connection below keeps a copy of the
        // lambda after this function has returned.
        const auto show = [bar, value] { value->setText(Text(SignedNumber(SizeFromBar(bar)))); };
        // The bar got its value before the connection existed, so the label has to be filled once
        // by hand; it starts as " 20".
        show();
        connect(bar, &QScrollBar::valueChanged, this, show);
        grid->addWidget(text, 0, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(bar, 0, column + 1);
        grid->addWidget(value, 0, column + 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
};

// ---- Crossword options ------------------------------------------------------

class CrossOption1 : public WizardWindow {
  public:
    // The first crossword step. It comes before any words are picked, so its way back leads to the
    // list choice and not to the word picker as on the word search options.
    CrossOption1()
        : WizardWindow("CrossOption1", "Crossword Option", kEscapeToTitle | kRefuseClose) {
        auto* text = MakeLabel(
            "Label1",
            "To build your crossword puzzle, Lexiquill will experiment until it finds the best "
            "placement of words. if you have a slow computer, this could take longer, but will "
            "result in a better looking puzzle. Use the sliding bar below to set your preference "
            "of speed vs. quality.");
        auto* speed = MakeLabel("Label2", "Speed", false);
        auto* quality = MakeLabel("Label3", "Quality", false);
        Emphasise(speed);
        Emphasise(quality);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName("QualityBar");
        // Keys and arrows give 20, 40 and so on up to 200, but dragging can stop in between, so
        // the stored quality need not be a multiple of 20.
        bar->setRange(20, 200);
        bar->setSingleStep(20);
        bar->setPageStep(20);
        bar->setValue(120);
        bar->setMinimumHeight(style::Px(20));
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setInvertedControls(false); // the right arrow key moves towards "Quality"
        bar->setAccessibleName("Speed vs. quality");
        auto* next = MakeButton("Command1", "Continue>");
        auto* back = MakeButton("Command2", "<Go Back");
        SetPrimary(next);

        auto* row = new QHBoxLayout;
        row->addWidget(speed);
        row->addWidget(bar, 1);
        row->addWidget(quality);
        auto* column = Column(this);
        column->addWidget(text);
        column->addSpacing(style::Spacing());
        column->addLayout(row);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        connect(next, &QPushButton::clicked, this, [this, bar] {
            // The range ends at 200, so the cast to 16 bits loses nothing.
            State().CrosswordQuality = static_cast<std::int16_t>(bar->value());
            OpenCrossOption2();
            CloseScreen();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            OpenChooseList();
            // Begin of the list screen opened this window with OpenWizBack; it has to go when the
            // wizard returns to the list choice.
            CloseWizBack();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 240);
    }
};

// Decides who picks the crossword's words. Both ways open the word picker; they differ in
// BestPuzzle and in the call of BestChoice.
class CrossOption2 : public WizardWindow {
  public:
    CrossOption2()
        : WizardWindow("CrossOption2", "Crossword Option", kEscapeToTitle | kRefuseClose) {
        // Clears a 1 left by an earlier "Make Best Puzzle" as soon as the screen is made, so
        // leaving it by any way other than that button leaves 0.
        State().BestPuzzle = 0;
        auto* text = MakeLabel(
            "Label1",
            "To create a random puzzle using as many words as possible from the selected "
            "vocabulary list, choose \"Make Best Puzzle\". Otherwise, choose \"Let me choose the "
            "words\" to select only the words you would like to include.");
        auto* choose = MakeButton("Command1", "Let me choose the words");
        auto* best = MakeButton("Command2", "Make Best Puzzle");
        auto* back = MakeButton("Command3", "Back to last screen");
        SetPrimary(best); // the road that gives the better puzzle

        auto* choices = new QHBoxLayout;
        choices->addStretch(1);
        choices->addWidget(choose);
        choices->addSpacing(2 * style::Spacing());
        choices->addWidget(best);
        choices->addStretch(1);
        auto* column = Column(this);
        column->addWidget(text);
        column->addSpacing(style::Spacing());
        column->addLayout(choices);
        column->addStretch(1);
        auto* backRow = new QHBoxLayout;
        backRow->addWidget(back);
        backRow->addStretch(1);
        column->addLayout(backRow);

        connect(choose, &QPushButton::clicked, this, [this] {
            // With 0, ChooseAllRule asks before marking when the list has more than 50 usable
            // words; with 1 it marks them all.
            State().BestPuzzle = 0;
            OpenPickWords();
            CloseScreen();
        });
        connect(best, &QPushButton::clicked, this, [this] {
            // Set before the picker is made and before BestChoice runs, so both find the choice in
            // the state.
            State().BestPuzzle = 1;
            // The handler needs the picker itself and not just an opened screen, hence this
            // function instead of OpenPickWords. The pointer is a local, so the last call does not
            // go through this screen, which is closed by then.
            QPointer<PickWords> picker = OpenPickWordsScreen();
            CloseScreen();
            picker->BestChoice();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            // The quality bar opens at 120 again, whatever was stored on the way here.
            OpenCrossOption1();
            CloseScreen();
        });
        // The keyboard starts on the button drawn as the default, which Enter presses.
        best->setFocus();
        CentreOnScreen(kOptionWidth, 230);
    }
};

// ---- Quiz screens ---------------------------------------------------------------

// These three are left by their buttons only; a close from outside is refused
// too, since it would leave the wizard without a way on or back.
class GetQuizType : public WizardWindow {
  public:
    // A step for multiple choice alone: GetEmailOptions returns here for that kind and to the word
    // picker for the others.
    GetQuizType() : WizardWindow("GetQuizType", "Quiz Type", kRefuseClose) {
        auto* text = MakeLabel(
            "Label1", "Choose the type of questions for this vocabulary multiple-choice quiz...");
        Emphasise(text);
        auto* option1 = new QRadioButton("Give definition and choose word that matches", this);
        option1->setObjectName("Option1");
        option1->setChecked(true);
        auto* option2 = new QRadioButton("Give word and choose definition that matches", this);
        option2->setObjectName("Option2");
        auto* next = MakeButton("Command1", "Continue>>");
        auto* back = MakeButton("Command2", "<< Go Back");
        SetPrimary(next);

        auto* column = Column(this);
        column->addWidget(text);
        column->addWidget(option1);
        column->addWidget(option2);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        connect(next, &QPushButton::clicked, this, [this, option1] {
            // -1 means that the definition is given and the word chosen, 0 the other way round.
            // One button is enough to ask, since exactly one of the two is marked.
            State().GiveDefinition = option1->isChecked() ? -1 : 0;
            OpenGetEmailOptions();
            CloseScreen();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            OpenPickWords();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 220);
    }
};

// The quiz's way parts here: printing goes straight to the wait screen, while email needs an
// address and then the confirmation message. EmailAddress is left empty for a printed quiz.
class GetEmailOptions : public WizardWindow {
  public:
    GetEmailOptions() : WizardWindow("GetEmailOptions", "Quiz Delivery", kRefuseClose) {
        auto* text = MakeLabel("Label1", "You can require the user to either print the "
                                         "completed quiz or email it to you. Choose your "
                                         "preference below.");
        Emphasise(text);
        auto* print = new QRadioButton("Print quiz when it is completed", this);
        print->setObjectName("Option1");
        print->setChecked(true);
        auto* email = new QRadioButton("Email quiz when it is completed", this);
        email->setObjectName("Option2");
        auto* addressLabel = MakeLabel("Label2", "Email results to this address:", false);
        auto* address = new QLineEdit(this);
        address->setObjectName("Text1");
        addressLabel->setBuddy(address);
        // Printing is marked at the start, so the address and its label begin hidden; the toggled
        // handler shows and hides them together.
        addressLabel->hide();
        address->hide();
        auto* next = MakeButton("Command1", "Continue>>");
        auto* back = MakeButton("Command2", "<< Go Back");
        SetPrimary(next);

        auto* column = Column(this);
        column->addWidget(text);
        column->addWidget(print);
        column->addWidget(email);
        column->addWidget(addressLabel);
        column->addWidget(address);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        // Runs when the email option is marked and again when it is unmarked. Unmarking clears the
        // stored address but not the field, so typed text is still there if the teacher changes
        // back.
        connect(email, &QRadioButton::toggled, this, [addressLabel, address](bool on) {
            addressLabel->setVisible(on);
            address->setVisible(on);
            if (on) // the address is what comes next, once the option has had its key
                QTimer::singleShot(0, address, [address] { address->setFocus(); });
            else
                State().EmailAddress.clear();
        });
        connect(next, &QPushButton::clicked, this, [this, print, address] {
            if (print->isChecked()) {
                // Needed besides the clearing in the toggled handler: that one does not run if
                // email was never marked on this screen, and an address stored on an earlier visit
                // would remain.
                State().EmailAddress.clear();
                OpenPleaseWait2();
                CloseScreen();
                return;
            }
            std::string bytes;
            // The lossy conversion is good enough for this test, since "@" is the same in
            // Windows-1252. What gets stored comes from AcceptCp1252 below.
            if (!LooksLikeEmailAddress(ToCp1252Lossy(address->text()))) {
                Desktop().Message(wiztext::kInvalidEmail);
                return;
            }
            if (!AcceptCp1252(address->text(), bytes))
                return;
            // Reached only after both tests; a refusal returns earlier, with the screen open, the
            // typed text in place and the state unchanged.
            State().EmailAddress = bytes;
            OpenGetConfirmMessage();
            CloseScreen();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            // Two roads lead to this screen, so the way back depends on the activity: multiple
            // choice came through the quiz type, the other quiz straight from the word picker.
            if (State().ActivityKind == kMultipleChoice)
                OpenGetQuizType();
            else
                OpenPickWords();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 280);
    }
};

// Line breaks of a pasted text become spaces.
class OneLineText : public QValidator {
  public:
    using QValidator::QValidator;
    // Changes the text in place and accepts whatever is left, so typing is never blocked.
    State validate(QString& input, int&) const override {
        // The pair must go first: "a\r\nb" becomes "a b", while replacing the single characters
        // first would leave two spaces.
        input.replace(QLatin1String("\r\n"), QLatin1String(" "));
        input.replace(QLatin1Char('\r'), QLatin1Char(' '));
        input.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return Acceptable;
    }
};

// Asked only for a quiz sent by email, as the last step before the build. The message goes into
// the state, and the wait screen takes over from there.
class GetConfirmMessage : public WizardWindow {
  public:
    GetConfirmMessage() : WizardWindow("GetConfirmMessage", "Confirmation Message", kRefuseClose) {
        auto* text = MakeLabel(
            "Label1", "After the quiz results have been emailed to you, a confirmation page will "
                      "come up on the user's screen. Use the box below to type in the message "
                      "you would like to appear on the confirmation page.");
        Emphasise(text);
        // One line: the text goes into one line of the confirmation page.
        auto* box = new QLineEdit(wiztext::kDefaultConfirmMessage, this);
        // A line edit does not own its validator; making the box its parent deletes the two
        // together.
        box->setValidator(new OneLineText(box));
        box->setObjectName("Text1");
        box->setAccessibleName("Confirmation message");
        text->setBuddy(box);
        auto* next = MakeButton("Command1", "Continue>>");
        auto* back = MakeButton("Command2", "<< Go Back");
        SetPrimary(next);

        auto* column = Column(this);
        column->addWidget(text);
        column->addWidget(box);
        column->addStretch(1);
        column->addLayout(NavRow(back, next));

        connect(next, &QPushButton::clicked, this, [this, box] {
            const QString typed = box->text();
            // The box starts with a default message, so this catches a teacher who has emptied it.
            // The return keeps the screen open for another try.
            if (typed.isEmpty()) {
                Desktop().Message(wiztext::kNoConfirmMessage);
                return;
            }
            std::string bytes;
            // ConfirmMessage holds Windows-1252 bytes, so the typed text is stored only when this
            // conversion succeeds.
            if (!AcceptCp1252(typed, bytes))
                return;
            State().ConfirmMessage = bytes;
            OpenPleaseWait2();
            CloseScreen();
        });
        connect(back, &QPushButton::clicked, this, [this] {
            // The delivery screen opens afresh with printing marked. The stored address stays in
            // the state until that screen clears or replaces it.
            OpenGetEmailOptions();
            CloseScreen();
        });
        CentreOnScreen(kOptionWidth, 300);
    }
};

// Makes a new screen and shows it once its constructor is done, so what a constructor sets in the
// state is there before the window appears. No pointer is kept here: a screen has to end itself,
// which the handlers do with CloseScreen.
template <typename Screen> void Open() {
    (new Screen)->show();
}

} // namespace

// The screen classes are local to this file, so these functions are the way in for other code, and
// for handlers above that open a class defined further down.
void OpenQuizOptions() {
    Open<QuizOptions>();
}
void OpenPuzzleSize() {
    Open<PuzzleSize>();
}
void OpenCrossOption1() {
    Open<CrossOption1>();
}
void OpenCrossOption2() {
    Open<CrossOption2>();
}
void OpenGetQuizType() {
    Open<GetQuizType>();
}
// GetQuizType goes on to this screen and GetConfirmMessage comes back to it; both times it starts
// with printing marked and an empty address field.
void OpenGetEmailOptions() {
    Open<GetEmailOptions>();
}
void OpenGetConfirmMessage() {
    Open<GetConfirmMessage>();
}

} // namespace lq
