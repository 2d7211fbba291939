// The screen tests run in-process against real widgets on the offscreen
// window system.
#include "platform/ScriptedPlatform.h"
#include "platform/Style.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    lq::style::ApplyApplicationStyle(); // the program's own look
    // Never the real dialogs in a test: they would wait for a hand.
    lq::SetDesktop(std::make_unique<lq::ScriptedPlatform>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
