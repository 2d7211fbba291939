// The wizard backdrop: a full-screen picture behind the wizard's steps that
// takes no input and opens the first step once it is up.
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "wizard/screens/WizardWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace lq {
namespace {

// A QPointer turns null by itself when the widget is destroyed, so it never points at a deleted
// backdrop.
QPointer<QWidget> g_backdrop;

class WizBack : public QWidget {
  public:
    WizBack()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint) {
        setObjectName("WizBack");
        setAttribute(Qt::WA_DeleteOnClose);
        // Together with the stay-on-bottom flag, this keeps the picture from taking the focus or
        // covering a step window.
        setAttribute(Qt::WA_ShowWithoutActivating);
        SetBackgroundPicture(this, ImagesFolder() / "webback1.jpg");

        auto* label = new QLabel("Follow the steps below to create your activity:", this);
        label->setObjectName("Label1");
        label->setFont(BackdropHeadingFont());
        label->adjustSize();
        label->move(BackdropHeadingPlace());

        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen, a fixed 800 by 600 area is used.
        setGeometry(screen ? screen->geometry() : QRect(0, 0, 800, 600));

        timer_.setObjectName("Timer1");
        // Fires once, after the event loop takes over, so OpenWizBack has already shown the
        // backdrop when the first step opens. Crosswords begin with their own options; other
        // activities go straight to the word picker.
        timer_.setSingleShot(true);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [] {
            if (State().ActivityKind == kCrossword)
                OpenCrossOption1();
            else
                OpenPickWords();
        });
        timer_.start();
    }

  private:
    QTimer timer_{this};
};

} // namespace

void OpenWizBack() {
    // Closes an earlier backdrop first, so g_backdrop refers to the one in use and no second
    // picture is left behind.
    CloseWizBack();
    auto* backdrop = new WizBack;
    g_backdrop = backdrop;
    backdrop->show();
}

void CloseWizBack() {
    if (g_backdrop)
        g_backdrop->close();
    // Closing only schedules the deletion, so the pointer is cleared at once; a repeated call then
    // finds nothing to close.
    g_backdrop = nullptr;
}

} // namespace lq
