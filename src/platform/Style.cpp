#include "platform/Style.h"

#include "platform/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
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

void FramedGroup(QGroupBox* group) {
    group->setAutoFillBackground(false);
    group->setStyleSheet(
        "QGroupBox { background-color: rgba(255, 255, 255, 225); color: black;"
        " border: 1px solid #7f93a8; border-radius: 4px; }"
        "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top center;"
        " padding: 4px; }");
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
