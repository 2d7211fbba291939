/*
 * Puts up the results window, from which the teacher previews, saves or leaves. The main page
 * preview and the save run the page writer first and go on only when it succeeds, while the answer
 * key preview opens what an earlier run left in the temp folder. The window closes either after a
 * question, for Quit and the window's own close button, or quietly, when the program moves on to
 * another screen. The activity lives in the shared run state, so the window holds just its
 * controls and the flag for a quiet close.
 */
#include "pages/screens/FormatForm.h"

#include "pages/WritePages.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "shell/screens/AppContext.h"
#include "shell/screens/Screens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace lq {
namespace {

// Turns null by itself once the window is destroyed, which WA_DeleteOnClose brings about after a
// close, so testing it cannot reach a deleted form.
QPointer<FormatForm> g_formatForm;

QString TempPage(const char* name) {
    return PathToQString(TempFolder() / name);
}

bool IsEmailedQuiz(const ActivityState& s) {
    return (s.ActivityKind == kFillInQuiz || s.ActivityKind == kMultipleChoice) &&
           !s.EmailAddress.empty();
}

// Writes the pages; a failure is told and false returned.
bool WriteAllPages() {
    // The lists and the random source are the shared ones of the run, not copies, so what one run
    // changes in them is there for the next.
    const Status written = WritePages(State(), Lists(), Rng(), TempFolder());
    if (!written.ok())
        Desktop().Message(FromCp1252(written.message()));
    return written.ok();
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont normal = button->font();
    // A child takes over its parent's font, and the frame's is bold. Setting the weight here keeps
    // the formatting buttons normal.
    normal.setBold(false);
    button->setFont(normal);
    button->setMinimumWidth(200);
    return button;
}

} // namespace

