#include "shell/screens/Application.h"

#include "platform/Platform.h"
#include "platform/Style.h"
#include "shell/screens/AppContext.h"
#include "shell/screens/CommandLine.h"
#include "shell/screens/DataFolderStart.h"
#include "shell/screens/Screens.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace lq {
namespace {

// The program ends by "Quit" or the close box, never merely because the
// screens hand over to each other. Should a fault ever leave no window at
// all, the program ends instead of running on unseen.
class NoWindowGuard : public QObject {
  public:
    NoWindowGuard() {
        check_.setSingleShot(true);
        check_.setInterval(1500);
        connect(&check_, &QTimer::timeout, this, [] {
            if (QApplication::activeModalWidget())
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    return;
            QCoreApplication::quit();
        });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            check_.start();
        return false;
    }

  private:
    QTimer check_;
};

} // namespace

int RunApplication(int argc, char** argv) {
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationVersion(QStringLiteral(LEXIQUILL_VERSION));
    if (const auto exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    // The task bar matches the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LEXIQUILL_APP_ID));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    style::ApplyApplicationStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    NoWindowGuard guard;
    app.installEventFilter(&guard);

    SetAppFolder(StartingAppFolder());
    Rng().Seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    OpenSplashBack();
    return app.exec();
}

} // namespace lq
