#include "publish/screens/SaveSteps.h"

#include "base/DataFolder.h"
#include "interactive/PlayPage.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"
#include "publish/SaveActivity.h"
#include "publish/screens/OwnSettings.h"
#include "scorm/ScormPackage.h"
#include "text/FileNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace lq {
namespace {

QString WithSeparator(QString directory) {
    if (!directory.endsWith('/') && !directory.endsWith(QDir::separator()))
        directory += QDir::separator();
    return directory;
}

QString AppFolderText() {
    return WithSeparator(PathToQString(AppFolder()));
}

// Where a save goes when no default is remembered. Installed, the
// application folder is a hidden data folder no teacher would look in, so the
// saves go to a folder of their own among the teacher's documents.
QString ProposedSaveDirectory() {
    if (!RunsInstalled())
        return AppFolderText();
    return WithSeparator(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(QStringLiteral("Lexiquill")));
}

QGroupBox* MakeStep(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    style::FramedGroup(box);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont normal = button->font();
    normal.setBold(false);
    button->setFont(normal);
    button->setAutoDefault(false);
    button->setMinimumHeight(style::ButtonHeight());
    button->setMinimumWidth(button->sizeHint().width() + 2 * style::Spacing());
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QFont normal = label->font();
    normal.setBold(false);
    label->setFont(normal);
    return label;
}

// The stored default directory, when it still exists; "" otherwise.
QString RememberedSaveDirectory() {
    const QString stored = FromCp1252(StoredSaveDirectory(AppFolder()));
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QString();
}

} // namespace

// A default directory that has gone since is replaced by the program's
// folder (the box is then left unticked so the stand-in is not stored).
QString SaveStepsDirectory() {
    const QString remembered = RememberedSaveDirectory();
    return remembered.isEmpty() ? ProposedSaveDirectory() : remembered;
}

