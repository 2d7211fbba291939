#include "shell/screens/Application.h"

#include <QApplication>
#include <QMainWindow>

namespace lq {

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Lexiquill");
    QMainWindow window;
    window.setWindowTitle("Lexiquill");
    window.resize(800, 600);
    window.show();
    return app.exec();
}

} // namespace lq
