// The small list screens: name a new list, choose a list to view or edit,
// rename the list being edited, delete lists.
#include "lists/screens/ListScreens.h"

#include "lists/screens/ListWindows.h"
#include "platform/AppContext.h"
#include "platform/Collation.h"
#include "platform/Screens.h"
#include "platform/Windows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lq {
namespace {

QWidget* TitleOwner() {
    return FindScreen("Title");
}

// The screens are made with new and freed by WA_DeleteOnClose, which FocusWindow sets, so a
// pointer to one must not be used once it has closed.
void Show(QWidget* window) {
    window->show();
    BringToFront(window);
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

// Asks for the name of a new list. Ok() checks that the name can be stored, leaves its bytes in
// State().NewListName and calls OpenMakeNewList. The list file is not touched here.
class CreateList : public FocusWindow {
  public:
    CreateList() : FocusWindow("CreateList", "Create New Vocabulary List", TitleOwner()) {
        auto* heading = MakeLabel("Label1", "Type in the name of your new list:");
        name_ = MakeBox("NewName", "Name of the new list");
        heading->setBuddy(name_);
        auto* cancel = MakeButton("Command2", "Cancel");
        auto* ok = MakeButton("Command1", "OK");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(heading);
        layout->addWidget(name_);
        layout->addLayout(ButtonRow({cancel, ok}));
        setTabOrder(name_, cancel);
        setTabOrder(cancel, ok);

        // Enter in the box arrives by this signal alone: FocusWindow::keyPressEvent swallows the
        // key unless a button has the focus, so without this line Enter would do nothing.
        connect(name_, &QLineEdit::returnPressed, this, [this] { Ok(); });
        connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            close();
            OpenTitle();
        });
        FixAndCentre(380);
        name_->setFocus();
    }

  private:
    void Ok() {
        if (name_->text().isEmpty()) {
            Desktop().Beep();
            return;
        }
        std::string bytes;
        // On failure TakeStorable has already shown the message and put the focus back in the box,
        // so the screen just stays open for another try.
        if (!TakeStorable(name_->text(), TextUse::Name, bytes, name_))
            return;
        State().NewListName = bytes;
        close();
        OpenMakeNewList();
    }

    QLineEdit* name_;
};

// Offers the stored lists in display order and opens the editor on the one chosen. Row n of lists_
// and names_[n] are the same list, which is how Ok() gets the stored bytes back instead of the
// converted text on screen.
class EditChooseList : public FocusWindow {
  public:
    EditChooseList() : FocusWindow("EditChooseList", "View/Edit Vocabulary List", TitleOwner()) {
        auto* frame = new QGroupBox("Choose a List to View or Edit", this);
        frame->setObjectName("Frame1");
        lists_ = new QListWidget(frame);
        lists_->setObjectName("TheLists");
        lists_->setAccessibleName("Choose a List to View or Edit");
        lists_->setSelectionMode(QAbstractItemView::SingleSelection);
        lists_->setMinimumHeight(static_cast<int>(200 * ListScale()));
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addWidget(lists_);
        auto* cancel = MakeButton("Command2", "Cancel");
        ok_ = MakeButton("Command1", "OK");
        ok_->setEnabled(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(frame);
        layout->addLayout(ButtonRow({cancel, ok_}));

        connect(lists_, &QListWidget::itemSelectionChanged, this,
                [this] { ok_->setEnabled(!lists_->selectedItems().isEmpty()); });
        // A double click, or Enter on the list, opens the list chosen.
        connect(lists_, &QListWidget::itemActivated, this, [this] { Ok(); });
        connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            OpenTitle();
            close();
        });
        Fill();
        FixAndCentre(380);
        lists_->setFocus();
    }

  private:
    // When the names cannot be read, the window stays open with an empty list, and OK stays
    // disabled because nothing can be selected.
    void Fill() {
        auto names = TheListStore().ListNames();
        if (!names) {
            ListMessage(QString::fromStdString(names.message()));
            return;
        }
        // The marker is looked for at the front alone, so that test has to follow the sort. The
        // rows are added after the erase, from the same vector that becomes names_: with the
        // marker, A and B, the marker goes and A is both row 0 and names_[0].
        SortForDisplay(*names);
        if (!names->empty() && names->front() == kNoListsMarker)
            names->erase(names->begin());
        for (const std::string& name : *names)
            lists_->addItem(ListText(name));
        names_ = std::move(*names);
        // Nothing chosen yet: the teacher picks (arrow keys or a click).
        lists_->setCurrentRow(-1);
    }

    void Ok() {
        const QList<QListWidgetItem*> chosen = lists_->selectedItems();
        // OK is disabled without a selection, but itemActivated leads here too, so the method
        // checks for itself.
        if (chosen.isEmpty()) {
            ListMessage("You need to choose a list!");
            Desktop().Beep();
            return;
        }
        const auto row = static_cast<std::size_t>(lists_->row(chosen.front()));
        // OpenEditList takes no argument, so the choice goes through State() and has to be set
        // before the call.
        State().ListName = names_[row];
        OpenEditList();
        close();
    }

    QListWidget* lists_;
    QPushButton* ok_;
    std::vector<std::string> names_;
};

