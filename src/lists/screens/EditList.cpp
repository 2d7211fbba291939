// The list editor: one stored list, word by word with the selected word's
// meaning beside it, and its add and edit windows. Nothing reaches the list
// file before "Save and Quit" is answered Yes.
#include "lists/screens/CharPicker.h"
#include "lists/screens/ListScreens.h"
#include "lists/screens/ListWindows.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace lq {
namespace {

QString TotalText(int count) {
    return QString("Total Words In This List: %1").arg(count);
}

// The meaning box: a click opens the edit window, as a double-click on a word does.
class MeaningBox : public QLabel {
  public:
    MeaningBox(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {}

  protected:
    // A release of any mouse button counts. The callback is called without a test, so the
    // constructor must be given one that is set.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// Asks for a new pair but does not touch the editor's lists itself. It leaves the pair in
// PendingWord and PendingMeaning with AddPending set to 1, and EditList::ApplyPending picks it up
// after this window has closed.
class AddWord : public FocusWindow {
  public:
    AddWord(QWidget* editor, std::function<void()> countChanged)
        : FocusWindow("AddWord", "Add A Word To This List", editor),
          countChanged_(std::move(countChanged)) {
        // OpenEditWindow fills the same two fields with an existing pair, so they are emptied
        // before a new word is asked for.
        State().PendingWord.clear();
        State().PendingMeaning.clear();
        auto* wordLabel = MakeLabel("Label1", "Word:");
        word_ = MakeBox("Text1", "Word");
        wordLabel->setBuddy(word_);
        auto* meaningLabel = MakeLabel("Label2", "Meaning:");
        meaning_ = MakeBox("Text2", "Meaning");
        meaningLabel->setBuddy(meaning_);
        auto* add = MakeButton("Command1", "Add");
        auto* cancel = MakeButton("Command2", "Cancel");
        foreign_ = MakeButton("Command3", "Foreign Characters...");
        picker_ = new CharPicker(this, word_, meaning_);
        picker_->hide();

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(wordLabel);
        layout->addWidget(word_);
        layout->addWidget(meaningLabel);
        layout->addWidget(meaning_);
        auto* row = new QHBoxLayout;
        row->addWidget(add);
        row->addWidget(cancel);
        row->addStretch();
        row->addWidget(foreign_);
        layout->addLayout(row);
        layout->addWidget(picker_);

        connect(add, &QPushButton::clicked, this, [this] {
            if (word_->text().isEmpty() || meaning_->text().isEmpty())
                Desktop().Beep();
            else
                HandOver();
        });
        // Enter here moves on to the meaning while either box is empty, so a word can be typed,
        // Enter pressed, the meaning typed and Enter pressed again. With both filled it adds at
        // once.
        connect(word_, &QLineEdit::returnPressed, this, [this] {
            if (word_->text().isEmpty() || meaning_->text().isEmpty())
                meaning_->setFocus();
            else
                HandOver();
        });
        connect(meaning_, &QLineEdit::returnPressed, this, [this] {
            if (word_->text().isEmpty() || meaning_->text().isEmpty())
                Desktop().Beep();
            else
                HandOver();
        });
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        connect(foreign_, &QPushButton::clicked, this, [this] {
            picker_->show();
            foreign_->hide();
            // The bar is found by the object name that CharPicker's constructor gives it. Change
            // the name there and this lookup yields null.
            picker_->findChild<QWidget*>("LScroll")->setFocus();
            // The picker takes up room only from now on, so the window is fitted a second time.
            FixAndCentre(420);
        });
        FixAndCentre(420);
        word_->setFocus();
    }

  private:
    // Both texts must pass TakeStorable before any shared state is written, so a refusal leaves
    // the window open and nothing half handed over. The count goes up here, not in ApplyPending,
    // and countChanged_ shows the new total straight away. AddPending has to be set before
    // close(), because closing is what leads the editor to look at it.
    void HandOver() {
        std::string word, meaning;
        if (!TakeStorable(word_->text(), TextUse::Word, word, word_) ||
            !TakeStorable(meaning_->text(), TextUse::Meaning, meaning, meaning_))
            return;
        State().PendingWord = word;
        State().PendingMeaning = meaning;
        ++State().WordCount;
        State().AddPending = 1;
        countChanged_();
        close();
    }

    std::function<void()> countChanged_;
    QLineEdit* word_;
    QLineEdit* meaning_;
    QPushButton* foreign_;
    CharPicker* picker_;
};

// Changes the pair that OpenEditWindow has put in PendingWord and PendingMeaning, which must be
// filled before this window is constructed. Cancel closes without setting EditPending, so
// ApplyPending then leaves the row alone.
class EditWord : public FocusWindow {
  public:
    explicit EditWord(QWidget* editor) : FocusWindow("EditWord", "Edit", editor) {
        auto* wordLabel = MakeLabel("Label1", "Word:");
        word_ = MakeBox("TheWord", "Word");
        word_->setText(WordText(State().PendingWord));
        wordLabel->setBuddy(word_);
        auto* meaningLabel = MakeLabel("Label2", "Meaning:");
        meaning_ = MakeBox("TheMeaning", "Meaning");
        meaning_->setText(WordText(State().PendingMeaning));
        meaningLabel->setBuddy(meaning_);
        auto* picker = new CharPicker(this, word_, meaning_);
        auto* cancel = MakeButton("Command2", "Cancel");
        auto* done = MakeButton("Command1", "Done");

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(wordLabel);
        layout->addWidget(word_);
        layout->addWidget(meaningLabel);
        layout->addWidget(meaning_);
        layout->addWidget(picker);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel);
        row->addWidget(done);
        layout->addLayout(row);

        connect(done, &QPushButton::clicked, this, [this] { Done(); });
        connect(word_, &QLineEdit::returnPressed, this, [this] { Done(); });
        connect(meaning_, &QLineEdit::returnPressed, this, [this] { Done(); });
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        FixAndCentre(420);
        word_->setFocus();
    }

  private:
    // The accepted texts replace the pending pair, and EditPending tells ApplyPending to store it
    // in the row named by SelectedWordIndex. TakeStorable is the only check made here, and if it
    // refuses either text the window stays open with the flag unset.
    void Done() {
        std::string word, meaning;
        if (!TakeStorable(word_->text(), TextUse::Word, word, word_) ||
            !TakeStorable(meaning_->text(), TextUse::Meaning, meaning, meaning_))
            return;
        State().PendingWord = word;
        State().PendingMeaning = meaning;
        State().EditPending = 1;
        close();
    }

    QLineEdit* word_;
    QLineEdit* meaning_;
};

struct ToolCommand {
    const char* caption;
    const char* tip;
};
// The order matters: a tool's position, counted from 1, is the number EditList::Command switches
// on. Moving or inserting an entry means renumbering the cases there.
constexpr ToolCommand kEditorTools[] = {
    {"Add Word", "Add a word to the list"},     {"Delete Word", "Delete Selected word"},
    {"Edit Word", "Edit selected word"},        {"Rename List", "Rename this vocabulary list"},
    {"Save and Quit", "Save changes and quit"}, {"Cancel", "Quit without saving changes"},
};

// Works on a copy of the list in wordBytes_ and meanings_, which run parallel to the rows of
// words_. The add and edit windows hand their results over through State(), and ApplyPending
// merges them when the editor becomes active again or the child window is destroyed. SaveAndQuit
// alone passes the copy to the list store.
class EditList : public QWidget {
  public:
    EditList()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint) {
        setObjectName("EditList");
        setAttribute(Qt::WA_DeleteOnClose);
        SetFullScreenListGround(this);

        toolbar_ = new QToolBar(this);
        toolbar_->setObjectName("Toolbar1");
        toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar_->setAutoFillBackground(true);
        int index = 1;
        for (const ToolCommand& c : kEditorTools) {
            QAction* action = toolbar_->addAction(c.caption);
            action->setToolTip(c.tip);
            QWidget* button = toolbar_->widgetForAction(action);
            button->setObjectName(QString("Toolbar1_%1").arg(index));
            button->setAccessibleName(c.caption);
            button->setFocusPolicy(Qt::StrongFocus); // reachable by Tab
            // Each lambda needs its own fixed number, so the running index is copied before it
            // moves on: "Add Word" gets 1 and "Cancel" gets 6.
            const int which = index++;
            connect(action, &QAction::triggered, this, [this, which] { Command(which); });
        }

        total_ = new QLabel(this);
        total_->setObjectName("Label1");
        total_->setAccessibleName("Total words");
        QFont bold = total_->font();
        bold.setBold(true);
        total_->setFont(bold);

        words_ = new QListWidget(this);
        words_->setObjectName("WordList");
        words_->setAccessibleName("Words of the list");
        words_->setSelectionMode(QAbstractItemView::SingleSelection);
        words_->installEventFilter(this);

        meaning_ = new MeaningBox(this, [this] { OpenEditWindow(); });
        meaning_->setObjectName("DefLabel");
        meaning_->setAccessibleName("Meaning of the selected word");
        meaning_->setFrameShape(QFrame::Box);
        meaning_->setWordWrap(true);
        // Plain text keeps a meaning such as "<b>" visible as typed, where QLabel's automatic
        // detection could take it for markup.
        meaning_->setTextFormat(Qt::PlainText);
        meaning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        meaning_->setAutoFillBackground(true);
        meaning_->setStyleSheet("background: white; color: black; padding: 6px;");

        hint_ = new QLabel(
            "Double-Click a word to edit it. Use the controls at the top for other options.", this);
        hint_->setObjectName("Label2");
        hint_->setWordWrap(true);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(toolbar_);
        auto* body = new QVBoxLayout;
        const int margin = static_cast<int>(24 * ListScale());
        body->setContentsMargins(margin, margin / 2, margin, margin);
        body->addWidget(total_);
        body->addStretch(1);
        auto* middle = new QHBoxLayout;
        middle->addWidget(words_, 1);
        middle->addSpacing(margin * 2);
        middle->addWidget(meaning_, 1);
        body->addLayout(middle, 6);
        body->addStretch(1);
        body->addWidget(hint_);
        layout->addLayout(body, 1);

        // Connected before Load() runs, because Load relies on this signal to show the first
        // word's meaning.
        connect(words_, &QListWidget::currentRowChanged, this, [this](int row) { Follow(row); });
        connect(words_, &QListWidget::itemDoubleClicked, this, [this] { OpenEditWindow(); });

        Load();
        words_->setFocus(); // arrow keys walk the words at once
    }

