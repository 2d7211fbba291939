// The new list builder: the teacher types a new list pair by pair; it reaches
// the list file only when saved. With the picker window for accented letters.
#include "lists/screens/CharPicker.h"
#include "lists/screens/ListWindows.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace lq {
namespace {

constexpr const char* kDirections =
    "Directions: Type in a word and definition above, then click the \"Add Word\" button to add "
    "it to the list. You can edit a word by double-clicking it in the list to the right. You can "
    "delete a word by highlighting it in the list to the right and clicking the \"Delete Word\" "
    "button at the top of the screen. When you are finished, click the \"Save and Quit\" button at "
    "the top of the screen.";

// The picker as a window of its own: one character, then it closes.
class FLForm : public FocusWindow {
  public:
    // The builder is the owner, not one of this window's own, so turning back to the builder
    // closes the picker too. The picker gets both text boxes and a callback that closes this
    // window once it has done its work.
    FLForm(QWidget* builder, QLineEdit* word, QLineEdit* meaning)
        : FocusWindow("FLForm", "Foreign Language Characters", builder) {
        auto* picker = new CharPicker(this, word, meaning, [this] { close(); });
        auto* cancel = MakeButton("Command1", "Cancel");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(picker);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel);
        row->addStretch();
        layout->addLayout(row);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        FixAndCentre(360);
        // The child is looked up by object name, so a rename of "LScroll" inside CharPicker has to
        // be matched here.
        picker->findChild<QWidget*>("LScroll")->setFocus();
    }
};

struct ToolCommand {
    const char* caption;
    const char* tip;
};
// The order matters: the position counted from 1 is the number Command() switches on and the
// suffix of the button's object name. "Rename List" is fifth, so it becomes Toolbar1_5 and runs
// case 5. A new entry in the middle shifts every case after it.
constexpr ToolCommand kBuilderTools[] = {
    {"Add Word", "Add a word to the list"},
    {"Delete Word", "Delete Selected word"},
    {"Edit Word", "Edit selected word"},
    {"Foreign", "Insert Foreign Language Characters"},
    {"Rename List", "Rename this vocabulary list"},
    {"Save and Quit", "Save changes and quit"},
    {"Quit", "Cancel"},
};

