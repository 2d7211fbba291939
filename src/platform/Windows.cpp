#include "platform/Windows.h"

#include <QGuiApplication>
#include <QWidget>

namespace lq {

void BringToFront(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

} // namespace lq
