#include "platform/BasicColorDialog.h"
#include "platform/FontNames.h"
#include "platform/Platform.h"
#include "platform/Style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lq {
namespace {

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// Runs a file or folder dialog at the size of the screens around it; "" when
// cancelled.
QString Picked(QFileDialog& dialog) {
    dialog.resize(style::Px(640), style::Px(440));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Opens a file through xdg-open, which, unlike QDesktopServices, ends with a
// failure when no browser took the page. False when there is no xdg-open. It
// may run as long as the browser it started, so the screen never waits for
// it: an end with a failure within a few seconds is told to the teacher then.
bool OpenThroughXdgOpen(const QString& file) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({file});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, file, started](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // A browser that ran for a while and then failed is no
                         // failure to open the page.
                         if ((status != QProcess::NormalExit || exitCode != 0) &&
                             started->elapsed() < 15000)
                             Desktop().Message(NoBrowserMessage(file));
                     });
    process->start();
    if (!process->waitForStarted(3000)) {
        process->disconnect();
        process->deleteLater();
        return false;
    }
    return true;
}

// A box's buttons as every screen's: one height, room around the caption.
void SizeButtons(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
        button->setMinimumSize(
            std::max(button->sizeHint().width() + 3 * style::Spacing(), style::Px(90)),
            style::ButtonHeight());
    }
}

// Moves a box off the small windows it covers (a wait panel left on the
// screen behind it): below them, or above when there is no room below.
// Full-screen and maximised windows are backdrops, not covered.
void StandClear(QWidget& box) {
    const QScreen* screen = box.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const int gap = style::Spacing();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &box || !w->isVisible() || w->isMaximized() || w->isFullScreen() ||
            w->frameGeometry().width() >= room.width())
            continue;
        const QRect panel = w->frameGeometry();
        QRect frame = box.frameGeometry();
        if (!panel.intersects(frame))
            continue;
        int top = panel.bottom() + 1 + gap;
        if (top + frame.height() - 1 > room.bottom())
            top = panel.top() - gap - frame.height();
        top = std::clamp(top, room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
        box.move(frame.x(), top); // a window's position is its frame's
    }
}

class QtPlatform final : public Platform {
  public:
    Answer Message(const QString& text, Buttons buttons, const QString& caption,
                   std::optional<Answer> defaultAnswer = std::nullopt) override {
        QMessageBox box(DialogParent());
        box.setWindowTitle(caption.isEmpty() ? QString(kProgramName) : caption);
        box.setTextFormat(Qt::PlainText); // names and paths in a message are never markup
        box.setText(text);
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        if (defaultAnswer) {
            switch (*defaultAnswer) {
            case Answer::Yes:
                box.setDefaultButton(QMessageBox::Yes);
                break;
            case Answer::No:
                box.setDefaultButton(QMessageBox::No);
                break;
            case Answer::Cancel:
                box.setDefaultButton(QMessageBox::Cancel);
                break;
            case Answer::Ok:
            case Answer::Named:
                box.setDefaultButton(QMessageBox::Ok);
                break;
            }
        }
        SizeButtons(box);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            // Escape or the close box on a question box.
            return buttons == Buttons::YesNo ? Answer::No
                   : buttons == Buttons::Ok  ? Answer::Ok
                                             : Answer::Cancel;
        }
    }

    Answer MessageOrNamed(const QString& text, const QString& named, const QString& caption,
                          const QString& informative) override {
        QMessageBox box(DialogParent());
        box.setWindowTitle(caption.isEmpty() ? QString(kProgramName) : caption);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        if (!informative.isEmpty())
            box.setInformativeText(informative);
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        QPushButton* other = box.addButton(named, QMessageBox::ActionRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok); // Escape and the close box: as OK
        SizeButtons(box);
        // Placed once it is shown and has its size.
        QTimer::singleShot(0, &box, [&box] { StandClear(box); });
        box.exec();
        return box.clickedButton() == other ? Answer::Named : Answer::Ok;
    }

    bool InputBox(const QString& prompt, const QString& caption, QString& text) override {
        bool ok = false;
        QString typed = QInputDialog::getText(DialogParent(),
                                              caption.isEmpty() ? QString(kProgramName) : caption,
                                              prompt, QLineEdit::Normal, text, &ok);
        if (ok)
            text = typed;
        return ok;
    }

    void Beep() override { QApplication::beep(); }

    QString PickFolder(const QString& title, const QString& start) override {
        QFileDialog dialog(DialogParent(), title, start);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return Picked(dialog);
    }

    QString OpenFile(const QString& title, const QString& filter, const QString& start) override {
        QFileDialog dialog(DialogParent(), title, start, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // A filter's names match in any letter case ("TheLists.dat" shows
        // "thelists.DAT", "*.jpg" shows "PHOTO.JPG").
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        return Picked(dialog);
    }

    QString SaveFile(const QString& title, const QString& filter, const QString& start) override {
        return QFileDialog::getSaveFileName(DialogParent(), title, start, filter);
    }

    bool PickColor(const QList<PickerColor>& colors, std::int32_t initial,
                   std::int32_t& chosen) override {
        return BasicColorDialog::Pick(DialogParent(), colors, initial, chosen);
    }

    QStringList ScreenFonts() override { return FontFamilyChoices(QFontDatabase::families()); }

    int OpenDocument(const QString& target) override {
        QUrl url;
        if (target.startsWith("http://", Qt::CaseInsensitive) ||
            target.startsWith("https://", Qt::CaseInsensitive) ||
            target.startsWith("mailto:", Qt::CaseInsensitive)) {
            url = QUrl(target);
        } else {
            if (!QFileInfo::exists(target))
                return kShellFileNotFound;
            url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
        }
        if (url.isLocalFile()) {
            if (OpenThroughXdgOpen(url.toLocalFile()))
                return kShellOk;
        }
        if (QDesktopServices::openUrl(url))
            return kShellOk;
        // An address nobody can open is as good as unreachable: the caller says so.
        if (!url.isLocalFile())
            return kShellFileNotFound;
        // The page exists but no browser took it: the caller says that, rather
        // than claim the page is missing.
        return kShellNoAssociation;
    }

    double ScreenColorCount() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? std::pow(2.0, screen->depth()) : 0.0;
    }

    int ScreenWidthTwips() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        // The screen's real pixels, whatever the desktop's scaling makes of them.
        return screen ? static_cast<int>(
                            std::lround(screen->geometry().width() * screen->devicePixelRatio())) *
                            15
                      : 0;
    }
};

std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> platform = std::make_unique<QtPlatform>();
    return platform;
}

} // namespace

Platform& Desktop() {
    return *Installed();
}

std::unique_ptr<Platform> SetDesktop(std::unique_ptr<Platform> platform) {
    std::unique_ptr<Platform> old = std::move(Installed());
    Installed() = platform ? std::move(platform) : std::make_unique<QtPlatform>();
    return old;
}

} // namespace lq
