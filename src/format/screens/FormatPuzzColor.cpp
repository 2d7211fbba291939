// The puzzle area dialog: letter colour, border and puzzle area background of
// a word search or crossword, or the colour and font of the other pages.
#include "format/BasicColors.h"
#include "format/ColorToHtml.h"
#include "format/FormatTags.h"
#include "format/TempPictures.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "platform/AppContext.h"
#include "platform/Collation.h"
#include "platform/FontNames.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Style.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lq {
namespace {

// In the letter and border fields 1 and -1 are markers and not colours, so the callers sort those
// out before they convert a number here.
QColor ColorOf(std::int32_t number) {
    return QColor::fromRgb(static_cast<QRgb>(RgbFromColorNumber(number)));
}

// The letter "A" on the puzzle area, over the page's background.
class PuzzlePreview : public QWidget {
  public:
    explicit PuzzlePreview(QWidget* parent) : QWidget(parent) {}

    // The dialog sets these fields directly and has to call update() afterwards, as a changed
    // field does not repaint by itself. A picture takes precedence over the colour beside it, so
    // going back to a colour means emptying the pixmap too.
    QColor pageColor = Qt::white;
    QPixmap pagePicture;
    bool fill = false;
    QColor fillColor = Qt::white;
    QPixmap areaPicture;
    bool border = false;
    QColor borderColor = Qt::black;
    QColor letterColor = Qt::black;
    QString letterFont = "Times New Roman";

