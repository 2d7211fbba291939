#pragma once
// Checks any screen of the program can be put through: its layout at the
// screen size the test runs at, its Tab order and its accessibility tree, and
// a picture of the whole screen for a person to look at.
//
// A screen joins the checks with one row of LayoutTest.cpp's table: how to
// open it, the window to check, and the object names in Tab order.
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

class QWidget;

namespace lq::test {

struct ScreenCase {
    const char* name;           // the case, as the test reports it
    const char* window;         // objectName of the top-level window checked
    std::function<void()> open; // opens it in a fresh program
    QStringList tabOrder;       // object names, Tab by Tab from the first
    // Controls of windows beneath that this one must leave uncovered, as
    // {window, control}.
    std::vector<std::pair<const char*, const char*>> keepClear = {};
};

inline void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// Overlapping controls, text wider or taller than its control by its font's
// metrics, controls reaching out of their window, the window reaching out of
// the screen. Empty when the screen is sound.
QStringList LayoutProblems(QWidget* window);
// `window` covering a control named in `keepClear`.
QStringList CoverProblems(QWidget* window,
                          const std::vector<std::pair<const char*, const char*>>& keepClear);
// Focusable widgets that give no accessible name to a screen reader.
QStringList AccessibilityProblems(QWidget* window);
// Gives `first` the focus in its active window and presses Tab `presses`
// times; returns the object names that held the focus after each press.
QStringList TabWalk(QWidget* first, int presses);
// Paints every visible window as it stands on the screen, `top` last, into
// LEXIQUILL_SHOTS/<name>.png (the folder is made; "screenshots" when unset).
// Returns the file written, or "" on failure.
QString SaveScreenPicture(QWidget* top, const QString& name);

} // namespace lq::test