SaveSteps::SaveSteps(QWidget* owner) : QDialog(owner) {
    setObjectName("SaveSteps");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Save Your Web Activity!");
    // Drawn larger on a large screen, as the results screen behind it is.
    const double scale = style::Scale();
    setFont(style::BodyFont(scale));
    // Stays in front of the results screen until it is closed.
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(0, 64, 128)); // shows when the picture is missing
    setPalette(sky);
    SetBackgroundPicture(this, ImagesFolder() / "webback2.jpg");

    // Opening: the temp files once, then the stored default directory.
    tempFiles_ = ListOrdinaryFiles(TempFolder());
    const QString remembered = RememberedSaveDirectory();
    const bool remember = !remembered.isEmpty();
    saveDirectory_ = remember ? remembered : ProposedSaveDirectory();
    // The proposed folder is only made by a save into it: until then the
    // directory picker starts in the folder that would hold it.
    startDirectory_ = QFileInfo(saveDirectory_).isDir()
                          ? saveDirectory_
                          : QFileInfo(QDir::cleanPath(saveDirectory_)).path();

    auto* intro = MakeLabel(
        this, "Label1",
        "Your web page, including an <answer key> page and any picture files you chose, will "
        "be saved together in a folder for easy publishing on the web. Follow the steps "
        "below to create the folder to save your web page files.");
    intro->setTextFormat(Qt::PlainText);
    intro->setAutoFillBackground(true);
    intro->setMargin(8);
    QPalette plain = intro->palette();
    plain.setColor(QPalette::Window, QColor(255, 255, 255, 230));
    plain.setColor(QPalette::WindowText, Qt::black);
    intro->setPalette(plain);

    auto* step1 = MakeStep(this, "Frame1", "Step 1:");
    directoryLabel_ = MakeLabel(step1, "Label2", saveDirectory_);
    directoryLabel_->setTextFormat(Qt::PlainText);
    directoryLabel_->setFrameShape(QFrame::StyledPanel);
    directoryLabel_->setMargin(4);
    auto* change = MakeButton(step1, "Command1", "Change Save Directory");
    check1_ = new QCheckBox("Set this directory as the default save directory for future web pages",
                            step1);
    check1_->setObjectName("Check1");
    check1_->setFont(directoryLabel_->font());
    check1_->setChecked(remember);
    // The directory with its button beside it, then the default box.
    auto* step1Layout = new QVBoxLayout(step1);
    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(directoryLabel_, 1);
    directoryRow->addWidget(change);
    step1Layout->addLayout(directoryRow);
    step1Layout->addWidget(check1_);

    auto* step2 = MakeStep(this, "Frame2", "Step 2:");
    auto* prompt = MakeLabel(step2, "Label3", "Type in a name for your new folder:");
    text1_ = new QLineEdit(kDefaultFolderName, step2);
    text1_->setObjectName("Text1");
    text1_->setFont(prompt->font());
    auto* step2Layout = new QVBoxLayout(step2);
    auto* nameRow = new QHBoxLayout;
    prompt->setWordWrap(false);
    nameRow->addWidget(prompt);
    nameRow->addWidget(text1_, 1);
    step2Layout->addLayout(nameRow);

    // The other outputs a save may add, apart from the steps: the interactive
    // page and a package of it for a learning platform, both saved in the new
    // folder too; remembered in our own settings file.
    auto* extrasStep = MakeStep(this, "FrameExtras", "Optional files:");
    auto* extrasLayout = new QVBoxLayout(extrasStep);
    AddPlayPageBox(extrasStep);
    QWidget* platform = extrasStep;
    const SaveExtras extras = LoadSaveExtras(AppFolder());
    scormBox_ = new QCheckBox("Also save a SCORM package for a learning platform", platform);
    scormBox_->setObjectName("CheckScorm");
    scormBox_->setFont(directoryLabel_->font());
    scormBox_->setChecked(extras.scormPackage);
    scormBox_->setAccessibleName(scormBox_->text());
    auto* passLabel = MakeLabel(platform, "LabelPassMark", "Pass mark:");
    passLabel->setWordWrap(false);
    passMark_ = new QSpinBox(platform);
    passMark_->setObjectName("PassMark");
    passMark_->setFont(directoryLabel_->font());
    passMark_->setRange(1, 100);
    passMark_->setSuffix(" %");
    passMark_->setValue(extras.passMark);
    passMark_->setEnabled(extras.scormPackage);
    passMark_->setAccessibleName("Pass mark");
    // The box's own text field is what a screen reader lands on.
    if (auto* field = passMark_->findChild<QLineEdit*>())
        field->setAccessibleName(passMark_->accessibleName());
    passLabel->setBuddy(passMark_);
    connect(scormBox_, &QCheckBox::toggled, passMark_, &QSpinBox::setEnabled);
    auto* platformLayout = new QHBoxLayout;
    platformLayout->addWidget(scormBox_, 1);
    platformLayout->addSpacing(style::Spacing(scale));
    platformLayout->addWidget(passLabel);
    platformLayout->addWidget(passMark_);
    auto* playLayout = new QHBoxLayout;
    playLayout->addWidget(playPage_, 1);
    playLayout->addWidget(playTimer_);
    extrasLayout->addLayout(playLayout);
    extrasLayout->addLayout(platformLayout);

    auto* step3 = MakeStep(this, "Frame3", "Step 3:");
    auto* cancel = MakeButton(step3, "Command2", "Cancel");
    auto* help = MakeButton(step3, "Command3", "How do I put this on the web?");
    auto* save = MakeButton(step3, "Command4", "Save!");
    // Enter in the name box saves; a clean-out still asks first, defaulting to No.
    style::MakePrimary(save);
    prompt->setBuddy(text1_);
    text1_->setAccessibleName(prompt->text());
    directoryLabel_->setAccessibleName("Save directory");
    check1_->setAccessibleName(check1_->text());
    for (QPushButton* button : {change, cancel, help, save})
        button->setAccessibleName(button->text());
    auto* step3Layout = new QHBoxLayout(step3);
    for (QGroupBox* step : {step1, step2, extrasStep, step3}) {
        const int m = style::Spacing(scale);
        // Rows sit closer than elsewhere: with the boxes for the other outputs
        // the screen must still fit below the results heading on a low screen.
        step->layout()->setContentsMargins(2 * m, m / 2, 2 * m, m / 2);
        step->layout()->setSpacing(m / 2);
    }
    step3Layout->addWidget(cancel);
    step3Layout->addWidget(help);
    step3Layout->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    const int margin = 2 * style::Spacing(scale);
    layout->setContentsMargins(margin, margin / 2, margin, margin / 2);
    layout->setSpacing(style::Spacing(scale) / 2);
    layout->addWidget(intro);
    layout->addWidget(step1);
    layout->addWidget(step2);
    layout->addWidget(extrasStep);
    layout->addWidget(step3);
    // As wide as the rows below it, so that it takes two lines, not three:
    // the screen must fit below the results heading on a low screen.
    intro->setFixedWidth(style::Px(680, scale));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(change, &QPushButton::clicked, this, &SaveSteps::ChangeSaveDirectory);
    connect(save, &QPushButton::clicked, this, &SaveSteps::SaveFolder);
    connect(help, &QPushButton::clicked, this, &SaveSteps::HowToPublish);
    connect(cancel, &QPushButton::clicked, this, &SaveSteps::close);
}

