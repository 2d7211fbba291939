/*
 * Lets the user pick one of the offered colours from a grid of swatches. A swatch's index in the
 * colour list is also its button id and gives its grid place, so clicks, arrow keys and the
 * starting colour all meet in Select, which records the colour and enables OK. Key presses and
 * double clicks on swatches pass through the dialog's event filter before the swatch sees them.
 * The result stays -1 until something is selected, and Pick hands it to the caller only after an
 * accepted dialog.
 */
#include "platform/BasicColorDialog.h"

#include "platform/Style.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lq {
namespace {

// Swatches in each row of the grid.
constexpr int kColumns = 8;

// #RRGGBB as a number to the colour number the pages read: red in the low
// byte (0x00BBGGRR).
std::int32_t ColorNumber(std::uint32_t rgb) {
    // Swaps the outer bytes and leaves green in place: 0xFF8080 becomes 0x8080FF. Bits above the
    // low 24 are dropped, so the result is never negative and cannot be mistaken for the -1 of
    // "none selected".
    return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// One basic colour: a square of it, framed, with a thick ring when selected
// and a dotted one when it has the keyboard.
class Swatch : public QAbstractButton {
  public:
    Swatch(int index, QColor color, int side, QWidget* parent)
        : QAbstractButton(parent), index_(index), color_(color) {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }
    int Index() const { return index_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // With a side of 30 the framed square covers pixels 3 to 26, which leaves a margin of 3
        // all round for the rings.
        const QRect r = rect().adjusted(3, 3, -4, -4);
        p.fillRect(r, color_);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(r);
        if (isChecked()) {
            // Centred on pixels 1 and 28 and 3 wide, the ring fills that margin without covering
            // the colour.
            p.setPen(QPen(palette().color(QPalette::Highlight), 3));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        // Drawn last, on the outermost pixels, so the dots still show on a selected swatch.
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

  private:
    int index_;
    QColor color_;
};

} // namespace

// An index outside the list gives an empty string. The number is padded to six digits, so 0x80
// reads #000080.
QString BasicColorDialog::ColorName(int index) const {
    if (index < 0 || index >= colors_.size())
        return {};
    return QString("%1, %2")
        .arg(colors_[index].Name)
        .arg(QString::asprintf("#%06X", colors_[index].Rgb));
}

// `colors` must hold at least one entry, because swatch 0 takes the focus when `initial` matches
// none.
BasicColorDialog::BasicColorDialog(QWidget* parent, const QList<PickerColor>& colors,
                                   std::int32_t initial)
    : QDialog(parent), colors_(colors) {
    setObjectName("CDColor");
    setWindowTitle("Select a color...");
    setAccessibleName("Select a color...");
    const double scale = style::Scale();
    setFont(style::BodyFont(scale)); // the one text size of every screen
    const int unit = style::Spacing(scale);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2 * unit, 2 * unit, 2 * unit, 2 * unit);
    layout->setSpacing(unit);
    auto* caption = new QLabel("&Basic colors:", this);
    caption->setObjectName("BasicColorsLabel");
    layout->addWidget(caption);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    swatches_ = new QButtonGroup(this);
    swatches_->setExclusive(true);
    const int side = style::Px(30, scale);
    for (int i = 0; i < colors_.size(); ++i) {
        auto* swatch =
            new Swatch(i, QColor::fromRgb(static_cast<QRgb>(colors_[i].Rgb)), side, this);
        swatch->setObjectName(QString("Swatch_%1").arg(i));
        swatch->setAccessibleName(ColorName(i));
        swatch->setToolTip(ColorName(i));
        // Buttons act on arrow keys themselves; the filter gets them first, so MoveFocus decides
        // where they lead.
        swatch->installEventFilter(this);
        swatches_->addButton(swatch, i);
        // Row by row: index 10 lands in row 1, column 2.
        grid->addWidget(swatch, i / kColumns, i % kColumns);
    }
    caption->setBuddy(swatches_->button(0));
    layout->addLayout(grid);
    // idClicked comes from clicks, not from setChecked, so the setChecked in Select does not call
    // Select again.
    connect(swatches_, &QButtonGroup::idClicked, this, &BasicColorDialog::Select);

    chosenLabel_ = new QLabel(this);
    chosenLabel_->setObjectName("ChosenColor");
    chosenLabel_->setAccessibleName("Chosen color");
    layout->addWidget(chosenLabel_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(unit);
    buttons->addStretch();
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OK");
    ok_->setAccessibleName("OK");
    style::MakePrimary(ok_);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    cancel->setAccessibleName("Cancel");
    cancel->setAutoDefault(false);
    for (QPushButton* b : {ok_, cancel})
        b->setMinimumSize(std::max(b->sizeHint().width() + 3 * unit, style::Px(90, scale)),
                          style::ButtonHeight(scale));
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first colour equal to `initial` wins. With no match start stays -1: OK is disabled and
    // nothing is selected, yet swatch 0 gets the focus so that the arrow keys work at once.
    int start = -1;
    for (int i = 0; i < colors_.size() && start < 0; ++i)
        if (ColorNumber(colors_[i].Rgb) == initial)
            start = i;
    if (start >= 0)
        Select(start);
    else
        chosenLabel_->setText("No color chosen yet.");
    ok_->setEnabled(start >= 0);
    Rove(std::max(start, 0));
    swatches_->button(std::max(start, 0))->setFocus();
}

// Only one swatch is in the Tab order (the selected one, else the first), so
// Tab goes from the grid to the buttons at once; arrows move inside it.
void BasicColorDialog::Rove(int index) {
    // ClickFocus takes a swatch out of the Tab order but still lets the mouse focus it.
    for (QAbstractButton* b : swatches_->buttons())
        b->setFocusPolicy(b == swatches_->button(index) ? Qt::StrongFocus : Qt::ClickFocus);
}

// Needs a valid index. The group is exclusive, so checking this swatch unchecks the previous one.
// Keyboard focus is left to the caller.
void BasicColorDialog::Select(int index) {
    swatches_->button(index)->setChecked(true);
    Rove(index);
    chosen_ = ColorNumber(colors_[index].Rgb);
    chosenLabel_->setText("Chosen: " + ColorName(index));
    ok_->setEnabled(true);
}

// Stops at the edges instead of wrapping: Right from index 7 stays at 7. In a short last row the
// target is cut to the last swatch: with 10 colours there are 2 rows, and Down from 5 aims at 13
// and lands on 9.
void BasicColorDialog::MoveFocus(int from, int dRow, int dColumn) {
    const int rows = (static_cast<int>(colors_.size()) + kColumns - 1) / kColumns;
    const int row = std::clamp(from / kColumns + dRow, 0, rows - 1);
    const int column = std::clamp(from % kColumns + dColumn, 0, kColumns - 1);
    const int to = std::min(row * kColumns + column, static_cast<int>(colors_.size()) - 1);
    swatches_->button(to)->setFocus(Qt::OtherFocusReason);
    Select(to);
}

bool BasicColorDialog::eventFilter(QObject* watched, QEvent* event) {
    // Swatch has no Q_OBJECT, so qobject_cast could not be used here.
    auto* swatch = dynamic_cast<Swatch*>(watched);
    if (!swatch)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Left:
            MoveFocus(swatch->Index(), 0, -1);
            return true;
        case Qt::Key_Right:
            MoveFocus(swatch->Index(), 0, 1);
            return true;
        case Qt::Key_Up:
            MoveFocus(swatch->Index(), -1, 0);
            return true;
        case Qt::Key_Down:
            MoveFocus(swatch->Index(), 1, 0);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Follows the same condition as the OK button. The key is consumed even when nothing
            // is selected, so it does not travel on to the dialog's default button.
            if (chosen_ >= 0)
                accept();
            return true;
        // Other keys, Escape and Space among them, keep their usual Qt handling.
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Selects first so that the accepted result is the swatch under the double click.
        Select(swatch->Index());
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the dialog closes. `chosen` is written only on success, so after a cancel the
// caller keeps its old value.
bool BasicColorDialog::Pick(QWidget* parent, const QList<PickerColor>& colors, std::int32_t initial,
                            std::int32_t& chosen) {
    BasicColorDialog dialog(parent, colors, initial);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0)
        return false;
    chosen = dialog.Chosen();
    return true;
}

} // namespace lq
