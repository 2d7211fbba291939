#include "platform/BasicColorDialog.h"

#include "format/BasicColors.h"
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

const char* const kNames[kBasicColorRows * kBasicColorColumns] = {
    "Light red", "Light yellow",  "Light green", "Spring green", "Light cyan",   "Sky blue",
    "Pink",      "Light magenta", "Red",         "Yellow",       "Lime",         "Bright green",
    "Cyan",      "Steel blue",    "Grey blue",   "Magenta",      "Brown",        "Orange",
    "Green",     "Teal",          "Navy blue",   "Periwinkle",   "Plum",         "Deep pink",
    "Maroon",    "Dark orange",   "Dark green",  "Sea green",    "Blue",         "Dark blue",
    "Purple",    "Violet",        "Dark maroon", "Dark brown",   "Forest green", "Dark teal",
    "Navy",      "Midnight blue", "Dark purple", "Indigo",       "Black",        "Olive",
    "Khaki",     "Grey",          "Slate",       "Silver",       "Dark purple",  "White",
};

QColor SwatchColor(int index) {
    return QColor::fromRgb(static_cast<QRgb>(kBasicColorsRgb[static_cast<std::size_t>(index)]));
}

// One basic colour: a square of it, framed, with a thick ring when selected
// and a dotted one when it has the keyboard.
class Swatch : public QAbstractButton {
  public:
    Swatch(int index, int side, QWidget* parent) : QAbstractButton(parent), index_(index) {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }
    int Index() const { return index_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect().adjusted(3, 3, -4, -4);
        p.fillRect(r, SwatchColor(index_));
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(r);
        if (isChecked()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 3));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

  private:
    int index_;
};

} // namespace

QString BasicColorDialog::ColorName(int index) {
    if (index < 0 || index >= kBasicColorRows * kBasicColorColumns)
        return {};
    return QString("%1, %2")
        .arg(QString::fromLatin1(kNames[index]))
        .arg(QString::asprintf("#%06X", kBasicColorsRgb[static_cast<std::size_t>(index)]));
}

BasicColorDialog::BasicColorDialog(QWidget* parent, std::int32_t initial) : QDialog(parent) {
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
    for (int i = 0; i < kBasicColorRows * kBasicColorColumns; ++i) {
        auto* swatch = new Swatch(i, side, this);
        swatch->setObjectName(QString("Swatch_%1").arg(i));
        swatch->setAccessibleName(ColorName(i));
        swatch->setToolTip(ColorName(i));
        swatch->installEventFilter(this);
        swatches_->addButton(swatch, i);
        grid->addWidget(swatch, i / kBasicColorColumns, i % kBasicColorColumns);
    }
    caption->setBuddy(swatches_->button(0));
    layout->addLayout(grid);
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

    int start = -1;
    for (int i = 0; i < kBasicColorRows * kBasicColorColumns && start < 0; ++i)
        if (ColorNumberFromRgb(kBasicColorsRgb[static_cast<std::size_t>(i)]) == initial)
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
    for (QAbstractButton* b : swatches_->buttons())
        b->setFocusPolicy(b == swatches_->button(index) ? Qt::StrongFocus : Qt::ClickFocus);
}

void BasicColorDialog::Select(int index) {
    swatches_->button(index)->setChecked(true);
    Rove(index);
    chosen_ = ColorNumberFromRgb(kBasicColorsRgb[static_cast<std::size_t>(index)]);
    chosenLabel_->setText("Chosen: " + ColorName(index));
    ok_->setEnabled(true);
}

void BasicColorDialog::MoveFocus(int from, int dRow, int dColumn) {
    const int row = std::clamp(from / kBasicColorColumns + dRow, 0, kBasicColorRows - 1);
    const int column = std::clamp(from % kBasicColorColumns + dColumn, 0, kBasicColorColumns - 1);
    const int to = row * kBasicColorColumns + column;
    swatches_->button(to)->setFocus(Qt::OtherFocusReason);
    Select(to);
}

bool BasicColorDialog::eventFilter(QObject* watched, QEvent* event) {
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
            if (chosen_ >= 0)
                accept();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        Select(swatch->Index());
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool BasicColorDialog::Pick(QWidget* parent, std::int32_t initial, std::int32_t& chosen) {
    BasicColorDialog dialog(parent, initial);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0)
        return false;
    chosen = dialog.Chosen();
    return true;
}

} // namespace lq
