#include "platform/Style.h"

#include "platform/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusFrame>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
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
    // The screens are laid out for DejaVu Sans, which the package depends on;
    // a desktop whose default font runs taller (Noto Sans) would push their
    // lower rows off a small screen. Letters it lacks still come from Qt's
    // fallback fonts.
    static const bool dejaVu = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"));
    if (dejaVu)
        font.setFamily(QStringLiteral("DejaVu Sans"));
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

QColor FocusColor() {
    return QColor(0x00, 0x4E, 0xC2);
}

int FocusRingOutside(double scale) {
    return std::max(2, Px(2, scale));
}

int FocusRingWidth(double scale) {
    return std::max(3, Px(3, scale));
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

namespace {

bool IsFocusRing(const QStyleOption* option, const QWidget* widget) {
    const QObject* object = widget ? widget : (option ? option->styleObject : nullptr);
    return qobject_cast<const QFocusFrame*>(object) != nullptr;
}

// The platform's look, with the program's rules for focus: push buttons take
// the focus by Tab only, and the focus is shown by one ring of FocusColor()
// around whatever control has it (a scroll bar included, which draws no focus
// of its own).
class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (qobject_cast<QPushButton*>(widget))
            widget->setFocusPolicy(Qt::TabFocus);
    }
    using QProxyStyle::polish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if ((metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) &&
            IsFocusRing(option, widget))
            return FocusRingOutside();
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint == SH_FocusFrame_Mask && option && IsFocusRing(option, widget)) {
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(answer)) {
                const int width = FocusRingWidth();
                mask->region = QRegion(option->rect) -
                               QRegion(option->rect.adjusted(width, width, -width, -width));
                return 1;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_FocusFrame) {
            const int width = FocusRingWidth();
            const QRect r = option->rect;
            painter->fillRect(r, FocusColor());
            // A light inner line keeps the ring clear of a dark control.
            painter->setPen(QPen(Qt::white, 1));
            painter->drawRect(r.adjusted(width - 1, width - 1, -width, -width));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The one ring that follows the focus from control to control.
void RingAround(QWidget* focused) {
    static QPointer<QFocusFrame> ring;
    if (!focused || focused->isWindow() || !focused->parentWidget()) {
        if (ring)
            ring->setWidget(nullptr);
        return;
    }
    if (!ring)
        ring = new QFocusFrame(focused);
    ring->setWidget(focused);
}

// Outside a dialog (which does it itself), a push button that has the focus
// is drawn as the default, so the window's primary button is not drawn so
// meanwhile; it is again once the focus leaves the buttons.
void DefaultFollowsFocus(QWidget* focused) {
    if (!focused || qobject_cast<QDialog*>(focused->window()))
        return;
    const auto* button = qobject_cast<QPushButton*>(focused);
    const bool buttonTakesEnter = button && button->autoDefault();
    for (QPushButton* primary : focused->window()->findChildren<QPushButton*>())
        if (primary->property("primary").toBool())
            primary->setDefault(primary == button || !buttonTakesEnter);
}

} // namespace

void ApplyApplicationStyle() {
    const double scale = Scale();
    static bool styled = false;
    if (!styled) {
        styled = true;
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(
            QApplication::style() ? QApplication::style()->name() : QString("Fusion"))));
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            RingAround(now);
            DefaultFollowsFocus(now);
        });
    }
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