  protected:
    // Paints from back to front: page, puzzle area, border, letter. Another order would let the
    // area cover its own border or letter.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!pagePicture.isNull())
            p.drawTiledPixmap(rect(), pagePicture);
        else
            p.fillRect(rect(), pageColor);
        // The area is a centred square, three fifths of the shorter side. At 170 by 170 that is
        // 170 * 3 / 5 = 102, placed at (34, 34). Multiplying first keeps the integer division from
        // losing the fraction.
        const int side = std::min(width(), height()) * 3 / 5;
        const QRect area((width() - side) / 2, (height() - side) / 2, side, side);
        // With neither a picture nor a fill, nothing is painted and the page's background shows
        // through.
        if (!areaPicture.isNull())
            p.drawTiledPixmap(area, areaPicture);
        else if (fill)
            p.fillRect(area, fillColor);
        if (border) {
            p.setPen(QPen(borderColor, 3));
            // The pen is 3 wide and centred on its line, and drawRect puts the right and bottom
            // lines one past the rectangle's size. For a side of 102 the lines run at offsets 1
            // and 100, so the strokes cover 0 to 2 and 99 to 101 and stay inside the area.
            p.drawRect(area.adjusted(1, 1, -2, -2));
        }
        QFont f(letterFont);
        f.setPointSize(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(letterColor);
        p.drawText(area, Qt::AlignCenter, "A");
    }
};

// The values are also the positions of the buttons in backOptions_, so the two orders have to
// match.
enum { kNoBackground = 0, kColor = 1, kPicture = 2 };

// Serves three layouts: a word search has border options and a background, a crossword has a
// border button and a background, and other pages have a font list instead. The handlers write
// colour numbers, the font name and the picture to State() at once, while the HTML colour texts
// and the font attribute wait in members until Ok builds the tags from them.
class FormatPuzzColor : public FormatDialog {
  public:
    // Makes the widgets for all kinds, hides those the current kind does not use, and then sets
    // the options and the preview from the state.
    explicit FormatPuzzColor(QWidget* owner)
        : FormatDialog(owner, "FormatPuzzColor", "Format Puzzle Area", false) {
        const ActivityState& s = State();
        // Kept for Ok, which has to build its tags for the same kind the layout was made for.
        kind_ = s.ActivityKind;
        const bool crossword = kind_ == kCrossword;
        const bool puzzle = kind_ == kWordSearch || crossword;

        auto* layout = new QVBoxLayout(this);
        LayOut(layout);
        layout->addWidget(
            DialogLabel("Choose the colors and border for your puzzle...", this, "Label1"));

        auto* middle = new QHBoxLayout;
        middle->setSpacing(2 * style::Spacing(Scale()));
        auto* left = new QVBoxLayout;
        left->setSpacing(style::Spacing(Scale()));
        left->addWidget(DialogLabel("Letters:", this, "Label2"));
        command1_ = AddButton("Command1", "Font Color...");
        command1_->setAccessibleName("Letters font color...");
        left->addWidget(command1_);

        borderLabel_ = DialogLabel("Border:", this, "Label3");
        left->addWidget(borderLabel_);
        // The border options form a group of their own.
        borderBox_ = new QWidget(this);
        borderBox_->setObjectName("BorderOptions");
        auto* borderLayout = new QVBoxLayout(borderBox_);
        borderLayout->setContentsMargins(0, 0, 0, 0);
        option5_ = Named(new QRadioButton("No Border", borderBox_), "Option5", "No Border");
        option4_ =
            Named(new QRadioButton("Border Color...", borderBox_), "Option4", "Border Color...");
        borderLayout->addWidget(option5_);
        borderLayout->addWidget(option4_);
        left->addWidget(borderBox_);
        command4_ = AddButton("Command4", "Border Color...");
        left->addWidget(command4_);

        frame_ = new QGroupBox("Puzzle Area Background", this);
        frame_->setObjectName("Frame1");
        style::FramedGroup(frame_);
        auto* frameLayout = new QVBoxLayout(frame_);
        // Listed in the order of the enum above. Having frame_ as their parent makes them exclude
        // one another without affecting the border options.
        backOptions_ = {
            Named(new QRadioButton("No Background", frame_), "Option1", "No Background"),
            Named(new QRadioButton("Color...", frame_), "Option2", "Puzzle area color..."),
            Named(new QRadioButton("Picture...", frame_), "Option3", "Puzzle area picture..."),
        };
        for (QRadioButton* o : backOptions_)
            frameLayout->addWidget(o);
        left->addWidget(frame_);

        fontLabel_ = DialogLabel("Font:", this, "Label4");
        list3_ = Named(new QListWidget(this), "List3", "Font:");
        list3_->setMinimumSize(style::Px(220, Scale()), style::Px(150, Scale()));
        fontLabel_->setBuddy(list3_);
        list3_->addItems(FontFamilyChoices(Desktop().ScreenFonts()));
        left->addWidget(fontLabel_);
        left->addWidget(list3_, 1);
        left->addStretch();
        middle->addLayout(left, 1);

        auto* previewFrame = new QGroupBox("Preview:", this);
        previewFrame->setObjectName("Frame2");
        style::FramedGroup(previewFrame);
        auto* previewLayout = new QVBoxLayout(previewFrame);
        preview_ = Named(new PuzzlePreview(previewFrame), "Preview", "Preview");
        preview_->setMinimumSize(style::Px(170, Scale()), style::Px(170, Scale()));
        previewLayout->addWidget(preview_);
        middle->addWidget(previewFrame, 0, Qt::AlignTop);
        layout->addLayout(middle, 1);

        auto* ok = AddButton("Command2", "OK", true);
        layout->addLayout(ButtonRow({ok}));

        connect(command1_, &QPushButton::clicked, this, [this] { LettersColor(); });
        OnClick(option5_, this, [this] { NoBorder(); });
        OnClick(option4_, this, [this] { BorderColor(); });
        // Same handler as the "Border Color..." option: a word search shows the option, a
        // crossword shows this button.
        connect(command4_, &QPushButton::clicked, this, [this] { BorderColor(); });
        OnClick(backOptions_[kNoBackground], this, [this] { NoBackground(); });
        OnClick(backOptions_[kColor], this, [this] { BackColor(); });
        OnClick(backOptions_[kPicture], this, [this] { Picture(); });
        // A choice, not the current row: the focus coming into the list makes
        // its first row current without choosing it.
        connect(list3_, &QListWidget::itemSelectionChanged, this, [this] { FontChosen(); });
        connect(ok, &QPushButton::clicked, this, [this] { Ok(); });

        // Opening.
        borderText_ = s.BorderColorText;
        lettersText_ = s.LettersColorText;
        backText_ = s.PuzzleBackColorText;
        // The state holds the font's name but no attribute text for it, so the attribute is worked
        // out again on each opening.
        faceAttr_ = FaceAttrFor(s.LettersFontName);
        if (crossword) {
            // The whole group, so no empty row is left where it stood.
            borderBox_->hide();
            // A crossword always has a border: the colour chosen earlier, else black.
            if (borderText_.empty())
                borderText_ = "#000000";
        } else {
            // A word search picks its border colour through the radio option, so the separate
            // button would be a second way to do the same.
            command4_->hide();
        }
        // Pages without a puzzle area keep the letter colour and gain the font list. The attribute
        // starts as Times New Roman and is replaced when the stored font is found in the list
        // below, because selecting it runs FontChosen.
        if (!puzzle) {
            borderLabel_->hide();
            borderBox_->hide();
            command4_->hide();
            frame_->hide();
            faceAttr_ = FaceAttrFor("Times New Roman");
        } else {
            fontLabel_->hide();
            list3_->hide();
        }

        // 1 means that no letter colour has been chosen, and the preview then keeps its black.
        if (s.LettersColor != 1)
            preview_->letterColor = ColorOf(s.LettersColor);
        preview_->letterFont = FromCp1252(s.LettersFontName);
        // BorderColor has three cases. -1 is a border switched off, 1 is nothing chosen yet, and
        // other values are the colour itself. The index passed is the position in the braces, so 0
        // marks "No Border" and 1 marks "Border Color...".
        if (s.BorderColor == -1) {
            ShowChecked({option5_, option4_}, 0);
        } else if (s.BorderColor != 1) {
            preview_->border = true;
            preview_->borderColor = ColorOf(s.BorderColor);
            ShowChecked({option5_, option4_}, 1);
        } else if (crossword) {
            // With nothing chosen yet a crossword shows the preview's default black border, while
            // a word search shows no border and neither option marked.
            preview_->border = true;
        }
        // The picture is tested first because choosing one leaves an earlier background colour
        // text in place; both can be set, and the picture is then the one in use.
        if (s.PuzzlePictureChosen == -1) {
            preview_->areaPicture =
                ReadPixmapFile(PathToQString(TempFolder() / s.PuzzlePictureName));
            back_ = kPicture;
        } else if (!s.PuzzleBackColorText.empty()) {
            preview_->fill = true;
            preview_->fillColor = ColorOf(s.PuzzleBackColor);
            back_ = kColor;
        }
        // back_ is still -1 here if the state holds neither a picture nor a colour.
        ShowChecked(backOptions_, back_);
        // The page's own background serves as a backdrop and is not changed by this dialog. Its
        // picture is stored as a full path, unlike the puzzle area's, which is a name within
        // TempFolder().
        if (s.BackgroundIsColor == -1)
            preview_->pageColor = ColorOf(s.BackgroundColor);
        else if (!s.BackgroundPicturePath.empty())
            preview_->pagePicture = ReadPixmapFile(PathToQString(s.BackgroundPicturePath));
        // Also runs for puzzles, where the list is hidden: FontChosen then stores the same font
        // again and refreshes the attribute.
        const auto font = list3_->findItems(FromCp1252(s.LettersFontName), Qt::MatchExactly);
        if (!font.isEmpty()) {
            list3_->setCurrentItem(font.first());
            list3_->scrollToItem(font.first(), QAbstractItemView::PositionAtCenter);
        }
        command1_->setFocus();
    }