void SaveSteps::AddPlayPageBox(QWidget* step) {
    playPage_ = new QCheckBox("Also save the interactive page (play.htm)", step);
    playPage_->setObjectName("CheckPlay");
    playPage_->setFont(check1_->font());
    playPage_->setAccessibleName(playPage_->text());
    const SaveExtras extras = LoadSaveExtras(AppFolder());
    playPage_->setChecked(extras.playPage);
    // Beside it: whether the page shows the student a timer.
    playTimer_ = new QCheckBox("Show a timer", step);
    playTimer_->setObjectName("CheckTimer");
    playTimer_->setFont(check1_->font());
    playTimer_->setAccessibleName("Show a timer on the interactive page");
    playTimer_->setChecked(extras.playTimer);
    playTimer_->setEnabled(extras.playPage);
    connect(playPage_, &QCheckBox::toggled, playTimer_, &QCheckBox::setEnabled);
}

// play.htm goes with the save only when asked for, written from the lists and
// draws of the latest page-writing run; one a preview left is never copied.
bool SaveSteps::PreparePlayPage(std::vector<std::string>& files) {
    files.erase(std::remove(files.begin(), files.end(), std::string(kPlayPageName)), files.end());
    if (!playPage_->isChecked())
        return true;
    if (const Status written =
            WritePlayPage(State(), Lists(), Draws(), TempFolder(), TempFolder() / kPlayPageName,
                          PlayOptions{playTimer_->isChecked()});
        !written.ok()) {
        Desktop().Message(FromCp1252(written.message()));
        return false;
    }
    files.push_back(kPlayPageName);
    return true;
}

void SaveSteps::ChangeSaveDirectory() {
    const QString picked = Desktop().PickFolder("Choose a directory", startDirectory_);
    if (picked.isEmpty())
        return;
    saveDirectory_ = WithSeparator(picked);
    directoryLabel_->setText(saveDirectory_);
}

void SaveSteps::SaveFolder() {
    const QString name = text1_->text();
    saveDirectory_ = WithSeparator(saveDirectory_);

    // The settings file holds Windows-1252 text only: a directory it cannot
    // hold is refused before anything is copied.
    std::string directory;
    QString bad;
    if (check1_->isChecked() && !ToCp1252(saveDirectory_, directory, &bad)) {
        Desktop().Message("The directory \"" + saveDirectory_ +
                          "\" cannot be kept as the default save directory: the character \"" +
                          bad +
                          "\" cannot be stored by Lexiquill. Choose another directory, or untick "
                          "the box to save without keeping it.");
        return;
    }

    // The package is made before anything is saved, so that a package that
    // cannot be made leaves the folder as it was. A name the save refuses
    // gets no package: the save says why.
    const std::string folderName = QStringToPath(name).string();
    std::vector<std::filesystem::path> extraFiles;
    QTemporaryDir packageFolder;
    if (scormBox_->isChecked() && FolderNameProblem(folderName).empty()) {
        if (!packageFolder.isValid()) {
            Desktop().Message(kSaveFailed);
            return;
        }
        const std::filesystem::path package =
            QStringToPath(packageFolder.path()) /
            QStringToPath(FileNameWithin(name, QStringLiteral(".zip")));
        const Status made =
            WriteScormPackage(State(), Lists(), Draws(), TempFolder(), passMark_->value(), package);
        if (!made.ok()) {
            Desktop().Message(QString::fromStdString(made.message()));
            return;
        }
        extraFiles.push_back(package);
    }

    // The proposed folder among the teacher's documents is made for the first
    // save into it; a save that does not happen leaves nothing behind.
    QString madeDirectory;
    if (saveDirectory_ == ProposedSaveDirectory() && !QFileInfo::exists(saveDirectory_)) {
        if (QDir().mkpath(saveDirectory_))
            madeDirectory = saveDirectory_;
    }

    SaveRequest request;
    request.tempFolder = TempFolder();
    request.tempFiles = tempFiles_;
    if (!PreparePlayPage(request.tempFiles)) {
        if (!madeDirectory.isEmpty())
            QDir().rmdir(madeDirectory);
        return;
    }
    request.saveDirectory = QStringToPath(saveDirectory_);
    request.folderName = folderName;
    request.extraFiles = extraFiles;
    request.own.appFolder = AppFolder();
    request.own.imagesFolder = ImagesFolder();
    request.own.tempFolder = TempFolder();
    if (!State().ListFilePath.empty())
        request.own.listFolder = std::filesystem::path(State().ListFilePath).parent_path();
    request.own.programFolder = QStringToPath(QCoreApplication::applicationDirPath());
    request.own.sharedDataFolder =
        InstalledSharedData(request.own.programFolder).value_or(std::filesystem::path());
    const SaveReport report = SaveActivityFolder(
        request, [&](const std::filesystem::path&, const std::vector<std::string>& files) {
            return Desktop().Message("Some previously existing files were found in this "
                                     "location. The destination folder must be empty before "
                                     "proceeding. Is it okay to clean out the folder \"" +
                                         saveDirectory_ + name + "\"?\n\n" +
                                         QString::fromStdString(CleanOutListing(files)),
                                     Buttons::YesNo, "Files Exist Here!",
                                     Answer::No) == Answer::Yes;
        });
    if (report.outcome != SaveOutcome::Saved && !madeDirectory.isEmpty())
        QDir().rmdir(madeDirectory); // only when it is still empty
    switch (report.outcome) {
    case SaveOutcome::CleanOutDeclined:
        return;
    case SaveOutcome::Refused:
        Desktop().Message(QString::fromStdString(report.message));
        return;
    case SaveOutcome::Failed:
        Desktop().Message(
            QString::fromStdString(report.message.empty() ? kSaveFailed : report.message));
        return;
    case SaveOutcome::Saved:
        break;
    }

    if (!StoreSaveDirectory(AppFolder(), check1_->isChecked() ? directory : std::string()).ok()) {
        Desktop().Message(kSaveFailed);
        return;
    }
    SaveExtras extras = LoadSaveExtras(AppFolder());
    extras.scormPackage = scormBox_->isChecked();
    extras.passMark = passMark_->value();
    extras.playPage = playPage_->isChecked();
    extras.playTimer = playTimer_->isChecked();
    StoreSaveExtras(AppFolder(), extras);
    // The defined message, and under it what else a ticked box saved, and where.
    QStringList alsoSaved;
    if (playPage_->isChecked())
        alsoSaved << QStringLiteral("the interactive page \"%1\"").arg(kPlayPageName);
    if (!extraFiles.empty())
        alsoSaved << QStringLiteral("the SCORM package \"%1\"")
                         .arg(PathToQString(extraFiles.front().filename()));
    QString saved = QString::fromLatin1(kSaveSucceeded);
    if (!alsoSaved.isEmpty())
        saved += QStringLiteral("\nAlso saved: %1, in the folder \"%2\".")
                     .arg(alsoSaved.join(QStringLiteral(" and ")), saveDirectory_ + name);
    Desktop().Message(saved);
    close();
}

