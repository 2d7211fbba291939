#include "app/NoWindowGuard.h"

#include "platform/Screens.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace lq {
namespace {

// A backdrop takes no input: with nothing else up, the user has no way on.
bool TakesInput(const QWidget* w) {
    return w->isVisible() && w->isEnabled() &&
           !w->windowFlags().testFlag(Qt::WindowTransparentForInput);
}

} // namespace

NoWindowGuard::NoWindowGuard(int delayMs) {
    check_.setSingleShot(true);
    check_.setInterval(delayMs);
    connect(&check_, &QTimer::timeout, this, [] {
        if (QApplication::activeModalWidget())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (TakesInput(w))
                return;
        EndProgram();
    });
}

bool NoWindowGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        check_.start();
    return false;
}

} // namespace lq
