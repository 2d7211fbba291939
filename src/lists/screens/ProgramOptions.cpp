// The options screen: back up the list file, restore it, or link the program
// to a list file in another folder (a shared drive, say).
#include "base/Settings.h"
#include "lists/ListFileCopy.h"
#include "lists/screens/ListWindows.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>

namespace lq {
namespace {

// The open-file filter. The platform's file dialog matches names in any
// letter case, so a list file named "thelists.DAT" shows too.
constexpr const char* kListFileFilter = "Vocabulary List Files (TheLists.dat)";

class ProgramOptions : public QWidget {
  public:
    // A frameless window has no title bar to close it with, so the ways out offered here are the
    // fourth button and Escape, both through Exit().
    ProgramOptions() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
        setObjectName("ProgramOptions");
        setWindowTitle("Program Options");
        setAttribute(Qt::WA_DeleteOnClose);
        setFont(style::BodyFont()); // the one text size of every screen
        QPalette ground = palette();
        ground.setColor(QPalette::Window, QColor(0x20, 0x30, 0x60));
        setPalette(ground);
        setAutoFillBackground(true);
        SetBackgroundPicture(this, ImagesFolder() / "hvadback.jpg");

        auto* heading = new QLabel("Program Options", this);
        heading->setObjectName("Label1");
        QFont big = heading->font();
        // Scales from the body font, so the heading follows a change of the common text size: 10
        // points become 24. This needs a font sized in points, as pointSizeF() gives -1 for one
        // sized in pixels.
        big.setPointSizeF(big.pointSizeF() * 2.4);
        big.setBold(true);
        big.setUnderline(true);
        heading->setFont(big);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet("color: #1F3552;");