// Edits the name held in State().EditorListName. The box starts with that name, selected so that
// typing replaces it, and Ok() writes the new bytes back. The list file is not touched here, and
// Cancel leaves the state as it was.
class ChangeListName : public FocusWindow {
  public:
    explicit ChangeListName(QWidget* editor)
        : FocusWindow("ChangeListName", "Change List Name", editor) {
        auto* label = MakeLabel("Label1", "New name of this list:");
        name_ = MakeBox("TheName", "New name of this list");
        label->setBuddy(name_);
        name_->setText(ListText(State().EditorListName));
        name_->selectAll();
        auto* cancel = MakeButton("Command2", "Cancel");
        auto* ok = MakeButton("Command1", "OK");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(name_);
        layout->addLayout(ButtonRow({cancel, ok}));
        connect(name_, &QLineEdit::returnPressed, this, [this] { Ok(); });
        connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        FixAndCentre(380);
        name_->setFocus();
    }

  private:
    void Ok() {
        if (name_->text().isEmpty()) {
            Desktop().Beep();
            return;
        }
        std::string bytes;
        if (!TakeStorable(name_->text(), TextUse::Name, bytes, name_))
            return;
        State().EditorListName = bytes;
        close();
    }

    QLineEdit* name_;
};

// Deletes lists one at a time, each after a question shown in the window itself. AskDelete() swaps
// the buttons for Yes and No; No swaps them back and Yes runs Delete(). Rows of lists_ and entries
// of names_ must stay in step, here in the order ListNames gives, without the sort of
// EditChooseList.
class DeleteList : public FocusWindow {
  public:
    DeleteList() : FocusWindow("DeleteList", "Delete A Word List", TitleOwner()) {
        auto* heading = MakeLabel("Label1", "To Delete A List:");
        QFont big = heading->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.3);
        heading->setFont(big);
        auto* how = MakeLabel(
            "Label2", "Choose the List Name in the Box Below and Click the \"Delete\" Button.");
        lists_ = new QListWidget(this);
        lists_->setObjectName("TheLists");
        lists_->setAccessibleName("Lists to delete");
        lists_->setSelectionMode(QAbstractItemView::SingleSelection);
        lists_->setMinimumHeight(static_cast<int>(200 * ListScale()));

        delete_ = MakeButton("Command1", "Delete");
        finished_ = MakeButton("Command2", "Finished");
        warning_ = MakeLabel("Label3", "Are you sure you want to permenantly delete this list?");
        warning_->setStyleSheet("color: #A00000; font-weight: bold;");
        // Its room is kept while it is hidden: the window, fixed in size, has
        // space for the question below the list.
        QSizePolicy keep = warning_->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        warning_->setSizePolicy(keep);
        yes_ = MakeButton("Command3", "Yes");
        no_ = MakeButton("Command4", "No");

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(heading);
        layout->addWidget(how);
        layout->addWidget(lists_);
        layout->addWidget(warning_);
        layout->addLayout(ButtonRow({delete_, finished_, yes_, no_}));