  private:
    // The picker starts at the present colour, or at 0 when the marker 1 says there is none. The
    // number goes to the state now, the HTML text in Ok.
    void LettersColor() {
        ActivityState& s = State();
        std::int32_t n = 0;
        if (!Desktop().PickColor(BasicPickerColors(), s.LettersColor == 1 ? 0 : s.LettersColor, n))
            return;
        lettersText_ = ColorToHtml(n);
        preview_->letterColor = ColorOf(n);
        preview_->update();
        s.LettersColor = n;
    }

    // Stores -1 and not 1, so that the next opening marks "No Border" instead of leaving both
    // options clear. The empty text is what tells Ok there is no border colour.
    void NoBorder() {
        preview_->border = false;
        preview_->update();
        borderText_.clear();
        State().BorderColor = -1;
    }

    void BorderColor() {
        ActivityState& s = State();
        // The click has already moved the mark to "Border Color...", so the earlier one is worked
        // out from the state for a cancelled picker: -1 gives 0, the marker 1 gives -1 for no
        // mark, and a real colour gives 1.
        const int before = s.BorderColor == -1 ? 0 : s.BorderColor == 1 ? -1 : 1;
        std::int32_t n = 0;
        // Neither marker is a colour to start the picker from, so both become 0.
        const std::int32_t initial = s.BorderColor == 1 || s.BorderColor == -1 ? 0 : s.BorderColor;
        if (!Desktop().PickColor(BasicPickerColors(), initial, n)) {
            ShowChecked({option5_, option4_}, before);
            return;
        }
        borderText_ = ColorToHtml(n);
        preview_->border = true;
        preview_->borderColor = ColorOf(n);
        preview_->update();
        s.BorderColor = n;
    }

    // The name is cleared last because the removal still needs it. PuzzlePictureChosen is left to
    // the callers, which set it themselves.
    void DropPicture() {
        ActivityState& s = State();
        RemoveTempPicture(s, TempFolder(), s.PuzzlePictureName, PictureOwner::PuzzleArea);
        s.PuzzlePictureName.clear();
    }