class MakeNewList : public QWidget {
  public:
    MakeNewList()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint) {
        setObjectName("MakeNewList");
        // The window has no parent and nobody keeps a pointer to it, so closing is what frees it,
        // along with the pairs not yet saved.
        setAttribute(Qt::WA_DeleteOnClose);
        SetFullScreenListGround(this);

        auto* toolbar = new QToolBar(this);
        toolbar->setObjectName("Toolbar1");
        toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar->setAutoFillBackground(true);
        int index = 1;
        for (const ToolCommand& c : kBuilderTools) {
            QAction* action = toolbar->addAction(c.caption);
            action->setToolTip(c.tip);
            QWidget* button = toolbar->widgetForAction(action);
            button->setObjectName(QString("Toolbar1_%1").arg(index));
            button->setAccessibleName(c.caption);
            // Buttons in a QToolBar do not take the keyboard focus by default; this lets the
            // teacher reach them with Tab.
            button->setFocusPolicy(Qt::StrongFocus);
            // The handler runs long after the loop has ended, so it captures this pass's own
            // number by value.
            const int which = index++;
            connect(action, &QAction::triggered, this, [this, which] { Command(which); });
        }

        number_ = new QLabel(this);
        number_->setObjectName("Label1");
        word_ = new QLineEdit(this);
        word_->setObjectName("TheWord");
        word_->setAccessibleName("Word");
        number_->setBuddy(word_);
        auto* meaningLabel = new QLabel("The Meaning of This Word is:", this);
        meaningLabel->setObjectName("Label2");
        meaning_ = new QLineEdit(this);
        meaning_->setObjectName("TheMeaning");
        meaning_->setAccessibleName("Meaning of this word");
        meaningLabel->setBuddy(meaning_);

        auto* frame = new QGroupBox(this);
        frame->setObjectName("Frame1");
        frame->setAutoFillBackground(true);
        total_ = new QLabel(frame);
        total_->setObjectName("Label3");
        QFont bold = total_->font();
        bold.setBold(true);
        total_->setFont(bold);
        auto* directions = new QLabel(kDirections, frame);
        directions->setObjectName("Label4");
        directions->setWordWrap(true);
        list_ = new QListWidget(frame);
        list_->setObjectName("WordList1");
        list_->setAccessibleName("Words in this list");
        list_->setSelectionMode(QAbstractItemView::SingleSelection);

        auto* inFrame = new QHBoxLayout(frame);
        auto* left = new QVBoxLayout;
        left->addWidget(total_);
        left->addWidget(directions);
        left->addStretch();
        inFrame->addLayout(left, 1);
        inFrame->addWidget(list_, 1);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(toolbar);
        auto* body = new QVBoxLayout;
        const int margin = static_cast<int>(24 * ListScale());
        body->setContentsMargins(margin * 2, margin, margin * 2, margin);
        body->addWidget(number_);
        body->addWidget(word_);
        body->addWidget(meaningLabel);
        body->addWidget(meaning_);
        body->addSpacing(margin);
        body->addWidget(frame, 1);
        layout->addLayout(body, 1);

        // Enter leads through a pair: after the word it moves to the meaning, and after the
        // meaning it adds both and AddPair() returns the focus to the word. An empty word box does
        // not hold the teacher back; Enter moves on all the same.
        connect(word_, &QLineEdit::returnPressed, this, [this] {
            if (BothTyped())
                AddPair();
            else
                meaning_->setFocus();
        });
        connect(meaning_, &QLineEdit::returnPressed, this, [this] {
            if (BothTyped())
                AddPair();
            else
                word_->setFocus();
        });
        // TakeBack() does not check for a selection itself and would index pairs_ with -1, so the
        // row is checked before each call.
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
            if (Selected() >= 0)
                TakeBack();
        });

        // NewListName must be set before the builder opens, because it is read just once, here.
        // From then on name_ is what Save() uses, and ListName is kept equal to it.
        name_ = State().NewListName;
        State().ListName = name_;
        setWindowTitle(ListText(name_));
        ShowCount();
        word_->setFocus(); // the teacher starts typing at once
    }

  private:
    // Only an empty box counts as not typed. Spaces pass here and are left for TakeStorable() to
    // judge.
    bool BothTyped() const { return !word_->text().isEmpty() && !meaning_->text().isEmpty(); }

    // Qt keeps the current row apart from the selection, so a row can be current without being
    // highlighted. Both must hold, otherwise the result is -1. A valid result is also the index of
    // the pair in pairs_.
    int Selected() const {
        const int row = list_->currentRow();
        return row >= 0 && list_->item(row)->isSelected() ? row : -1;
    }

    // The word number is that of the pair being typed, not of the last one stored: with 3 pairs in
    // the list the labels show 3 and 4. Call this after every change to pairs_.
    void ShowCount() {
        const int count = static_cast<int>(pairs_.size());
        total_->setText(QString("Total words in this list: %1").arg(count));
        number_->setText(QString("Word Number: %1").arg(count + 1));
    }

    // Adds the typed pair; false (the boxes kept) when it cannot be stored.
    bool AddPair() {
        std::string word, meaning;
        // Both texts are converted before anything changes, so a failure leaves the list and the
        // boxes alone. The word goes first and a failure there skips the meaning, which keeps it
        // to one message at a time.
        if (!TakeStorable(word_->text(), TextUse::Word, word, word_) ||
            !TakeStorable(meaning_->text(), TextUse::Meaning, meaning, meaning_))
            return false;
        // The pair and its row are both added at the end, which keeps row and index equal. Nothing
        // here looks for duplicates; the same word typed twice makes two rows.
        pairs_.push_back({word, meaning});
        list_->addItem(WordText(word));
        word_->clear();
        meaning_->clear();
        ShowCount();
        word_->setFocus();
        return true;
    }

    void Hey(const QString& text) { ListMessage(text, Buttons::Ok, "Hey!"); }

    void Command(int which) {
        switch (which) {
        case 1:
            if (BothTyped())
                AddPair();
            else
                Hey("To add a word, you must first type a word and definition in the spaces "
                    "below.");
            word_->setFocus();
            break;
        case 2:
            DeleteWord();
            break;
        case 3:
            if (Selected() >= 0)
                TakeBack();
            else
                Hey("You need to choose a word to edit from the list below.");
            break;
        case 4: {
            // The picker is shown without waiting for it, so Command() returns at once and the
            // character arrives later through the two box pointers.
            auto* picker = new FLForm(this, word_, meaning_);
            picker->show();
            BringToFront(picker);
            break;
        }
        case 5:
            Rename();
            break;
        case 6:
            SaveAndQuit();
            break;
        case 7:
            Quit();
            break;
        default:
            break;
        }
    }

    void DeleteWord() {
        const int row = Selected();
        if (row < 0) {
            Hey("You must first choose a word to delete from the list below.");
            return;
        }
        // No is the default answer, so pressing Enter without reading keeps the word.
        if (ListMessage("Are you sure you want to delete the word " + list_->item(row)->text(),
                        Buttons::YesNo, "Confirm Delete", Answer::No) != Answer::Yes)
            return;
        pairs_.erase(pairs_.begin() + row);
        // takeItem() only detaches the item and hands over its ownership, hence the delete. The
        // pair and the row must go together, or every later row would point at the wrong pair.
        delete list_->takeItem(row);
        ShowCount();
    }

    // Editing moves the pair out of the list and into the boxes; AddPair() later puts it back at
    // the end. Editing the second of five words thus makes it the fifth, and the count reads 4 in
    // between. Needs a selected row.
    void TakeBack() {
        const int row = Selected();
        const WordPair pair = pairs_[static_cast<std::size_t>(row)];
        word_->setText(WordText(pair.Word));
        meaning_->setText(WordText(pair.Meaning));
        pairs_.erase(pairs_.begin() + row);
        delete list_->takeItem(row);
        ShowCount();
        word_->setFocus();
    }

    // Loops until the teacher cancels, leaves the name empty or gives one that can be stored. Only
    // the name in memory changes; the list file sees it when Save() runs.
    void Rename() {
        QString answer = ListText(name_);
        for (;;) {
            if (!ListInputBox("What would you like to name this list?",
                              "Change Vocabulary List Name", answer) ||
                answer.isEmpty()) {
                ListMessage("You did not change the list name.");
                Desktop().Beep();
                return;
            }
            std::string bytes;
            if (TakeStorable(answer, TextUse::Name, bytes)) {
                name_ = bytes;
                State().ListName = name_;
                setWindowTitle(ListText(name_));
                ListMessage("List name changed successfully.");
                return;
            }
            // Asked again with what was typed, so nothing is lost.
        }
    }

    void Quit() {
        // A full pair still in the boxes counts as part of the list, including one that TakeBack()
        // put there for editing. If it cannot be stored, the builder stays open so it can be
        // corrected. A half-typed pair is not added.
        if (BothTyped() && !AddPair())
            return;
        Desktop().Beep();
        if (ListMessage("Save this list before leaving?", Buttons::YesNo, "Save?") == Answer::Yes)
            Save();
        else
            CloseAndGoHome();
    }

    // Unlike in Quit(), answering No here leaves the builder open, with any pair from the boxes
    // already moved into the list.
    void SaveAndQuit() {
        if (BothTyped() && !AddPair())
            return;
        Desktop().Beep();
        if (ListMessage("Are you sure you want to save this list?", Buttons::YesNo,
                        "Confirm Save") == Answer::Yes)
            Save();
    }

    // The one place where the builder writes to the list file, with all pairs in a single call.
    // The window closes only after success, since closing discards the words.
    void Save() {
        const Status saved = TheListStore().AppendList(name_, pairs_);
        if (!saved) {
            // The builder stays open with every word; the file is as it was.
            ListMessage(QString::fromStdString(saved.message()) +
                        "\n\nThe list was not saved. Your words are still here.");
            return;
        }
        CloseAndGoHome();
    }

    // The title screen opens first so that a window is up when this one closes; by Qt's default,
    // closing the last visible window ends the program. The deletion is deferred, so the handler
    // that called this can still return through the object.
    void CloseAndGoHome() {
        OpenTitle();
        close();
    }

    QLabel* number_;
    QLineEdit* word_;
    QLineEdit* meaning_;
    QLabel* total_;
    QListWidget* list_;
    std::string name_;
    // Parallel to the rows of list_: pairs_[i] belongs to row i. Only the word is shown in the
    // list, so the meaning is found through this index.
    std::vector<WordPair> pairs_;
};

} // namespace

void OpenMakeNewList() {
    auto* builder = new MakeNewList;
    // The available area leaves out the taskbar. Without a primary screen the builder keeps its
    // default geometry and is still maximized.
    if (const QScreen* desk = QGuiApplication::primaryScreen())
        builder->setGeometry(desk->availableGeometry());
    builder->showMaximized();
    BringToFront(builder);
}

} // namespace lq
