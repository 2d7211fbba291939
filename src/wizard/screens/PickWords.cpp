/*
 * Shows the usable words of the current list, lets the teacher mark them, and hands the marks to
 * the step that fits the activity. The constructor builds the controls and loads the words into
 * both the list widget and the shared State(), where slots count from 1 while rows count from 0.
 * Marks live in three places that must agree: the widget's selection, WordState and marked_. A
 * short timer reports load problems once the event loop runs. Continue and BestChoice are the two
 * ways forward, and both store marked_ as MarkedCount before they open anything.
 */
#include "wizard/screens/PickWords.h"

#include "lists/ListStore.h"
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "text/CharacterReferences.h"
#include "wizard/Generation.h"
#include "wizard/PickerRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lq {
namespace {

// Marks are toggled one word at a time, by a click or the space bar; a drag
// of the mouse over the list moves nothing and marks nothing.
class MarkList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // Qt also asks for a selection command with no event behind it, so the pointer is tested
        // before its type is read.
        if (event && event->type() == QEvent::MouseMove)
            return QItemSelectionModel::NoUpdate;
        return QListWidget::selectionCommand(index, event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::SelectAll)) {
            event->ignore(); // "Choose All Words" does that, with its limits
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

} // namespace

PickWords::PickWords() : WizardWindow("PickWords", "Pick Words", kEscapeToTitle | kRefuseClose) {
    auto* directions = MakeLabel("Directions", wiztext::kDirections);
    directions->setFont(style::EmphasisFont());

    words_ = new MarkList(this);
    words_->setObjectName("TheWords");
    words_->setSelectionMode(QAbstractItemView::MultiSelection);
    words_->setAccessibleName("Words of the list");
    directions->setBuddy(words_);
    // Row i of this hidden list holds the definition of row i in words_; LoadPickerWords fills
    // both in step.
    defs_ = new QListWidget(this);
    defs_->setObjectName("TheDefs");
    defs_->hide();

    label1_ = MakeLabel("Label1", wiztext::kInitialMarked);
    label1_->setFont(style::EmphasisFont());
    label2_ = MakeLabel("Label2", QString());
    auto* chooseAll = MakeButton("ChooseRandom", "Choose All Words");
    auto* clear = MakeButton("Command1", "CLEAR All Selections");
    auto* next = MakeButton("Command2", "Continue>");
    auto* back = MakeButton("Command3", "<Go Back");

    SetPrimary(next);
    setTabOrder(back, next); // Tab reads them as they are seen

    const int unit = style::Spacing();
    auto* side = new QVBoxLayout;
    side->setSpacing(unit);
    side->addWidget(label1_);
    side->addSpacing(unit);
    side->addWidget(label2_);
    side->addStretch(1);
    side->addWidget(chooseAll);
    side->addWidget(clear);
    side->addStretch(2);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(unit);
    nav->addWidget(back);
    nav->addWidget(next);
    side->addLayout(nav);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2 * unit, 2 * unit, 2 * unit, 2 * unit);
    grid->setHorizontalSpacing(2 * unit);
    grid->setVerticalSpacing(unit);
    grid->addWidget(directions, 0, 0, 1, 2);
    grid->addWidget(words_, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);

    // Changes made in bulk by the program set updating_, so the marks are not recounted for each
    // row. With noWords_ set, the single row is a notice and must not be counted as a word.
    connect(words_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!updating_ && !noWords_)
            RecountMarks();
    });
    connect(chooseAll, &QPushButton::clicked, this, [this] { ChooseAllWords(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearAllSelections(); });
    connect(next, &QPushButton::clicked, this, [this] { Continue(); });
    connect(back, &QPushButton::clicked, this, [this] {
        OpenChooseList(); // which closes the backdrop
        // If the backdrop is already gone this does nothing, since CloseWizBack tests its pointer
        // first.
        CloseWizBack();
        CloseScreen();
    });

    // This has to come before the label below, which reads the WordCount set here, and before
    // CentreOnScreen, which measures the finished layout.
    LoadPickerWords();
    label2_->setText(Text(UsableWordsLabel(State().WordCount)));

    timer_.setObjectName("Timer1");
    // The first tick can come only after control is back in the event loop. A caller that runs
    // BestChoice straight after opening the screen can therefore still stop the timer in time.
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();

    CentreOnScreen(700, 520);
}