FormatForm::FormatForm() {
    setObjectName("FormatForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Web Page Options");
    auto* central = new QWidget(this);
    setCentralWidget(central);
    central->setAutoFillBackground(true);
    QPalette sky = central->palette();
    sky.setColor(QPalette::Window, QColor(0, 64, 128)); // shows when the picture is missing
    central->setPalette(sky);
    SetBackgroundPicture(central, ImagesFolder() / "webback1.jpg");

    label1_ = new QLabel(
        "Your activity page and an answer key page have been successfully created! Below "
        "are your options:",
        central);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setMargin(10);
    QFont big = label1_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label1_->setFont(big);
    // The text stays readable over any part of the picture.
    label1_->setAutoFillBackground(true);
    QPalette plain = label1_->palette();
    plain.setColor(QPalette::Window, QColor(255, 255, 255, 225));
    plain.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(plain);

    command1_ = MakeButton(central, "Command1", "See a preview of the main page");
    command8_ = MakeButton(central, "Command8", "See a preview of the answer key");
    command2_ = MakeButton(central, "Command2", "Save the web page");
    // MakeButton has just set a normal weight, so the three main buttons get their bold back here.
    for (QPushButton* b : {command1_, command8_, command2_}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    frame1_ = new QGroupBox("Formatting Options:", central);
    frame1_->setObjectName("Frame1");
    frame1_->setAutoFillBackground(true);
    frame1_->setPalette(plain);
    QFont frameFont = frame1_->font();
    frameFont.setBold(true);
    frame1_->setFont(frameFont);
    auto* grid = new QGridLayout(frame1_);
    grid->setContentsMargins(14, 18, 14, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    // Their dialogs are added with the formatting screens.
    grid->addWidget(MakeButton(frame1_, "Command3", "Format Page Heading"), 0, 0);
    grid->addWidget(MakeButton(frame1_, "Command4", "Format Page Background"), 0, 1);
    grid->addWidget(MakeButton(frame1_, "Command5", "Add/Remove ClipArt"), 1, 0);
    grid->addWidget(MakeButton(frame1_, "Command7", "Format Puzzle Area"), 1, 1);
    grid->addWidget(MakeButton(frame1_, "Command6", "Add/Remove Hyperlink"), 2, 0, 1, 2,
                    Qt::AlignHCenter);

    connect(command1_, &QPushButton::clicked, this, &FormatForm::PreviewMainPage);
    connect(command8_, &QPushButton::clicked, this, &FormatForm::PreviewAnswerKey);
    connect(command2_, &QPushButton::clicked, this, &FormatForm::Save);

    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("mnuFile");
    QAction* save = file->addAction("Save Web Page");
    save->setObjectName("mnuSave");
    file->addSeparator();
    QAction* back = file->addAction("Back to Title Screen");
    back->setObjectName("mnuBackToTitle");
    QAction* quit = file->addAction("Quit");
    quit->setObjectName("mnuQuit");
    connect(save, &QAction::triggered, this, &FormatForm::Save);
    connect(back, &QAction::triggered, this, &FormatForm::BackToTitle);
    connect(quit, &QAction::triggered, this, &FormatForm::Quit);
}

// The central widget has no layout; this stacks its controls from top to bottom, centred. The
// frame arranges its own buttons through its grid.
void FormatForm::PlaceControls() {
    const int w = centralWidget()->width();
    const int buttonWidth = std::max(340, command1_->sizeHint().width() + 40);
    const int buttonHeight = std::max(40, command1_->sizeHint().height() + 12);
    // 40 pixels less than the window, but between 200 and 640: a width of 1000 gives 640, 500
    // gives 460 and 200 gives 200.
    const int labelWidth = std::min(std::max(w - 40, 200), 640);
    label1_->setFixedWidth(labelWidth);
    // The wrapped text needs more lines as the label narrows, so the height follows from the width
    // just chosen.
    label1_->setFixedHeight(label1_->heightForWidth(labelWidth));

    // Spacing grows with the window: at a height of 800 the gap is 20 and the first control starts
    // at 66.
    const int gap = std::max(10, centralWidget()->height() / 40);
    int y = std::max(16, centralWidget()->height() / 12);
    // Each call places one control at y and moves y below it plus one gap, so the order of the
    // calls is the order on the screen. The extra `y += gap` steps double the space after the
    // label and before the frame.
    const auto centre = [&](QWidget* control, int width, int height) {
        control->setGeometry((w - width) / 2, y, width, height);
        y += height + gap;
    };
    centre(label1_, labelWidth, label1_->height());
    y += gap;
    centre(command1_, buttonWidth, buttonHeight);
    centre(command8_, buttonWidth, buttonHeight);
    centre(command2_, buttonWidth, buttonHeight);
    y += gap;
    const QSize frameSize = frame1_->sizeHint().expandedTo(QSize(buttonWidth + 120, 0));
    centre(frame1_, frameSize.width(), frameSize.height());
}

// Nothing else places the controls, so without this call they would keep their old positions when
// the window changes size.
void FormatForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceControls();
}

void FormatForm::PreviewMainPage() {
    if (IsEmailedQuiz(State()))
        Desktop().Message("Note that the <EMAIL> button in the preview will not actually send an "
                          "email. The page needs to be on the web server before the email "
                          "function is active.");
    if (!WriteAllPages())
        return;
    Desktop().OpenDocument(TempPage("temp.htm"));
}

// Writes nothing itself: the key shown is the one from the latest page-writing run, and a missing
// file is answered with a hint to preview the main page.
void FormatForm::PreviewAnswerKey() {
    // A study guide run writes no key, so without this check a file left by another activity could
    // open as if it belonged to this one.
    if (State().ActivityKind == kStudyGuide) {
        Desktop().Message("No answer key is generated for a study guide.");
        return;
    }
    if (Desktop().OpenDocument(TempPage("tempanswer.htm")) == kShellFileNotFound)
        Desktop().Message("You must preview the main page first to generate the answer key...");
}

// Writes the pages again so that the save steps start from the present state and not from an older
// preview. On a failure the window stays open and no save step begins.
void FormatForm::Save() {
    if (!WriteAllPages())
        return;
    OpenSaveSteps();
}

// close() defers the deletion of this window to the event loop, so the call after CloseQuietly
// still runs on a live object.
void FormatForm::BackToTitle() {
    OpenTitle();
    CloseQuietly();
    CloseWizBack();
}

bool FormatForm::AskQuit() {
    return Desktop().Message("Are you sure you want to quit?", Buttons::YesNo, "Are you sure?") ==
           Answer::Yes;
}

void FormatForm::Quit() {
    if (!AskQuit())
        return;
    // The teacher has already said yes; a plain close() would make closeEvent ask a second time.
    CloseQuietly();
    EndProgram();
}

void FormatForm::CloseQuietly() {
    // Must be set before close(), which calls closeEvent before it returns.
    quietClose_ = true;
    close();
}

void FormatForm::closeEvent(QCloseEvent* event) {
    // No question when the program itself closes the window or has already ended.
    if (quietClose_ || ProgramEnded()) {
        event->accept();
        return;
    }
    if (!AskQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    // Set before EndProgram so that another close event reaching this window is accepted without a
    // second question.
    quietClose_ = true;
    EndProgram();
}

void OpenFormatForm() {
    // An earlier results screen goes first, without a question. Its deletion may come later than
    // the assignment below, but the pointer then follows the new form and is not cleared by it.
    if (g_formatForm)
        g_formatForm->CloseQuietly();
    CloseWizBack();
    g_formatForm = new FormatForm();
    // Covers the screen even where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        g_formatForm->setGeometry(screen->availableGeometry());
    g_formatForm->showMaximized();
}

} // namespace lq
