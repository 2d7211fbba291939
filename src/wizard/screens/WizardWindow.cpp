/*
 * Gives the wizard's step windows their common frame: creation of labels and buttons, size and
 * place below the backdrop heading, keyboard handling and rules for closing. A derived screen
 * builds its controls and layout first and then calls CentreOnScreen, which measures them. On
 * showing, the window installs itself as event filter on itself and its child widgets, so it sees
 * Escape and Enter before they do. The behaviour flags decide what Escape and an outside close do,
 * while CloseScreen marks a close as the program's own and so passes those rules.
 */
#include "wizard/screens/WizardWindow.h"

#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace lq {

// A frameless top-level window that deletes itself once closed, so holders of a pointer must not
// use it after that. A null picture leaves the plain background.
WizardWindow::WizardWindow(const char* name, const QString& caption, int behaviour,
                           const char* picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), behaviour_(behaviour) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    if (picture)
        SetBackgroundPicture(this, ImagesFolder() / picture);
}

void WizardWindow::CloseScreen() {
    // Must be set before close(), because closeEvent reads it to tell the program's close from one
    // asked for outside.
    closingByProgram_ = true;
    close();
}

QFont BackdropHeadingFont() {
    return style::HeadingFont();
}

QPoint BackdropHeadingPlace() {
    return QPoint(style::Px(20), style::Px(15));
}

// The part of the screen left for step windows. The band cut from the top is the heading's offset
// plus its font height plus one spacing: 15, 30 and 8 would move the top down by 53. It uses the
// same font and place as the backdrop, so the two stay in agreement.
QRect StepArea() {
    QRect area = style::ScreenArea();
    const int band = BackdropHeadingPlace().y() + QFontMetrics(BackdropHeadingFont()).height() +
                     style::Spacing();
    area.setTop(area.top() + band);
    area.setBottom(area.bottom() - style::Spacing());
    return area;
}

// Takes unscaled sizes and fixes the window to them, growing the height when the layout needs more
// at that width and cutting both to the step area. A window 700 wide in an area 1000 wide starts
// 150 from its left edge.
void WizardWindow::CentreOnScreen(int width, int minHeight) {
    width = style::Px(width);
    minHeight = style::Px(minHeight);
    int height = minHeight;
    if (layout()) {
        layout()->activate();
        // Qt gives -1 here when no part of the layout has a height that depends on the width, and
        // the minimum then stands. The size hint below is used only if that minimum is itself zero
        // or less.
        height = std::max(height, layout()->totalHeightForWidth(width));
        if (height <= 0)
            height = std::max(minHeight, layout()->totalSizeHint().height());
    }
    const QRect area = StepArea();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
    setFixedSize(width, height);
    move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
}

QLabel* WizardWindow::MakeLabel(const char* name, const QString& text, bool wrap) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

QPushButton* WizardWindow::MakeButton(const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    button->setMinimumHeight(style::ButtonHeight());
    // Room around the caption: the style's own margin lets the text touch the frame.
    button->setMinimumWidth(button->sizeHint().width() + 3 * style::Spacing());
    return button;
}

void WizardWindow::SetPrimary(QPushButton* button) {
    style::MakePrimary(button);
    // Measured again, since the primary style may need more room than the look MakeButton
    // measured.
    button->setMinimumWidth(button->sizeHint().width() + 3 * style::Spacing());
    primary_ = button;
}

void WizardWindow::showEvent(QShowEvent* event) {
    // The controls exist by now: the window sees their keys first.
    InstallKeyPreview(this);
    style::NameControls(this);
    QWidget::showEvent(event);
}

void WizardWindow::InstallKeyPreview(QObject* object) {
    // Every show runs this again; removing the filter first keeps a single one per object.
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            InstallKeyPreview(child);
}

// Returning true ends the key's journey, so the watched control does not act on it as well. Escape
// is tested first and works even in a window that refuses to close, because leaving goes through
// CloseScreen.
bool WizardWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((behaviour_ & kEscapeToTitle) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        LeaveWizardToTitle(this);
        return true;
    }
    if (primary_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A focused button presses itself; a box of several lines takes its new line.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !qobject_cast<QPushButton*>(watched) && !qobject_cast<QPlainTextEdit*>(watched) &&
            watched != primary_ && primary_->isVisible() && primary_->isEnabled()) {
            primary_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An outside close is refused under kRefuseClose, or leads to the title under kCloseToTitle. With
// neither flag, or after CloseScreen, the window simply closes.
void WizardWindow::closeEvent(QCloseEvent* event) {
    if ((behaviour_ & kRefuseClose) && !closingByProgram_) {
        event->ignore();
        return;
    }
    // The close box leaves the wizard as its back button does, instead of
    // leaving no window at all.
    if ((behaviour_ & kCloseToTitle) && !closingByProgram_) {
        closingByProgram_ = true;
        OpenTitle();
        CloseWizBack();
    }
    QWidget::closeEvent(event);
}

void LeaveWizardToTitle(WizardWindow* current) {
    // The title opens before the other windows close, so the application is not left without a
    // window, at which Qt quits by default.
    OpenTitle();
    CloseWizBack();
    current->CloseScreen();
}

QString Text(const std::string& cp1252) {
    return FromCp1252(cp1252);
}

} // namespace lq
