// The heading dialog: the page heading's text, size, font, colour and styles,
// with a preview.
#include "format/BasicColors.h"
#include "format/FormatTags.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "platform/AppContext.h"
#include "platform/FontNames.h"
#include "platform/Platform.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lq {
namespace {

// QColor::fromRgb ignores the alpha bits of the number it is given, so the colour comes out opaque
// whatever the top byte holds.
QColor PreviewColor(std::int32_t number) {
    return QColor::fromRgb(static_cast<QRgb>(RgbFromColorNumber(number)));
}

// The size, font, style and colour handlers work in the same two steps: they show the choice on
// the preview through Apply, then write it to State() at once. The heading text and the style tags
// wait for SaveChanges, because the text must first be checked.
class FormatHeading : public FormatDialog {
  public:
    // Builds the widgets, then connects the signals, then fills the widgets from State(). The
    // connections come before the filling because selecting a stored size or font has to run its
    // handler, which also works out the tags and attributes kept beside the plain value.
    explicit FormatHeading(QWidget* owner)
        : FormatDialog(owner, "FormatHeading", "Format Page Heading", true) {
        auto* layout = new QVBoxLayout(this);
        LayOut(layout);
        layout->addWidget(DialogLabel("Type in a heading for your web page and use the controls "
                                      "to make it look the way you want it to...",
                                      this, "Label1"));

        prevBox_ = Named(new QTextEdit(this), "PrevBox", "Heading");
        // Pasted text arrives without its own formatting, so the whole heading keeps the one look
        // chosen below.
        prevBox_->setAcceptRichText(false);
        // Tab moves on to the size list instead of putting a tab character into the heading.
        prevBox_->setTabChangesFocus(true);
        prevBox_->setMinimumSize(style::Px(560, Scale()), style::Px(130, Scale()));
        prevBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        // Key presses go to the text box, not to the dialog, so the dialog has to watch the box to
        // stop Enter.
        prevBox_->installEventFilter(this);
        layout->addWidget(prevBox_, 1);

        auto* controls = new QGridLayout;
        controls->setHorizontalSpacing(2 * style::Spacing(Scale()));
        auto* sizeLabel = DialogLabel("Size:", this, "Label2");
        list1_ = Named(new QListWidget(this), "List1", "Size:");
        // The row's text, not its index, is what SizeChosen stores and what the opening code looks
        // up again.
        for (int i = 1; i <= 10; ++i)
            list1_->addItem(QString::number(i));
        list1_->setFixedWidth(style::Px(60, Scale()));
        list1_->setMinimumHeight(style::Px(175, Scale()));
        sizeLabel->setBuddy(list1_);
        auto* fontLabel = DialogLabel("Font:", this, "Label4");
        list3_ = Named(new QListWidget(this), "List3", "Font:");
        list3_->setMinimumWidth(style::Px(200, Scale()));
        fontLabel->setBuddy(list3_);
        list3_->addItems(FontFamilyChoices(Desktop().ScreenFonts()));

        check1_ = Named(new QCheckBox("Bold", this), "Check1", "Bold");
        check2_ = Named(new QCheckBox("Italic", this), "Check2", "Italic");
        check3_ = Named(new QCheckBox("Underlined", this), "Check3", "Underlined");
        auto* colorLabel = DialogLabel("Color:", this, "Label3");
        command1_ = AddButton("Command1", "Color...");
        colorLabel->setBuddy(command1_);
        auto* styles = new QVBoxLayout;
        styles->addWidget(check1_);
        styles->addWidget(check2_);
        styles->addWidget(check3_);
        styles->addSpacing(style::Spacing(Scale()));
        styles->addWidget(colorLabel);
        styles->addWidget(command1_);
        styles->addStretch();

        controls->addWidget(sizeLabel, 0, 0);
        controls->addWidget(list1_, 1, 0);
        controls->addWidget(fontLabel, 0, 1);
        controls->addWidget(list3_, 1, 1);
        controls->addLayout(styles, 1, 2);
        controls->setColumnStretch(1, 1);
        layout->addLayout(controls);

        auto* save = AddButton("Command2", "Save Changes", true);
        auto* cancel = AddButton("Command3", "Cancel");
        layout->addLayout(ButtonRow({save, cancel}));
        // The calls form a chain: each starts from the widget that ended the one before, so a new
        // control has to be linked in between two neighbours.
        setTabOrder(prevBox_, list1_);
        setTabOrder(list1_, list3_);
        setTabOrder(list3_, check1_);
        setTabOrder(check1_, check2_);
        setTabOrder(check2_, check3_);
        setTabOrder(check3_, command1_);
        setTabOrder(command1_, save);
        setTabOrder(save, cancel);

        // This signal also comes when code changes the row, which is how the stored size takes
        // effect on opening.
        connect(list1_, &QListWidget::currentRowChanged, this, [this](int) { SizeChosen(); });
        // A choice, not the current row: the focus coming into the list makes
        // its first row current without choosing it.
        connect(list3_, &QListWidget::itemSelectionChanged, this, [this] { FontChosen(); });
        connect(check1_, &QCheckBox::toggled, this, [this] { StylesChanged(); });
        connect(check2_, &QCheckBox::toggled, this, [this] { StylesChanged(); });
        connect(check3_, &QCheckBox::toggled, this, [this] { StylesChanged(); });
        connect(command1_, &QPushButton::clicked, this, [this] { ChooseColor(); });
        connect(save, &QPushButton::clicked, this, [this] { SaveChanges(); });
        connect(cancel, &QPushButton::clicked, this, [this] { CancelVisit(); });

        // Opening, in this order: each selection runs its rule.
        const ActivityState& s = State();
        prevBox_->setPlainText(FromCp1252(s.HeadingText));
        // The whole text has to match, so a stored "1" finds the first row and not "10" as well.
        const auto sizes = list1_->findItems(FromCp1252(s.HeadingSize), Qt::MatchExactly);
        if (!sizes.isEmpty())
            list1_->setCurrentItem(sizes.first());
        // Size and colour are applied here directly, since a stored size that is not in the list
        // selects no row and runs no handler, and the colour has no widget that would show it.
        QTextCharFormat look;
        look.setFontPointSize(HeadingPreviewPoints(SizeNumber(s.HeadingSize)));
        look.setForeground(PreviewColor(s.HeadingColor));
        Apply(look);
        // All three flags are read before any box is ticked. Ticking Bold runs StylesChanged,
        // which writes all three flags from the boxes; with bold and italic both stored as -1,
        // HeadingItalic would become 0 at that moment because its box is still clear.
        const bool bold = s.HeadingBold == -1, italic = s.HeadingItalic == -1,
                   underline = s.HeadingUnderline == -1;
        check1_->setChecked(bold);
        check2_->setChecked(italic);
        check3_->setChecked(underline);
        // toggled is sent only when a box changes, so with no style stored nothing has run yet;
        // this call sets the plain look and the final flags in every case.
        StylesChanged();
        const auto font = list3_->findItems(FromCp1252(s.HeadingFontName), Qt::MatchExactly);
        // A stored font that is not installed selects nothing, and the stored name and attribute
        // stay as they are.
        if (!font.isEmpty()) {
            list3_->setCurrentItem(font.first());
            list3_->scrollToItem(font.first(), QAbstractItemView::PositionAtCenter);
        }
        prevBox_->moveCursor(QTextCursor::End);
        prevBox_->setFocus();
    }

