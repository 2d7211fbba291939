#pragma once
// A fresh program for each screen test: its own application folder (a copy
// of the delivered files in a temp folder), an empty run, a scripted desktop
// that fails the test on an unanswered question, and no window left over.
#include "app/ListLocking.h"
#include "platform/AppContext.h"
#include "platform/FileLocks.h"
#include "platform/Screens.h"
#include "platform/ScriptedPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace lq::test {

// Closes and deletes every top-level window, so nothing of one test reaches
// the next (pending one-shot timers die with their windows).
inline void CloseAllWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->close();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // A window may open another as it closes (the choose-list close box opens
    // the title screen): that one goes unclosed, so it starts nothing more.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done` holds or `ms` pass; returns `done()`.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Lets pending one-shot timers and posted events run for `ms`.
inline void Settle(int ms = 50) {
    QTest::qWait(ms);
}

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        app_ = std::filesystem::path(dir_.path().toStdString()) / "app";
        std::filesystem::create_directories(app_);
        std::filesystem::path resources = LEXIQUILL_RESOURCES;
        if (std::filesystem::exists(resources))
            std::filesystem::copy(resources, app_, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(app_ / "images");
        ResetRun();
        InstallListLocking(); // as the program does
        InstallSaveLocking();
        Rng().Seed(20240611);
        SetAppFolder(app_);
        auto platform = std::make_unique<ScriptedPlatform>();
        platform->onUnscripted = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        desktop_ = platform.get();
        SetDesktop(std::move(platform));
    }

    void TearDown() override {
        CloseAllWindows();
        // Never the real dialogs in a test: they would wait for a hand.
        SetDesktop(std::make_unique<ScriptedPlatform>());
        desktop_ = nullptr;
    }

    ScriptedPlatform& desktop() { return *desktop_; }
    const std::filesystem::path& appFolder() const { return app_; }

    // The visible screen of that name; fails the test when it is not open.
    QWidget* Screen(const char* name) {
        QWidget* w = FindScreen(name);
        EXPECT_NE(w, nullptr) << "screen not open: " << name;
        return w;
    }
    // A control of an open screen, by object name.
    template <typename T = QWidget> T* Control(const char* screen, const char* name) {
        QWidget* s = FindScreen(screen);
        if (!s) {
            ADD_FAILURE() << "screen not open: " << screen;
            return nullptr;
        }
        T* c = s->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << "no control " << name << " on " << screen;
        return c;
    }
    // Clicks a button of an open screen.
    void Click(const char* screen, const char* name) {
        if (auto* b = Control<QAbstractButton>(screen, name))
            b->click();
    }

    // Waits for the screen to be in front; false (and a failure naming the
    // messages shown) if it never is.
    bool Reach(const char* screen, int ms = 30000) {
        if (WaitFor([screen] { return FindScreen(screen) != nullptr; }, ms))
            return true;
        ADD_FAILURE() << "never reached " << screen
                      << "; messages: " << desktop().MessageTexts().join(" | ").toStdString();
        return false;
    }
    // The window in front with the keyboard, as the window system gives it.
    QWidget* Front(const char* name) {
        if (!WaitFor([name] { return FindScreen(name) != nullptr; })) {
            ADD_FAILURE() << name << " did not open";
            return nullptr;
        }
        QWidget* w = FindScreen(name);
        w->activateWindow();
        QApplication::setActiveWindow(w);
        Settle(0);
        return w;
    }
    // A key pressed where the keyboard is.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard";
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // The object name of the control with the keyboard.
    static QString Focused() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

  private:
    QTemporaryDir dir_;
    std::filesystem::path app_;
    ScriptedPlatform* desktop_ = nullptr;
};

} // namespace lq::test
