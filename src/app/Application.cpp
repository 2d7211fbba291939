#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/DataFolderStart.h"
#include "app/ListLocking.h"
#include "app/NoWindowGuard.h"
#include "platform/AppContext.h"
#include "platform/FileLocks.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <chrono>

namespace lq {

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

    InstallListLocking();
    InstallSaveLocking();
    // A second copy on the same folder would empty the temp folder under the
    // first one: it says so and ends instead.
    const AppFolderChoice folder = ChooseAppFolder();
    SetRunsInstalled(folder.Shared.has_value());
    if (!TakeAppFolder(folder))
        return 1;
    Rng().Seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    OpenSplashBack();
    return app.exec();
}

} // namespace lq