  protected:
    // The heading is one paragraph: Enter does not start another.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true swallows the key, with or without Shift. Line breaks that arrive by
        // pasting do not pass here; SaveChanges turns them into spaces.
        if (watched == prevBox_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return FormatDialog::eventFilter(watched, event);
    }

    // Stays in front of the results screen until it is closed; its own
    // colour picker and the other formatting dialogs may come in front.
    void changeEvent(QEvent* event) override {
        FormatDialog::changeEvent(event);
        // Goes on only when this window has just lost the activation.
        if (event->type() != QEvent::ActivationChange || isActiveWindow())
            return;
        // Waits for the event loop, because the window that takes over may not be known as the
        // active one while this event is being handled. With `this` as context, the call is
        // dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // activeWindow() is null when another program has the focus, so the dialog does not
            // push itself in front of other programs.
            QWidget* active = QApplication::activeWindow();
            if (isVisible() && active && active->objectName() == QLatin1String("FormatForm"))
                BringToFront(this);
        });
    }

  private:
    // Merging changes just the properties set in `look`, so a new size keeps the font and colour.
    // The first merge covers the characters already there; the second covers those typed next,
    // which matters when the heading is empty.
    void Apply(const QTextCharFormat& look) {
        QTextCursor all(prevBox_->document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(look);
        prevBox_->mergeCurrentCharFormat(look);
    }

    void SizeChosen() {
        QListWidgetItem* item = list1_->currentItem();
        if (!item)
            return;
        ActivityState& s = State();
        const int size = item->text().toInt();
        QTextCharFormat look;
        look.setFontPointSize(HeadingPreviewPoints(size));
        Apply(look);
        s.HeadingSizeTags = HeadingSizeTagsFor(size);
        s.HeadingSize = ToCp1252Lossy(item->text());
    }

    // The selection can also become empty, and then the last font stays in force.
    void FontChosen() {
        const QList<QListWidgetItem*> chosen = list3_->selectedItems();
        if (chosen.isEmpty())
            return;
        QListWidgetItem* item = chosen.first();
        ActivityState& s = State();
        QTextCharFormat look;
        look.setFontFamilies({item->text()});
        Apply(look);
        s.HeadingFontName = ToCp1252Lossy(item->text());
        // Built from the stored name rather than the row's text, so name and attribute agree even
        // if the conversion had to replace a character.
        s.HeadingFontAttr = HeadingFontAttrFor(s.HeadingFontName);
    }

    // Any toggle rewrites all three styles from the boxes. Ticked is stored as -1 and clear as 0,
    // the values the opening code compares with.
    void StylesChanged() {
        ActivityState& s = State();
        QTextCharFormat look;
        look.setFontWeight(check1_->isChecked() ? QFont::Bold : QFont::Normal);
        look.setFontItalic(check2_->isChecked());
        look.setFontUnderline(check3_->isChecked());
        Apply(look);
        s.HeadingBold = check1_->isChecked() ? -1 : 0;
        s.HeadingItalic = check2_->isChecked() ? -1 : 0;
        s.HeadingUnderline = check3_->isChecked() ? -1 : 0;
    }

    // If the picker returns false, neither the preview nor the state has been touched.
    void ChooseColor() {
        ActivityState& s = State();
        std::int32_t chosen = 0;
        if (!Desktop().PickColor(BasicPickerColors(), s.HeadingColor, chosen))
            return;
        QTextCharFormat look;
        look.setForeground(PreviewColor(chosen));
        Apply(look);
        s.HeadingColor = chosen;
        s.HeadingColorAttr = HeadingColorAttrFor(chosen);
    }

    void SaveChanges() {
        // Pasted line breaks would split the heading line of the page.
        QString text = prevBox_->toPlainText();
        // Each break becomes one space, so two pasted lines "My" and "Quiz" are saved as "My
        // Quiz".
        text.replace(QChar('\n'), QChar(' '));
        text.replace(QChar('\r'), QChar(' '));
        std::string heading;
        // Text that is not accepted leaves the dialog open with the focus back in the box, and
        // HeadingText keeps its former value.
        if (!AcceptCp1252(text, heading)) {
            prevBox_->setFocus();
            return;
        }
        ActivityState& s = State();
        s.HeadingText = heading;
        // The tags are worked out here from the boxes, since StylesChanged stores just the flags.
        // Finish comes after every field is written.
        s.HeadingStyleTags =
            HeadingStyleTagsFor(check1_->isChecked(), check2_->isChecked(), check3_->isChecked());
        Finish();
    }

    // The widgets are children of the dialog, which deletes them; these pointers are for the
    // handlers.
    QTextEdit* prevBox_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list3_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QPushButton* command1_ = nullptr;
};

} // namespace

FormatDialog* NewFormatHeading(QWidget* owner) {
    return new FormatHeading(owner);
}

} // namespace lq
