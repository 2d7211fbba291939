/*
 * Brings a window forward with keyboard focus, and works out from a screen's size how much to
 * enlarge what is drawn.
 */
#include "platform/Windows.h"

#include <QGuiApplication>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace lq {

void BringToFront(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

double ScreenScale(const QSize& area) {
    const double ratio = std::min(area.width() / 800.0, area.height() / 600.0);
    if (ratio <= 1.0)
        return 1.0;
    // 1600x1200 has ratio 2 and gives 1.75; the cap takes hold from ratio 7/3.
    return std::min(2.0, 1.0 + (ratio - 1.0) * 0.75);
}

} // namespace lq
