// The wait screen, the generation driver it runs once painted, and the two
// puzzle builders' windows that hand over to the results screen.
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "puzzles/Builders.h"
#include "wizard/Generation.h"
#include "wizard/PickerRules.h"
#include "wizard/screens/WizardWindow.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace lq {
namespace {

QPointer<WizardWindow> g_wait;

void GenerateActivity();

class PleaseWait2 : public WizardWindow {
  public:
    // Closed only by the program: the work it waits for hands over when done.
    PleaseWait2() : WizardWindow("PleaseWait2", "Please Wait", kRefuseClose) {
        auto* text = MakeLabel("Label1", wiztext::kWaitText);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(style::EmphasisFont());
        auto* column = new QVBoxLayout(this);
        const int margin = 3 * style::Spacing();
        column->setContentsMargins(margin, margin, margin, margin);
        column->addWidget(text);
        CentreOnScreen(420, 140);

        timer_.setObjectName("Timer1");
        timer_.setSingleShot(true);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [] { GenerateActivity(); });
        timer_.start();
    }

  private:
    QTimer timer_{this};
};

// The word search is built in an invisible window; it hands over to the
// results screen as soon as the event loop runs again.
class WordSearchForm : public QWidget {
  public:
    WordSearchForm() {
        setObjectName("WordSearchForm");
        setWindowTitle("WordSearch");
        Lists().Clear();
        const BuildResult result = BuildWordSearch(State(), Lists(), Rng());
        failed_ = !result.Success;
        if (failed_) {
            Lists().Clear(); // nothing of the abandoned build reaches a later activity
            Desktop().Message(Text(result.Message), Buttons::Ok, Text(result.Caption));
        }
        QTimer::singleShot(1, this, [this] { HandOver(); });
    }

  private:
    void HandOver() {
        if (failed_) {
            OpenTitle();
            CloseWizBack();
        } else {
            OpenFormatForm();
        }
        deleteLater();
    }
    bool failed_ = false;
};

// The crossword is built while its window loads; the window then stays up
// for about a second before it hands over.
class CrossPrint : public WizardWindow {
  public:
    // A close from outside would stop the hand-over and strand the wait screen.
    CrossPrint() : WizardWindow("CrossPrint", "Success!", kRefuseClose, nullptr) {
        setStyleSheet("CrossPrint { background-color: #1c3f9e; }");
        setPalette(QPalette(QColor(0x1c, 0x3f, 0x9e)));
        auto* text = MakeLabel("Label1", "Success!", false);
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet("color: white;");
        text->setFont(style::HeadingFont());
        auto* column = new QVBoxLayout(this);
        column->addWidget(text);
        CentreOnScreen(420, 140);
        // It stands exactly over the wait screen, which stays open behind it:
        // one clean window, no edge of the other showing around it.
        if (g_wait) {
            setFixedSize(g_wait->size());
            move(g_wait->pos());
        }

        Lists().Clear();
        const BuildResult result = BuildCrossword(State(), Lists(), Rng());
        failed_ = !result.Success;
        if (failed_) {
            Lists().Clear();
            // The best attempt is offered beside the give-up; OK drops it.
            if (!result.BestLayout) {
                Desktop().Message(Text(result.Message), Buttons::Ok, Text(result.Caption));
            } else if (Desktop().MessageOrNamed(Text(result.Message), kUseBestLayoutButton,
                                                Text(result.Caption),
                                                kUseBestLayoutInformative) == Answer::Named) {
                UseBestLayout(State(), Lists(), *result.BestLayout);
                failed_ = false;
            }
        }
        timer_.setObjectName("Timer1");
        timer_.setSingleShot(true);
        timer_.setInterval(1000);
        connect(&timer_, &QTimer::timeout, this, [this] { HandOver(); });
        timer_.start();
    }
    bool Failed() const { return failed_; }

  private:
    void HandOver() {
        ClosePleaseWait2();
        if (failed_) {
            OpenTitle();
            CloseWizBack();
        } else {
            OpenFormatForm();
        }
        CloseScreen();
    }
    QTimer timer_{this};
    bool failed_ = false;
};

void GenerateActivity() {
    ActivityState& state = State();
    SetDefaultPageFormat(state, AppFolder());
    switch (state.ActivityKind) {
    case kWordSearch:
        new WordSearchForm; // builds now, hands over from the event loop
        break;
    case kCrossword: {
        auto* builder = new CrossPrint;
        if (!builder->Failed())
            builder->show();
        return; // the builder closes the wait screen when it hands over
    }
    case kFillInQuiz:
    case kMultipleChoice:
        Lists().Clear();
        FillQuizLists(state, Lists(), Rng());
        OpenFormatForm();
        break;
    default: // scramble and study guide: the word picker has filled the lists
        break;
    }
    ClosePleaseWait2();
}

} // namespace

void OpenPleaseWait2() {
    ClosePleaseWait2();
    auto* screen = new PleaseWait2;
    g_wait = screen;
    screen->show();
}

void ClosePleaseWait2() {
    if (g_wait)
        g_wait->CloseScreen();
    g_wait = nullptr;
}

} // namespace lq
