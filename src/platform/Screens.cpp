/*
 * Finds open screens by object name and ends the program. The ended flag is set before the windows
 * close, so a second EndProgram call made while they close returns at once.
 */
#include "platform/Screens.h"

#include <QApplication>
#include <QWidget>

namespace lq {

extern bool g_programEnded; // AppContext.cpp, cleared by ResetRun

QWidget* FindScreen(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(objectName))
            return w;
    return nullptr;
}

void EndProgram() {
    if (g_programEnded)
        return;
    g_programEnded = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::quit();
}

bool ProgramEnded() { return g_programEnded; }

} // namespace lq
