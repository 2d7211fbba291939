#include "wizard/screens/WizardWindow.h"

#include "platform/Picture.h"
#include "platform/Platform.h"
#include "shell/screens/AppContext.h"
#include "shell/screens/Screens.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

namespace lq {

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
    closingByProgram_ = true;
    close();
}

void WizardWindow::CentreOnScreen(int width, int minHeight) {
    int height = minHeight;
    if (layout()) {
        layout()->activate();
        height = std::max(height, layout()->totalHeightForWidth(width));
        if (height <= 0)
            height = std::max(minHeight, layout()->totalSizeHint().height());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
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
    button->setAutoDefault(false);
    button->setMinimumHeight(30);
    // Room around the caption: the style's own margin lets the text touch the frame.
    button->setMinimumWidth(button->sizeHint().width() + 24);
    return button;
}

void WizardWindow::showEvent(QShowEvent* event) {
    // The controls exist by now: the window sees their keys first.
    InstallKeyPreview(this);
    QWidget::showEvent(event);
}

void WizardWindow::InstallKeyPreview(QObject* object) {
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            InstallKeyPreview(child);
}

bool WizardWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((behaviour_ & kEscapeToTitle) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        LeaveWizardToTitle(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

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
    OpenTitle();
    CloseWizBack();
    current->CloseScreen();
}

QString Text(const std::string& cp1252) {
    return FromCp1252(cp1252);
}

} // namespace lq