        connect(delete_, &QPushButton::clicked, this, [this] { AskDelete(); });
        connect(yes_, &QPushButton::clicked, this, [this] { Delete(); });
        connect(no_, &QPushButton::clicked, this, [this] { ShowQuestion(false); });
        connect(finished_, &QPushButton::clicked, this, [this] {
            close();
            OpenTitle();
        });
        Fill();
        // Comes before FixAndCentre, so that the fixed size is worked out with Delete and Finished
        // showing and Yes and No hidden.
        ShowQuestion(false);
        FixAndCentre(420);
        lists_->setFocus();
    }

  private:
    void Fill() {
        auto lines = ReadLines(TheListStore().File());
        if (lines)
            copy_ = std::move(*lines);
        const auto names = TheListStore().ListNames();
        if (!names) {
            ListMessage(QString::fromStdString(names.message()));
            return;
        }
        for (const std::string& name : *names)
            lists_->addItem(ListText(name));
        names_ = *names;
    }

    // Switches the window between choosing and asking. The list is disabled while the question is
    // up, so the row Delete() reads is still the one that was asked about.
    void ShowQuestion(bool asking) {
        delete_->setVisible(!asking);
        finished_->setVisible(!asking);
        warning_->setVisible(asking);
        yes_->setVisible(asking);
        no_->setVisible(asking);
        lists_->setEnabled(!asking);
        // A question that deletes defaults to No.
        if (asking) {
            // The focus is what makes No the default: Enter presses the focused button, and the
            // window has no default button of its own.
            no_->setFocus();
        } else {
            lists_->setFocus();
        }
    }

    void AskDelete() {
        if (lists_->selectedItems().isEmpty())
            return;
        ShowQuestion(true);
        Desktop().Beep();
    }

    // Takes the list out of the store first and out of the window after that, so a failed removal
    // leaves the entry standing. A row outside names_ just ends the question.
    void Delete() {
        const int row = lists_->currentRow();
        if (row < 0 || static_cast<std::size_t>(row) >= names_.size()) {
            ShowQuestion(false);
            return;
        }
        // A reference into names_: the erase below ends it, so name must be used before that.
        const std::string& name = names_[static_cast<std::size_t>(row)];
        // The marker of a file without lists is no list: only the entry goes.
        const bool marker = name == kNoListsMarker && names_.size() == 1 &&
                            (copy_.empty() || (copy_.size() == 1 && copy_[0] == kNoListsMarker));
        const Status removed = marker ? Status::Ok() : TheListStore().RemoveListFrom(copy_, name);
        ShowQuestion(false);
        if (!removed) {
            ListMessage(QString::fromStdString(removed.message()));
            return;
        }
        // The entry and its row go together: with A, B and C, deleting row 1 leaves A and C in
        // both, and row 1 is now C. takeItem gives up ownership, hence the delete.
        names_.erase(names_.begin() + row);
        delete lists_->takeItem(row);
        // Qt moves the current row to a neighbour when an item goes. Clearing it makes the next
        // delete need a new choice.
        lists_->setCurrentRow(-1);
    }

    QListWidget* lists_;
    QPushButton* delete_;
    QPushButton* finished_;
    QLabel* warning_;
    QPushButton* yes_;
    QPushButton* no_;
    Lines copy_;
    std::vector<std::string> names_;
};

} // namespace

void OpenCreateList() {
    Show(new CreateList);
}
void OpenEditChooseList() {
    Show(new EditChooseList);
}
void OpenDeleteList() {
    Show(new DeleteList);
}
QWidget* NewChangeListName(QWidget* editor) {
    return new ChangeListName(editor);
}

} // namespace lq