// Fills the two lists and the state from the stored list, after PickerWordsFor has picked what
// suits the activity. The wordsRemoved_ and truncated_ flags are only noted here; Tick turns them
// into messages later.
void PickWords::LoadPickerWords() {
    words_->clear();
    defs_->clear();
    marked_ = 0;
    wordsRemoved_ = noWords_ = truncated_ = false;

    ActivityState& state = State();
    std::vector<WordPair> list;
    // When loading fails, the list stays empty and the reason is kept for Tick to show.
    if (auto loaded = ListStore(state.ListFilePath).LoadList(state.ListName))
        list = std::move(*loaded);
    else
        loadFailure_ = loaded.message();

    const PickerWords picked = PickerWordsFor(state.ActivityKind, list);
    wordsRemoved_ = picked.WordsRemoved;
    truncated_ = picked.Truncated;
    const int n = static_cast<int>(picked.Words.size());
    for (int i = 0; i < n; ++i) {
        words_->addItem(ListWordText(picked.Words[i]));
        defs_->addItem(ListWordText(picked.Definitions[i]));
        // State slots start at 1: row 0 goes to slot 1, and with 20 words the last, row 19, goes
        // to slot 20.
        state.Words[i + 1] = picked.Words[i];
        state.Definitions[i + 1] = picked.Definitions[i];
    }
    state.WordCount = static_cast<std::int16_t>(n);
}

// Rebuilds WordState, marked_ and the label from the widget's selection, which is the authority
// here. With rows 0 and 2 of three selected, slots 1 to 3 become 1, 0, 1 and marked_ becomes 2.
void PickWords::RecountMarks() {
    ActivityState& state = State();
    marked_ = 0;
    const int n = std::min(words_->count(), kMaxWords);
    for (int i = 0; i < n; ++i) {
        const bool selected = words_->item(i)->isSelected();
        state.WordState[i + 1] = selected ? 1 : 0;
        marked_ += selected ? 1 : 0;
    }
    label1_->setText(Text(MarkedLabel(marked_)));
}

void PickWords::ClearAllSelections() {
    // Holds back the selection handler while the rows change; the one RecountMarks at the end
    // brings the count and label up to date.
    updating_ = true;
    words_->clearSelection();
    updating_ = false;
    for (int i = 1; i <= std::min(words_->count(), kMaxWords); ++i)
        State().WordState[i] = 0;
    RecountMarks();
}

// Marks the first rows and their state slots: a count of 3 selects rows 0 to 2 and sets slots 1 to
// 3. Rows beyond the count keep the marks they had, so a caller that wants exactly this many must
// clear first. The label is left to the caller too, because the selection handler is held back.
void PickWords::MarkFirst(int count) {
    updating_ = true;
    for (int i = 0; i < count && i < words_->count(); ++i) {
        words_->item(i)->setSelected(true);
        State().WordState[i + 1] = 1;
    }
    updating_ = false;
    marked_ = count;
}

void PickWords::ChooseAllWords() {
    ActivityState& state = State();
    // The rule decides from the best-puzzle flag, the activity and the number of words whether all
    // can be marked or a limit must be offered. Answering anything but Yes to a limit leaves the
    // present marks as they are.
    switch (ChooseAllRule(state.BestPuzzle, state.ActivityKind, state.WordCount)) {
    case ChooseAllStep::AskCrosswordLimit:
        if (Desktop().Message(wiztext::kCrosswordLimitQuestion, Buttons::YesNo,
                              wiztext::kCrosswordLimitCaption) != Answer::Yes)
            return;
        // Clearing comes first because MarkFirst only adds marks; a word marked further down would
        // otherwise stay in beyond the limit.
        ClearAllSelections();
        MarkFirst(kCrosswordChooseLimit);
        label1_->setText(wiztext::kMarkedFirst50);
        Desktop().Message(wiztext::kCrosswordTip, Buttons::Ok, wiztext::kTipCaption);
        return;
    case ChooseAllStep::MarkAll:
        // No clearing is needed here, as every loaded word ends up marked.
        MarkFirst(state.WordCount);
        label1_->setText(Text(MarkedLabelCaps(state.WordCount)));
        return;
    case ChooseAllStep::AskWordSearchLimit:
        if (Desktop().Message(wiztext::kWordSearchLimitQuestion, Buttons::YesNo,
                              wiztext::kWordSearchLimitCaption) != Answer::Yes)
            return;
        ClearAllSelections();
        MarkFirst(kWordSearchLimit);
        label1_->setText(wiztext::kMarkedFirst75);
        return;
    }
}