    // Takes away both kinds of background. The number in PuzzleBackColor stays, so the colour
    // picker opens at the last colour the next time.
    void NoBackground() {
        ActivityState& s = State();
        preview_->fill = false;
        preview_->areaPicture = QPixmap();
        preview_->update();
        backText_.clear();
        s.PuzzlePictureChosen = 0;
        DropPicture();
        back_ = kNoBackground;
    }

    void BackColor() {
        ActivityState& s = State();
        std::int32_t n = 0;
        const std::int32_t initial = s.PuzzleBackColor == 1 ? 0 : s.PuzzleBackColor;
        // The click has already marked "Color...", and back_ still holds the option in force, so
        // the mark goes back there.
        if (!Desktop().PickColor(BasicPickerColors(), initial, n)) {
            ShowChecked(backOptions_, back_);
            return;
        }
        backText_ = ColorToHtml(n);
        preview_->fill = true;
        preview_->fillColor = ColorOf(n);
        // Without this the old picture would go on covering the new colour, since the preview
        // draws a picture in preference to a fill.
        preview_->areaPicture = QPixmap();
        preview_->update();
        s.PuzzleBackColor = n;
        s.PuzzlePictureChosen = 0;
        DropPicture();
        back_ = kColor;
    }

    // A refused picture leaves everything as it was, with the mark put back. Cancelling is
    // different: it ends in no background, even if a colour or picture was in use before.
    void Picture() {
        ActivityState& s = State();
        const PictureChoice choice = ChoosePicture();
        if (choice.outcome == PictureChoice::Refused) {
            ShowChecked(backOptions_, back_);
            return;
        }
        if (choice.outcome == PictureChoice::Cancelled) {
            // The mark moves by hand because NoBackground changes the state and the preview but
            // not the buttons.
            ShowChecked(backOptions_, kNoBackground);
            NoBackground();
            Desktop().Message(kNoPicturePicked);
            return;
        }
        // The old picture has to go before its name is overwritten. If the same name is chosen
        // again it must stay, because that file is read into the preview just below.
        if (s.PuzzlePictureName != choice.fileName)
            DropPicture();
        s.PuzzlePictureName = choice.fileName;
        s.PuzzlePictureChosen = -1;
        preview_->areaPicture = ReadPixmapFile(PathToQString(TempFolder() / choice.fileName));
        preview_->update();
        back_ = kPicture;
    }

    // The preview takes the name as listed, while the attribute is built from the stored name so
    // that the two stored values agree.
    void FontChosen() {
        const QList<QListWidgetItem*> chosen = list3_->selectedItems();
        if (chosen.isEmpty())
            return;
        QListWidgetItem* item = chosen.first();
        preview_->letterFont = item->text();
        preview_->update();
        State().LettersFontName = ToCp1252Lossy(item->text());
        faceAttr_ = FaceAttrFor(State().LettersFontName);
    }

    void Ok() {
        ActivityState& s = State();
        std::string picture;
        ToCp1252(PathToQString(s.PuzzlePictureName), picture);
        // Other pages have no puzzle table, so their PuzzleTableTag is left alone.
        if (kind_ == kWordSearch || kind_ == kCrossword)
            s.PuzzleTableTag = PuzzleTableTagFor(kind_, borderText_, backText_, picture);
        // The present attribute goes in as well as the new colour and font, and the result
        // replaces it. It must therefore be passed before anything else changes it.
        s.PageFontAttr = PageFontAttrFor(kind_, s.PageFontAttr, lettersText_, faceAttr_);
        // The three texts are stored so that the next opening can start from them; an empty one
        // means that no such colour is set.
        s.BorderColorText = borderText_;
        s.LettersColorText = lettersText_;
        s.PuzzleBackColorText = backText_;
        Finish();
    }

    std::int16_t kind_ = 0;
    int back_ = -1; // the background option shown
    // Working copies of the HTML pieces, filled on opening, changed by the handlers and written
    // out by Ok.
    std::string borderText_, lettersText_, backText_, faceAttr_;
    QPushButton* command1_ = nullptr;
    QPushButton* command4_ = nullptr;
    QLabel* borderLabel_ = nullptr;
    QWidget* borderBox_ = nullptr;
    QRadioButton* option5_ = nullptr;
    QRadioButton* option4_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QList<QRadioButton*> backOptions_;
    QLabel* fontLabel_ = nullptr;
    QListWidget* list3_ = nullptr;
    PuzzlePreview* preview_ = nullptr;
};

} // namespace

FormatDialog* NewFormatPuzzColor(QWidget* owner) {
    return new FormatPuzzColor(owner);
}

} // namespace lq