        // Ties each button to the method it runs, so one loop can build them all. The object names
        // are numbered in the order shown on screen.
        struct Row {
            const char* name;
            const char* caption;
            void (ProgramOptions::*command)();
        };
        const Row rows[] = {
            {"Command1", "Link to Alternate Vocabulary List File", &ProgramOptions::Link},
            {"Command2", "Word List Back-Up", &ProgramOptions::Backup},
            {"Command3", "Word List Restore", &ProgramOptions::Restore},
            {"Command4", "Exit Program Options", &ProgramOptions::Exit},
        };
        auto* layout = new QVBoxLayout(this);
        layout->addStretch(1);
        layout->addWidget(heading, 0, Qt::AlignHCenter);
        layout->addSpacing(static_cast<int>(30 * ListScale()));
        QPushButton* first = nullptr;
        for (const Row& r : rows) {
            auto* b = new QPushButton(r.caption, this);
            b->setObjectName(r.name);
            b->setAccessibleName(r.caption);
            b->setMinimumSize(static_cast<int>(340 * ListScale()),
                              static_cast<int>(40 * ListScale()));
            // With this set, a QPushButton that has the focus answers Enter itself.
            b->setAutoDefault(true);
            // The method pointer is copied into the handler because the rows array is gone once
            // the constructor returns.
            connect(b, &QPushButton::clicked, this, [this, c = r.command] { (this->*c)(); });
            layout->addWidget(b, 0, Qt::AlignHCenter);
            layout->addSpacing(static_cast<int>(10 * ListScale()));
            if (!first)
                first = b;
        }
        layout->addStretch(2);
        // The first button starts with the focus, so pressing Enter right after opening runs
        // Link().
        if (first)
            first->setFocus();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A push button with the focus answers Enter as well as Space.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
                // The click may run Exit() and close this screen, so the key is finished with here
                // and goes no further.
                b->click();
                return;
            }
        }
        // A plain QWidget does not close on Escape the way a QDialog does, so it is handled here
        // and takes the same path as the exit button.
        if (event->key() == Qt::Key_Escape) {
            Exit();
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    // Read afresh from the shared state at each use; the screen keeps no copy of the path.
    std::filesystem::path ListFile() const { return State().ListFilePath; }

    // Declining beeps and stays on this screen. Each failure shows its own message and returns,
    // also staying here; only a finished copy reaches the success message and goes back to the
    // title.
    void Backup() {
        if (ListMessage("Make a backup copy of your default Vocabulary List?", Buttons::YesNo,
                        "Backup") != Answer::Yes) {
            Desktop().Beep();
            return;
        }
        std::string why;
        switch (BackupListFile(ListFile(), &why)) {
        case CopyFailure::NotAFile:
            ListMessage(QString::fromStdString(why) + " No backup was made.", Buttons::Ok,
                        "Backup");
            return;
        case CopyFailure::Read:
            ListMessage("The Vocabulary List file " + PathToQString(ListFile()) +
                            " could not be read, so no backup was made.",
                        Buttons::Ok, "Backup");
            return;
        case CopyFailure::Write:
            ListMessage(QString::fromStdString(why) +
                            " No backup was made. Your Vocabulary List is unchanged.",
                        Buttons::Ok, "Backup");
            return;
        case CopyFailure::None:
            break;
        }
        ListMessage("Backup successful. TheLists.dat has been saved as TheLists.bak", Buttons::Ok,
                    "Backup Complete");
        Exit();
    }

    // Runs like Backup() with the copy going the other way: here Read concerns the backup and
    // Write the list file, whereas in Backup() Read concerns the list file. The messages follow
    // from that, so they cannot be shared between the two.
    void Restore() {
        if (ListMessage("Restore backup copy of Vocabulary List?", Buttons::YesNo, "Restore") !=
            Answer::Yes) {
            Desktop().Beep();
            return;
        }
        std::string notAFile;
        switch (RestoreListFile(ListFile(), &notAFile)) {
        case CopyFailure::NotAFile:
            ListMessage(QString::fromStdString(notAFile) +
                            " The Vocabulary List was not restored. It is unchanged.",
                        Buttons::Ok, "Error");
            return;
        case CopyFailure::Read:
            ListMessage("No Backup file can be found", Buttons::Ok, "Error");
            return;
        case CopyFailure::Write:
            // The backup is there; saying it is missing would mislead.
            ListMessage("The Vocabulary List file " + PathToQString(ListFile()) +
                            " could not be written, so it was not restored. It is unchanged.",
                        Buttons::Ok, "Error");
            return;
        case CopyFailure::None:
            break;
        }
        ListMessage("Restore successful.", Buttons::Ok, "Restore Complete");
        Exit();
    }

    // The teacher can stop at the file dialog or at the question, and nothing is written before
    // both are passed. Unlike Backup() and Restore(), a successful link leaves this screen open.
    void Link() {
        // The dialog starts in the folder of the list file now in use.
        const std::filesystem::path start = std::filesystem::path(ListFile()).parent_path();
        const QString chosen = Desktop().OpenFile("Link to Vocabulary List File", kListFileFilter,
                                                  PathToQString(start));
        if (chosen.isEmpty())
            return;
        // The result holds either a folder or the reason there is none, so it may be dereferenced
        // only after the check below. What gets stored is this folder, not the path of the chosen
        // file.
        const auto folder = LinkFolderFor(QStringToPath(chosen));
        if (!folder) {
            ListMessage(QString::fromStdString(folder.message()), Buttons::Ok,
                        "Link to Vocabulary List File");
            return;
        }
        if (ListMessage("Are you sure you want to link to this Vocabulary List File?",
                        Buttons::YesNo, "Use this file?") != Answer::Yes)
            return;
        if (!RewriteSettingsLine(AppFolder(), 4, *folder))
            return; // the settings file stays as it was
        ListMessage("Link successful.");
    }

    void Exit() {
        // The title screen comes up before this one closes, so the program is not left without a
        // window in between. The screen deletes itself on closing.
        OpenTitle();
        close();
    }
};

} // namespace

void OpenProgramOptions() {
    auto* screen = new ProgramOptions;
    // Takes the whole screen, taskbar area included, unlike the list builder, which keeps to the
    // available area.
    if (const QScreen* desk = QGuiApplication::primaryScreen())
        screen->setGeometry(desk->geometry());
    screen->show();
    BringToFront(screen);
}

} // namespace lq
