#include "platform/Style.h"

#include "platform/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>

namespace lq::style {

QRect ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

double Scale() {
    return ScreenScale(ScreenArea().size());
}

int Px(double length800, double scale) {
    return static_cast<int>(std::lround(length800 * scale));
}

QFont BodyFont(double scale) {
    QFont font = QApplication::font();
    font.setPointSizeF(kBodyPoints * scale);
    font.setBold(false);
    return font;
}

QFont EmphasisFont(double scale) {
    QFont font = BodyFont(scale);
    font.setPointSizeF(kBodyPoints * 1.1 * scale);
    font.setBold(true);
    return font;
}

QFont HeadingFont(double scale) {
    QFont font = BodyFont(scale);
    font.setPointSizeF(kBodyPoints * 1.6 * scale);
    font.setBold(true);
    return font;
}

int ButtonHeight(double scale) {
    return Px(32, scale);
}

int Spacing(double scale) {
    return Px(8, scale);
}

void MakePrimary(QPushButton* button) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(true);
    button->setDefault(true);
    button->setProperty("primary", true);
}

namespace {

// Paints the group's light ground and its frame as one rounded box around
// caption and controls alike; the style's own frame is left out (flat), so
// the ground and the frame always match.
class FrameGround : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* group = static_cast<QGroupBox*>(watched);
        QPainter painter(group);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x7f, 0x93, 0xa8), 1));
        painter.setBrush(QColor(255, 255, 255, 225));
        painter.drawRoundedRect(QRectF(group->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        return false;
    }
};

} // namespace

void FramedGroup(QGroupBox* group) {
    group->setAutoFillBackground(false);
    group->setFlat(true);
    group->setAlignment(Qt::AlignHCenter); // the caption clear of the rounded corners
    QPalette ink = group->palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    group->setPalette(ink);
    group->installEventFilter(new FrameGround(group));
}

void ApplyApplicationStyle() {
    const double scale = Scale();
    QApplication::setFont(BodyFont(scale));
    // The indicators keep step with the text instead of staying 13 pixels.
    const int box = Px(14, scale);
    qApp->setStyleSheet(QString("QCheckBox::indicator, QRadioButton::indicator "
                                "{ width: %1px; height: %1px; }")
                            .arg(box));
}

namespace {

QString Stripped(QString text) {
    text.remove(QRegularExpression("&(?!&)"));
    return text.simplified();
}

} // namespace

void NameControls(QWidget* window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(Stripped(button->text()));
    for (QLabel* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(Stripped(label->text()));
}

} // namespace lq::style