  protected:
    // ActivationChange arrives both when the window gains and when it loses activation. The second
    // test keeps the gain, the moment a closed child window may have left something to merge.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            ApplyPending();
    }

    // Return and Enter open the edit window and Delete removes the word, as the toolbar commands
    // do. Returning true ends the key there, so the list widget does not act on it as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == words_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                OpenEditWindow();
                return true;
            }
            if (key == Qt::Key_Delete) {
                DeleteWord();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Closing in any way but a confirmed save discards the changes; the
        // title screen is still open beneath.
        event->accept();
    }

  private:
    void Load() {
        // EditorListName is the working name, shown in the title and given to ReplaceList on
        // saving, while ListName goes on naming the list that was loaded. Pending flags left by an
        // earlier editor are dropped so that they cannot change this list.
        State().EditorListName = State().ListName;
        State().AddPending = 0;
        State().EditPending = 0;
        setWindowTitle(ListText(State().ListName));
        const auto pairs = TheListStore().LoadList(State().ListName);
        if (!pairs) {
            // Load runs inside the constructor, so the message waits until the event loop is
            // reached. The text is copied into the lambda because pairs is gone by then. The
            // editor itself opens empty.
            QTimer::singleShot(0, this, [this, message = pairs.message()] {
                ListMessage(QString::fromStdString(message));
            });
        } else {
            for (const WordPair& p : *pairs) {
                wordBytes_.push_back(p.Word);
                meanings_.push_back(p.Meaning);
                words_->addItem(WordText(p.Word));
            }
        }
        // The count is a 16-bit number, so it is capped: a list of 40000 pairs would show 32767,
        // though all its pairs are loaded.
        State().WordCount =
            static_cast<std::int16_t>(std::min<std::size_t>(wordBytes_.size(), 32767));
        ShowTotal();
        // An empty list widget already has current row -1 and sends no signal, so the meaning box
        // is cleared by a direct call.
        if (!wordBytes_.empty())
            words_->setCurrentRow(0);
        else
            Follow(-1);
    }

    void ShowTotal() { total_->setText(TotalText(State().WordCount)); }

    // A row outside the list, such as -1, clears the meaning box but leaves SelectedWordIndex at
    // its last value.
    void Follow(int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < meanings_.size()) {
            meaning_->setText(WordText(meanings_[static_cast<std::size_t>(row)]));
            State().SelectedWordIndex = static_cast<std::int16_t>(row);
        } else {
            meaning_->clear();
        }
    }

    // The current row alone is not enough: Ctrl+click can deselect it while it stays current. The
    // result is then -1, which makes the edit and delete commands do nothing.
    int Selected() const {
        const int row = words_->currentRow();
        return row >= 0 && words_->item(row)->isSelected() ? row : -1;
    }

    void Command(int which) {
        switch (which) {
        case 1:
            State().AddPending = 0;
            OpenChild(new AddWord(this, [this] { ShowTotal(); }));
            break;
        case 2:
            DeleteWord();
            break;
        case 3:
            OpenEditWindow();
            break;
        case 4:
            OpenChild(NewChangeListName(this));
            break;
        case 5:
            SaveAndQuit();
            break;
        case 6:
            if (AskQuit())
                CloseAndGoHome();
            break;
        default:
            break;
        }
    }

    void OpenChild(QWidget* child) {
        // A real window manager activates the editor when its window closes;
        // the hand-over is applied then, or here should it not.
        connect(child, &QObject::destroyed, this,
                [this] { QTimer::singleShot(0, this, [this] { ApplyPending(); }); });
        child->show();
        BringToFront(child);
    }

    // The pending pair must be filled before EditWord is created, since its constructor reads it.
    // The texts come from the stored bytes, not from the row's display text, and SelectedWordIndex
    // records the row that the result belongs to.
    void OpenEditWindow() {
        const int row = Selected();
        if (row < 0)
            return;
        State().PendingWord = wordBytes_[static_cast<std::size_t>(row)];
        State().PendingMeaning = meanings_[static_cast<std::size_t>(row)];
        State().SelectedWordIndex = static_cast<std::int16_t>(row);
        OpenChild(new EditWord(this));
    }

    // May run more than once for the same child window, on activation and again on its
    // destruction. Each flag is reset once handled, so a second run adds or changes nothing.
    void ApplyPending() {
        auto& s = State();
        if (s.EditPending == 1) {
            // A negative index turns into a huge unsigned value here, so the one comparison below
            // rejects it along with an index past the end.
            const auto i = static_cast<std::size_t>(s.SelectedWordIndex);
            if (i < wordBytes_.size()) {
                wordBytes_[i] = s.PendingWord;
                meanings_[i] = s.PendingMeaning;
                words_->item(static_cast<int>(i))->setText(WordText(s.PendingWord));
                words_->setCurrentRow(static_cast<int>(i));
                words_->setFocus();
                // setCurrentRow sends no signal when the row is already current, which is the
                // usual case after an edit, so the new meaning is shown by a direct call.
                Follow(static_cast<int>(i));
            }
            s.EditPending = 0;
        }
        // Set on every run, pending word or not, so that a changed EditorListName reaches the
        // title.
        setWindowTitle(ListText(s.EditorListName));
        // The total is left alone here, as AddWord::HandOver has already counted the word.
        if (s.AddPending == 1) {
            wordBytes_.push_back(s.PendingWord);
            meanings_.push_back(s.PendingMeaning);
            words_->addItem(WordText(s.PendingWord));
            s.AddPending = 0;
            words_->setFocus();
            words_->setCurrentRow(words_->count() - 1);
            Follow(words_->count() - 1);
        }
    }

    // Any answer but Yes leaves the list as it is. After that the count, both vectors and the
    // widget must all lose the same row, or later rows would show and edit another word's meaning.
    void DeleteWord() {
        const int row = Selected();
        if (row < 0)
            return;
        const QString word = words_->item(row)->text();
        if (ListMessage("Are you sure you want to delete the word " + word + "?", Buttons::YesNo,
                        "Confirm Delete", Answer::No) != Answer::Yes)
            return;
        words_->setFocus();
        --State().WordCount;
        wordBytes_.erase(wordBytes_.begin() + row);
        meanings_.erase(meanings_.begin() + row);
        {
            // Removing the current item makes the widget report a new current row in the middle of
            // the change. The signal is held back, and the row is chosen explicitly below.
            const QSignalBlocker quiet(words_);
            // takeItem gives up ownership of the item, so it has to be deleted here.
            delete words_->takeItem(row);
        }
        // The word that moves up into the gap is chosen, or the new last one. Of three words,
        // deleting row 1 selects row 1 again, and deleting row 2 selects row 1. Deleting a sole
        // word leaves -1.
        int next = -1;
        if (row < words_->count())
            next = row;
        else if (State().WordCount > 0)
            next = row - 1;
        words_->setCurrentRow(next);
        // Selected() requires the selected state as well as the current row, so it is set
        // outright. Without it a second Delete could find nothing to remove.
        if (next >= 0)
            words_->item(next)->setSelected(true);
        Follow(next);
        ShowTotal();
    }

    // No leaves without saving, Yes saves and then leaves, and any other answer returns to the
    // editor. The editor closes after a Yes only once ReplaceList has succeeded.
    void SaveAndQuit() {
        const Answer a =
            ListMessage("Save changes to list?", Buttons::YesNoCancel, "Save and quit?");
        if (a == Answer::No) {
            CloseAndGoHome();
            return;
        }
        if (a != Answer::Yes)
            return;
        std::vector<WordPair> pairs;
        for (std::size_t i = 0; i < wordBytes_.size(); ++i)
            pairs.push_back({wordBytes_[i], meanings_[i]});
        // Both names are passed: the one the list was loaded under and the one it is to have now.
        // They are equal unless EditorListName has changed since Load.
        const Status saved =
            TheListStore().ReplaceList(State().ListName, State().EditorListName, pairs);
        if (!saved) {
            // Everything typed stays on screen; the file is as it was.
            ListMessage(QString::fromStdString(saved.message()) +
                            "\n\nThe list was not saved. Your changes are still here.",
                        Buttons::Ok, "Save and quit?");
            return;
        }
        CloseAndGoHome();
    }

    // Asked for the toolbar's Cancel only. The title bar's close button goes straight to
    // closeEvent, which accepts without a question.
    bool AskQuit() {
        return ListMessage("Quit without saving changes?", Buttons::YesNo, "Quit?", Answer::No) ==
               Answer::Yes;
    }

    // With WA_DeleteOnClose, close() defers the deletion to the event loop, so the object still
    // exists while OpenTitle runs.
    void CloseAndGoHome() {
        close();
        OpenTitle();
    }

    QToolBar* toolbar_;
    QLabel* total_;
    QListWidget* words_;
    MeaningBox* meaning_;
    QLabel* hint_;
    // wordBytes_[i] and meanings_[i] belong to row i of words_. Every insertion or removal must
    // touch all three. The vectors keep the stored form, and the widget holds just the text for
    // display.
    std::vector<std::string> wordBytes_;
    std::vector<std::string> meanings_;
};

} // namespace

// The constructor loads the list named by State().ListName, so that must be set before this is
// called. The editor has no parent and frees itself on closing.
void OpenEditList() {
    auto* editor = new EditList;
    if (const QScreen* desk = QGuiApplication::primaryScreen())
        editor->setGeometry(desk->availableGeometry());
    editor->showMaximized();
    BringToFront(editor);
}

} // namespace lq
