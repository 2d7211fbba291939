/*
 * Steps through a run of accented characters with a scroll bar and adds the one in the box to
 * either of two line edits owned by the window. A move of the bar changes the label's text, and
 * Append reads that label rather than the bar, so what is added is what is on show. The bar is
 * subclassed so that it can be worked from the keyboard. The callback given to the constructor
 * runs after the target box has changed.
 */
#include "lists/screens/CharPicker.h"

#include "platform/Platform.h"
#include "platform/Style.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace lq {
namespace {

// The bar answers the arrow, Home and End keys, so the picker works by
// keyboard alone (a plain scroll bar leaves them to its scrolled view).
class KeyScrollBar : public QScrollBar {
  public:
    using QScrollBar::QScrollBar;

  protected:
    // Left and Down both step back, Right and Up both step forward. PageUp and PageDown move ten
    // codes whatever the page step is, and setValue clamps to the range: from 195, PageUp asks for
    // 185 and lands on 191.
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepSub);
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            setValue(value() - 10);
            return;
        case Qt::Key_PageDown:
            setValue(value() + 10);
            return;
        case Qt::Key_Home:
            triggerAction(SliderToMinimum);
            return;
        case Qt::Key_End:
            triggerAction(SliderToMaximum);
            return;
        default:
            QScrollBar::keyPressEvent(event);
        }
    }
};

} // namespace

// The code becomes a single byte before decoding: 233 is byte 0xE9, which gives "é". The cast
// keeps the bit pattern even where char is signed.
QString CharPicker::CharacterOf(int code) {
    return FromCp1252(std::string(1, static_cast<char>(code)));
}

CharPicker::CharPicker(QWidget* parent, QLineEdit* wordBox, QLineEdit* meaningBox,
                       std::function<void()> added)
    : QGroupBox("Foreign Language Characters", parent), wordBox_(wordBox), meaningBox_(meaningBox),
      added_(std::move(added)) {
    setObjectName("Frame1");
    scroll_ = new KeyScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName("LScroll");
    scroll_->setAccessibleName("Foreign character");
    scroll_->setRange(191, 255);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(1);
    scroll_->setValue(191);
    scroll_->setFocusPolicy(Qt::StrongFocus); // arrow keys move through the characters

    shown_ = new QLabel("A", this);
    shown_->setObjectName("CharLabel");
    shown_->setAccessibleName("Character to add");
    shown_->setAlignment(Qt::AlignCenter);
    shown_->setFrameShape(QFrame::Box);
    shown_->setAutoFillBackground(true);
    shown_->setStyleSheet("background: white; color: black;");
    QFont big = shown_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.4);
    shown_->setFont(big);
    // Room for the widest character, so the picker and its window keep their
    // size whichever character is shown.
    const QFontMetrics metrics = shown_->fontMetrics();
    // Starts from the text already in the box, since "A" is not among the codes measured by the
    // loop.
    int widest = metrics.horizontalAdvance(shown_->text());
    for (int code = 191; code <= 255; ++code)
        widest = std::max(widest, metrics.horizontalAdvance(CharacterOf(code)));
    const int frame = 2 * shown_->frameWidth() + metrics.averageCharWidth();
    // With a font height of 40 the box is at least 80 wide and 60 high, and wider if the widest
    // character plus its border needs it.
    shown_->setMinimumSize(std::max(metrics.height() * 2, widest + frame),
                           metrics.height() * 3 / 2);

    auto* toWord = new QPushButton("Add to word", this);
    toWord->setObjectName("FLButton_0");
    toWord->setAccessibleName("Add to word");
    // In a dialog an auto-default button can be pressed by Enter, so this is off to leave Enter to
    // the window's own handling.
    toWord->setAutoDefault(false);
    auto* toMeaning = new QPushButton("Add to definition", this);
    toMeaning->setObjectName("FLButton_1");
    toMeaning->setAccessibleName("Add to definition");
    toMeaning->setAutoDefault(false);
    for (QPushButton* b : {toWord, toMeaning})
        b->setMinimumHeight(style::ButtonHeight());

    auto* layout = new QGridLayout(this);
    layout->addWidget(scroll_, 0, 0, 1, 2);
    layout->addWidget(shown_, 1, 0, 2, 1);
    layout->addWidget(toWord, 1, 1);
    layout->addWidget(toMeaning, 2, 1);
    layout->setColumnStretch(1, 1);

    connect(scroll_, &QScrollBar::valueChanged, this,
            [this](int code) { shown_->setText(CharacterOf(code)); });
    connect(toWord, &QPushButton::clicked, this, [this] { Append(wordBox_); });
    connect(toMeaning, &QPushButton::clicked, this, [this] { Append(meaningBox_); });
}

void CharPicker::Append(QLineEdit* box) {
    // At the end of the text, whatever the caret: nothing typed is changed.
    box->setText(box->text() + shown_->text());
    box->setCursorPosition(static_cast<int>(box->text().size()));
    // The callback is optional, and calling an empty std::function would throw.
    if (added_)
        added_();
}

} // namespace lq