void SaveSteps::HowToPublish() {
    const QString help = PathToQString(AppFolder() / kHowToPublishFile);
    if (!QFileInfo(help).isFile() || OpenPageInBrowser(help) == kShellFileNotFound)
        Desktop().Message("The help page \"" + QString(kHowToPublishFile) +
                          "\" was not found in the program's folder, " + AppFolderText() + ".");
}

void OpenSaveSteps() {
    QWidget* results = FindScreen("FormatForm");
    auto* screen = new SaveSteps(results);
    // Fixed size, centred on the screen both ways. Should that cover the
    // results screen's heading, it stands just below the heading instead; on
    // a screen too low for that, it first grows wider, which makes its text
    // take fewer lines. Placed before it is shown, so the window
    // manager keeps the place; its frame, not known yet, is taken to be as
    // thick as the results screen's.
    screen->adjustSize();
    QMargins decoration;
    if (results) {
        const QRect outer = results->frameGeometry(), inner = results->geometry();
        decoration = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QRect area = style::ScreenArea();
    int below = area.top();
    if (results)
        if (auto* heading = results->findChild<QWidget*>("Label1"))
            below = heading->mapToGlobal(QPoint(0, heading->height())).y();
    const auto centred = [&] {
        QRect frame(QPoint(), screen->size().grownBy(decoration));
        frame.moveCenter(area.center());
        return frame;
    };
    if (centred().top() < below && area.bottom() - below < centred().height()) {
        auto* intro = screen->findChild<QLabel*>("Label1");
        const int spare = area.width() - centred().width() - 4 * style::Spacing();
        if (intro && spare > 0) {
            intro->setFixedWidth(intro->width() + spare);
            screen->layout()->activate();
            screen->adjustSize();
        }
    }
    QRect frame = centred();
    if (frame.top() < below && area.bottom() - below >= frame.height())
        frame.moveTop(below);
    frame.moveTop(std::max(frame.top(), area.top()));
    screen->move(frame.topLeft()); // a window's place is that of its frame
    // Closed (saved or cancelled), it hands the keyboard back to the results
    // screen: no window would be active otherwise, and Tab and Ctrl+P would do
    // nothing until a click.
    if (results)
        QObject::connect(screen, &QObject::destroyed, results, [results] {
            results->raise();
            results->activateWindow();
        });
    screen->show();
}

} // namespace lq
