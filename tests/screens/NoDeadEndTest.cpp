// No dead ends: the windows of running work refuse a close from outside, the
// choose-list close box goes back to the title screen, and a program left
// with no window to act on ends.
#include "ScreenFixture.h"

#include "app/NoWindowGuard.h"
#include "wizard/screens/WizardWindow.h"

#include <memory>

namespace lq {
namespace {

using test::Settle;
using test::WaitFor;

class NoDeadEndTest : public test::ScreenFixture {
  protected:
    // Marked words ready for the generation, as the wizard's last step leaves them.
    void Prepare(std::int16_t kind) {
        const std::vector<std::string> words = {"storm", "rain", "snow", "wind"};
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.ListName = "Weather";
        s.WordCount = static_cast<std::int16_t>(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            s.Words[i + 1] = words[i];
            s.Definitions[i + 1] = "meaning of " + words[i];
            s.WordState[i + 1] = 1;
            s.WordMarks[i + 1] = 1;
        }
        s.MarkedCount = s.WordCount;
        s.CrosswordQuality = 120;
        s.BestPuzzle = 0;
    }
};

TEST_F(NoDeadEndTest, WaitAndSuccessWindowsRefuseAnOutsideCloseWhileTheWorkRuns) {
    struct Case {
        std::int16_t kind;
        bool closeWait;    // before its work has started
        bool closeSuccess; // while the crossword's window is up
    };
    const Case cases[] = {
        {kFillInQuiz, true, false}, {kCrossword, false, true}, {kCrossword, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.closeWait ? " wait" : "") +
                     (c.closeSuccess ? " success" : ""));
        Prepare(c.kind);
        OpenWizBack();
        OpenPleaseWait2();
        ASSERT_NE(FindScreen("PleaseWait2"), nullptr);
        if (c.closeWait) {
            FindScreen("PleaseWait2")->close();
            EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
        }
        if (c.kind == kCrossword &&
            WaitFor([] { return FindScreen("CrossPrint") != nullptr; }, 3000)) {
            FindScreen("CrossPrint")->close();
            EXPECT_NE(FindScreen("CrossPrint"), nullptr);
            if (c.closeWait && FindScreen("PleaseWait2")) {
                FindScreen("PleaseWait2")->close();
                EXPECT_NE(FindScreen("PleaseWait2"), nullptr);
            }
        }
        EXPECT_TRUE(WaitFor([] { return FindScreen("FormatForm") != nullptr; }, 3000));
        Settle(20);
        EXPECT_EQ(FindScreen("PleaseWait2"), nullptr);
        EXPECT_EQ(FindScreen("CrossPrint"), nullptr);
        EXPECT_EQ(FindScreen("WizBack"), nullptr);
        delete FindScreen("FormatForm"); // without its quit question
        test::CloseAllWindows();
    }
}

TEST_F(NoDeadEndTest, SafetyNetEndsTheProgramWithNoWindowToActOn) {
    enum Left { kNothing, kOnlyBackdrop, kBackdropAndStep };
    struct Case {
        Left left;
        bool ends;
    };
    const Case cases[] = {{kNothing, true}, {kOnlyBackdrop, true}, {kBackdropAndStep, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        ResetRun();
        SetAppFolder(appFolder());
        auto guard = std::make_unique<NoWindowGuard>(50);
        qApp->installEventFilter(guard.get());
        if (c.left == kNothing) {
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            window->close();
        } else {
            State().ActivityKind = kCrossword; // the backdrop's first step
            OpenWizBack();
            ASSERT_TRUE(WaitFor([] { return FindScreen("CrossOption1") != nullptr; }));
            auto* step = qobject_cast<WizardWindow*>(FindScreen("CrossOption1"));
            ASSERT_NE(step, nullptr);
            if (c.left == kOnlyBackdrop) {
                step->CloseScreen(); // as a fault would: no step in front of the backdrop
            } else {
                step->hide(); // the net looks again; the step is still there to act on
                step->show();
            }
        }
        if (c.ends) {
            EXPECT_TRUE(WaitFor([] { return ProgramEnded(); }, 3000));
            EXPECT_EQ(FindScreen("WizBack"), nullptr);
        } else {
            Settle(300);
            EXPECT_FALSE(ProgramEnded());
        }
        guard.reset();
        test::CloseAllWindows();
    }
}

} // namespace
} // namespace lq