// Checks the number of marks, stores it, hands the marks over and opens the next step for the
// activity. Both refusals return before the state is touched, so the screen stays open and the
// teacher can change the marks.
void PickWords::Continue() {
    ActivityState& state = State();
    switch (ContinueRule(state.ActivityKind, marked_)) {
    case ContinueCheck::TooManyForWordSearch:
        Desktop().Message(wiztext::kTooManyWords, Buttons::Ok, wiztext::kHeyCaption);
        return;
    case ContinueCheck::NoneMarked:
        Desktop().Message(wiztext::kNoneMarked, Buttons::Ok, wiztext::kHeyCaption);
        return;
    case ContinueCheck::Accept:
        break;
    }
    // MarkedCount is set before the hand-over, so the state passed on already carries the final
    // count.
    state.MarkedCount = static_cast<std::int16_t>(marked_);
    HandOverMarks(state, Lists(), Rng());
    switch (state.ActivityKind) {
    case kWordSearch:
        OpenQuizOptions();
        break;
    case kCrossword:
        OpenPleaseWait2();
        break;
    case kScramble:
        // Tick returns at once while this is set, so a timer still running cannot put a second
        // message over the question.
        messageUp_ = true;
        // Yes is stored as -1 and any other answer as 0.
        state.GiveDefinition = Desktop().Message(wiztext::kGiveDefinitionQuestion, Buttons::YesNo,
                                                 wiztext::kGiveDefinitionCaption) == Answer::Yes
                                   ? -1
                                   : 0;
        messageUp_ = false;
        OpenPleaseWait2();
        OpenFormatForm();
        break;
    case kStudyGuide:
        OpenPleaseWait2();
        OpenFormatForm();
        break;
    case kFillInQuiz:
        OpenGetEmailOptions();
        break;
    default:
        OpenGetQuizType();
        break;
    }
    // The next step is opened before this screen goes, and closing through CloseScreen gets past
    // kRefuseClose.
    CloseScreen();
}

void PickWords::BestChoice() {
    // The timer is left running in this case, so Tick can still report an empty list.
    if (words_->count() < 2)
        return;
    timer_.stop(); // the screen is never seen: no deferred message
    ChooseAllWords();
    // ChooseAllWords has just brought marked_ up to date through MarkFirst.
    State().MarkedCount = static_cast<std::int16_t>(marked_);
    // With the timer stopped, Tick can no longer tell the teacher that the list was cut, so it is
    // said here.
    if (truncated_)
        Desktop().Message(wiztext::kListTooLong, Buttons::Ok, wiztext::kListTooLongCaption);
    OpenPleaseWait2();
    CloseScreen();
}

// Shows at most one deferred message per tick. A list with both removed and cut words gives the
// removal message on one tick, the length message on a later one, and then the timer stops. An
// empty list takes two ticks: one to explain, the next to return to the title.
void PickWords::Tick() {
    if (messageUp_)
        return;
    if (noWords_) {
        timer_.stop();
        OpenTitle();
        CloseWizBack();
        CloseScreen();
        return;
    }
    // A message box may let the timer fire while it waits for an answer; this flag makes those
    // ticks return.
    messageUp_ = true;
    if (words_->count() == 0) {
        // The notice makes the row count 1, so from here on noWords_, not the count, tells that
        // there are no words.
        words_->addItem(wiztext::kNoWordsItem);
        noWords_ = true;
        if (loadFailure_.empty())
            Desktop().Message(wiztext::kNoUsableWords, Buttons::Ok, wiztext::kOopsCaption);
        else
            Desktop().Message(Text(loadFailure_));
    } else if (isVisible() && wordsRemoved_) {
        // Cleared before the message, so it is shown once and the next tick moves on.
        wordsRemoved_ = false;
        Desktop().Message(wiztext::kWordsRemoved, Buttons::Ok, wiztext::kWordsRemovedCaption);
    } else if (isVisible() && truncated_) {
        truncated_ = false;
        Desktop().Message(wiztext::kListTooLong, Buttons::Ok, wiztext::kListTooLongCaption);
    } else if (isVisible()) {
        timer_.stop(); // nothing more can come up while the screen is open
    }
    messageUp_ = false;
}

PickWords* OpenPickWordsScreen() {
    auto* screen = new PickWords;
    screen->show();
    return screen;
}

void OpenPickWords() {
    OpenPickWordsScreen();
}

} // namespace lq
