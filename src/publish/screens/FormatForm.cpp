#include "publish/screens/FormatForm.h"

#include "base/DataFolder.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "interactive/PlayPage.h"
#include "lists/import/ListImport.h"
#include "pages/WritePages.h"
#include "platform/AppContext.h"
#include "platform/Collation.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"
#include "print/PrintActivity.h"
#include "publish/screens/OwnSettings.h"
#include "publish/screens/SaveSteps.h"
#include "puzzles/Builders.h"
#include "text/FileNames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace lq {
namespace {

QPointer<FormatForm> g_formatForm;

QString TempPage(const char* name) {
    return PathToQString(TempFolder() / name);
}

bool IsEmailedQuiz(const ActivityState& s) {
    return (s.ActivityKind == kFillInQuiz || s.ActivityKind == kMultipleChoice) &&
           !s.EmailAddress.empty();
}

// Writes the pages, keeping what the run drew in the session for the
// outputs made from it; a failure is told and false returned.
bool WriteAllPages() {
    const Status written = WritePages(State(), Lists(), Rng(), TempFolder(), &Draws());
    if (!written.ok())
        Desktop().Message(FromCp1252(written.message()));
    return written.ok();
}

// A crossword that holds fewer words than it was given (the best layout of
// a give-up, or the best puzzle of a list) says which are missing; ""
// otherwise.
QString LeftOutNotice(const ActivityState& s) {
    if (s.ActivityKind != kCrossword)
        return {};
    std::vector<std::string> out = LeftOutWords(s);
    const int marked = s.MarkedCount;
    const int held = marked - static_cast<int>(out.size());
    if (out.empty() || held < 1)
        return {};
    SortForDisplay(out);
    QStringList names;
    for (const std::string& word : out)
        names << FromCp1252(word);
    return QString("This crossword holds %1 of your %2 words. Left out: %3.")
        .arg(held)
        .arg(marked)
        .arg(names.join(", "));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(true); // Enter presses the button that has the focus
    return button;
}

// The folders a file the teacher names may never lie in: the program's own.
std::vector<std::filesystem::path> OwnFoldersForFiles() {
    const std::filesystem::path program = QStringToPath(QCoreApplication::applicationDirPath());
    std::vector<std::filesystem::path> own = {AppFolder(), ImagesFolder(), TempFolder(), program};
    if (const auto shared = InstalledSharedData(program))
        own.push_back(*shared);
    return own;
}

// One run of the page writer, kept for as long as its printout is shown:
// the preview repaints from it when the paper or the printer changes.
struct PrintRun {
    ActivityState state;
    HandOverLists lists;
    PageDraws draws;
};

// The paper (the one last chosen, else the locale's) and the boxes beside
// printing.
PrintChoices ChosenPrint(const QCheckBox* largePrint, const QCheckBox* cards) {
    PrintChoices choices;
    choices.paper = LoadPrintPaper(AppFolder()).value_or(EnvironmentPaper());
    choices.largePrint = largePrint && largePrint->isChecked();
    choices.cards = cards && cards->isChecked();
    return choices;
}

} // namespace

QString SuggestedPdfName(const std::string& headingText) {
    // Character references the teacher typed are decoded as the page shows
    // them; the text cannot open a tag.
    QString html = FromCp1252(headingText);
    html.replace('<', QLatin1String("&lt;")).replace('>', QLatin1String("&gt;"));
    QString name;
    for (const char32_t c : QTextDocumentFragment::fromHtml(html).toPlainText().toUcs4()) {
        if (IsDroppedFromFileNames(c))
            continue;
        if (c < 0x80 && QStringLiteral("/\\:*?\"<>|").contains(QChar(c)))
            name += '_';
        else
            name += QString::fromUcs4(&c, 1);
    }
    const QString ending = QStringLiteral(".pdf");
    name = FileNameWithin(name.simplified(), ending);
    name.chop(ending.size());
    // Leading dots would hide the file; trailing ones vanish on some systems.
    for (;;) {
        name = name.trimmed();
        if (name.startsWith('.'))
            name.remove(0, 1);
        else if (name.endsWith('.'))
            name.chop(1);
        else
            break;
    }
    if (name.isEmpty())
        name = QStringLiteral("Activity");
    return name + ending;
}

FormatForm::FormatForm() {
    setObjectName("FormatForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Web Page Options");
    baseFontSize_ = style::kBodyPoints;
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
    // The text stays readable over any part of the picture.
    label1_->setAutoFillBackground(true);
    QPalette plain = label1_->palette();
    plain.setColor(QPalette::Window, QColor(255, 255, 255, 225));
    plain.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(plain);

    if (const QString notice = LeftOutNotice(State()); !notice.isEmpty()) {
        leftOut_ = new QLabel(notice);
        leftOut_->setObjectName("LeftOutNotice");
        leftOut_->setTextFormat(Qt::PlainText);
        leftOut_->setWordWrap(true);
        leftOut_->setMargin(8);
        leftOut_->setAutoFillBackground(true);
        leftOut_->setPalette(plain);
        // A long list scrolls inside its box instead of pushing the options away.
        leftOutArea_ = new QScrollArea(central);
        leftOutArea_->setObjectName("LeftOutArea");
        leftOutArea_->setAccessibleName("Words left out");
        leftOutArea_->setAccessibleDescription(notice);
        leftOutArea_->setFrameShape(QFrame::NoFrame);
        leftOutArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        leftOutArea_->setWidgetResizable(true);
        leftOutArea_->setWidget(leftOut_);
    }

    command1_ = MakeButton(central, "Command1", "See a preview of the main page");
    command8_ = MakeButton(central, "Command8", "See a preview of the answer key");
    // With the other previews: it shows the page, it formats nothing.
    playPreview_ = MakeButton(central, "PlayPreview", "Preview the interactive page");
    command2_ = MakeButton(central, "Command2", "Save the web page");
    print_ = MakeButton(central, "PrintButton", "Print...");
    savePdf_ = MakeButton(central, "SavePdfButton", "Save as PDF...");
    printChoices_ = new QWidget(central);
    printChoices_->setObjectName("PrintChoices");
    printChoices_->setAutoFillBackground(true); // readable over the picture
    printChoices_->setPalette(plain);
    auto* choicesRow = new QHBoxLayout(printChoices_);
    choicesRow->setContentsMargins(10, 4, 10, 4);
    choicesRow->setSpacing(20);
    largePrint_ = new QCheckBox("Large print", printChoices_);
    largePrint_->setObjectName("LargePrintBox");
    choicesRow->addWidget(largePrint_);
    if (State().ActivityKind == kStudyGuide) {
        cards_ = new QCheckBox("Print as flash cards", printChoices_);
        cards_->setObjectName("CardsBox");
        choicesRow->addWidget(cards_);
    }

    frame1_ = new QGroupBox("Formatting Options:", central);
    frame1_->setObjectName("Frame1");
    style::FramedGroup(frame1_); // the white ground lies exactly inside the frame
    auto* grid = new QGridLayout(frame1_);
    grid->setContentsMargins(14, 18, 14, 14);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    QPushButton* command3 = MakeButton(frame1_, "Command3", "Format Page Heading");
    QPushButton* command4 = MakeButton(frame1_, "Command4", "Format Page Background");
    QPushButton* command5 = MakeButton(frame1_, "Command5", "Add/Remove ClipArt");
    QPushButton* command7 = MakeButton(frame1_, "Command7", "Format Puzzle Area");
    QPushButton* command6 = MakeButton(frame1_, "Command6", "Add/Remove Hyperlink");
    grid->addWidget(command3, 0, 0);
    grid->addWidget(command4, 0, 1);
    grid->addWidget(command5, 1, 0);
    grid->addWidget(command7, 1, 1);
    grid->addWidget(command6, 2, 0);
    connect(playPreview_, &QPushButton::clicked, this, &FormatForm::PreviewPlayPage);
    const auto opens = [this](QPushButton* button, int slot, FormatDialog* (*make)(QWidget*)) {
        connect(button, &QPushButton::clicked, this,
                [this, slot, make] { ShowFormatDialog(slot, make); });
    };
    opens(command3, 0, &NewFormatHeading);
    opens(command4, 1, &NewFormatBackground);
    opens(command5, 2, &NewFormatClipArt);
    opens(command7, 3, &NewFormatPuzzColor);
    opens(command6, 4, &NewAddLink);

    connect(command1_, &QPushButton::clicked, this, &FormatForm::PreviewMainPage);
    connect(command8_, &QPushButton::clicked, this, &FormatForm::PreviewAnswerKey);
    connect(command2_, &QPushButton::clicked, this, &FormatForm::Save);
    connect(print_, &QPushButton::clicked, this, &FormatForm::Print);
    connect(savePdf_, &QPushButton::clicked, this, &FormatForm::SaveAsPdf);

    QMenu* file = menuBar()->addMenu("File");
    // The menu opens from the keyboard too: Alt+F, and F10 as in other programs.
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::Key_F10)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, file] { menuBar()->setActiveAction(file->menuAction()); });
    file->setObjectName("mnuFile");
    QAction* save = file->addAction("Save Web Page");
    save->setObjectName("mnuSave");
    QAction* print = file->addAction("Print...");
    print->setObjectName("mnuPrint");
    print->setShortcut(QKeySequence::Print);
    QAction* pdf = file->addAction("Save as PDF...");
    pdf->setObjectName("mnuSavePdf");
    // The boxes beside printing, also here for a screen too low to show them.
    for (QCheckBox* box : {largePrint_, cards_}) {
        if (!box)
            continue;
        QAction* choice = file->addAction(box->text());
        choice->setObjectName("mnu" + box->objectName());
        choice->setCheckable(true);
        connect(choice, &QAction::toggled, box, &QCheckBox::setChecked);
        connect(box, &QCheckBox::toggled, choice, &QAction::setChecked);
    }
    file->addSeparator();
    QAction* back = file->addAction("Back to Title Screen");
    back->setObjectName("mnuBackToTitle");
    QAction* quit = file->addAction("Quit");
    quit->setObjectName("mnuQuit");
    connect(save, &QAction::triggered, this, &FormatForm::Save);
    connect(print, &QAction::triggered, this, &FormatForm::Print);
    connect(pdf, &QAction::triggered, this, &FormatForm::SaveAsPdf);
    connect(back, &QAction::triggered, this, &FormatForm::BackToTitle);
    connect(quit, &QAction::triggered, this, &FormatForm::Quit);
    ScaleFonts(1.0);
    style::MakePrimary(command2_); // the step the screen leads to
    if (leftOutArea_)
        setTabOrder(leftOutArea_, command1_);
    setTabOrder(command1_, command8_);
    setTabOrder(command8_, playPreview_);
    setTabOrder(playPreview_, command2_);
    setTabOrder(command2_, print_);
    setTabOrder(print_, savePdf_);
    setTabOrder(savePdf_, largePrint_);
    if (cards_)
        setTabOrder(largePrint_, cards_);
    style::NameControls(this);
    command1_->setFocus();
}

void FormatForm::keyPressEvent(QKeyEvent* event) {
    // Enter that no focused button took: the screen's primary action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        command2_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The controls keep their 800x600 look on a larger screen: fonts, sizes and
// gaps grow with it, and the group sits a little above the middle.
void FormatForm::ScaleFonts(double scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    const auto sized = [&](double factor, bool bold) {
        QFont f = style::BodyFont(scale);
        f.setPointSizeF(baseFontSize_ * factor * scale);
        f.setBold(bold);
        return f;
    };
    label1_->setFont(sized(1.4, true));
    if (leftOut_)
        leftOut_->setFont(sized(1.1, false));
    for (QPushButton* b : {command1_, command8_, playPreview_, command2_, print_, savePdf_})
        b->setFont(sized(1.1, b == command2_));
    for (QCheckBox* box : {largePrint_, cards_})
        if (box)
            box->setFont(sized(1.0, false));
    frame1_->setFont(sized(1.05, true));
    const QList<QPushButton*> formatting = frame1_->findChildren<QPushButton*>();
    for (QPushButton* b : formatting) {
        b->setFont(sized(1.0, false));
        b->setMinimumWidth(int(200 * scale));
        b->setMinimumHeight(std::max(style::ButtonHeight(scale), b->sizeHint().height()));
    }
    auto* grid = static_cast<QGridLayout*>(frame1_->layout());
    const int m = int(14 * scale);
    grid->setContentsMargins(m, m, m, m); // the caption's room is the frame's own
    grid->setHorizontalSpacing(m);
    grid->setVerticalSpacing(int(10 * scale));
    grid->invalidate();
    grid->activate();
}

void FormatForm::PlaceControls() {
    QWidget* area = centralWidget();
    const int w = area->width();
    const int h = area->height();
    const double scale = ScreenScale(area->size());
    ScaleFonts(scale);

    const int buttonWidth =
        std::max(int(340 * scale), command1_->sizeHint().width() + int(40 * scale));
    const int buttonHeight =
        std::max(style::ButtonHeight(scale), command1_->sizeHint().height() + style::Px(6, scale));
    const int labelWidth = std::min(std::max(w - 40, 200), int(640 * scale));
    label1_->setFixedWidth(labelWidth);
    label1_->setFixedHeight(label1_->heightForWidth(labelWidth));
    const QSize frameSize =
        frame1_->sizeHint().expandedTo(QSize(buttonWidth + int(120 * scale), 0));
    printChoices_->layout()->activate();
    QSize choicesSize = printChoices_->sizeHint();

    // Printing and PDF sit side by side below the save. On a screen too low
    // for that row (the list of words left out needs its two lines) they
    // flank the save button instead, so the other buttons keep their places.
    const int between = int(12 * scale);
    const int half = (buttonWidth - between) / 2;
    const int noticeLines =
        leftOut_ ? 2 * leftOut_->fontMetrics().lineSpacing() + 2 * leftOut_->margin() : 0;
    // The three previews stand in a column; on a screen too low for that
    // the first two share a row.
    const int previewWidth =
        std::max(command1_->sizeHint().width(), command8_->sizeHint().width()) + int(24 * scale);
    const bool previewsFitARow = 2 * previewWidth + between <= w - 20;
    bool previewRow = false;
    bool printRow = true;
    bool flank = false; // printing beside the save, whatever the height
    const bool flankFits = w >= buttonWidth + 2 * (between + half) + 2 * between;
    int gap = 0, total = 0, noticeHeight = 0;
    const auto measure = [&] {
        const int previews = previewRow ? 2 : 3;
        const int gaps = (leftOutArea_ ? 10 : 9) + (choicesSize.isEmpty() ? 0 : 1) - (3 - previews);
        const int lowest = label1_->height() + (previews + 2) * buttonHeight +
                           choicesSize.height() + frameSize.height() + noticeLines;
        printRow = !flank && (lowest + gaps * 4 + 16 <= h || !flankFits);
        const int rows = previews + (printRow ? 2 : 1);
        gap = std::max(10, h / 40);
        const int fixed =
            label1_->height() + rows * buttonHeight + choicesSize.height() + frameSize.height();
        const int spaces = gaps - (printRow ? 0 : 1);
        total = fixed + spaces * gap;
        if (flank && !leftOutArea_ && total + 16 > h) {
            gap = std::max(6, (h - 16 - fixed) / spaces); // the last room there is
            total = fixed + spaces * gap;
        }
        noticeHeight = 0;
        if (leftOutArea_) {
            // The whole text when there is room, the gaps narrowed first; else
            // what room there is, at least two lines, and the list scrolls.
            const int needed = leftOut_->heightForWidth(labelWidth);
            const int room = h - 16 - fixed - needed;
            if (room < spaces * gap)
                gap = std::max(4, room / spaces);
            noticeHeight = std::min(needed, std::max(noticeLines, h - 16 - fixed - spaces * gap));
            total = fixed + noticeHeight + spaces * gap;
        }
    };
    measure();
    if (total + 16 > h && previewsFitARow) {
        previewRow = true;
        measure();
    }
    if (total + 16 > h && printRow && flankFits) {
        flank = true;
        measure();
    }
    // Where the boxes beside printing would push the options off the screen
    // or make the words left out scroll, they stay in the File menu alone.
    const bool scrolls = leftOutArea_ && noticeHeight < leftOut_->heightForWidth(labelWidth);
    printChoices_->setVisible(total + 16 <= h && !scrolls);
    if (printChoices_->isHidden()) {
        choicesSize = QSize(0, 0);
        flank = false;
        previewRow = false;
        measure();
        if (total + 16 > h && previewsFitARow) {
            previewRow = true;
            measure();
        }
    }
    int y = std::max(16, (h - total) * 2 / 5);
    const auto centre = [&](QWidget* control, int width, int height) {
        control->setGeometry((w - width) / 2, y, width, height);
        y += height + gap;
    };
    centre(label1_, labelWidth, label1_->height());
    if (leftOutArea_) {
        centre(leftOutArea_, labelWidth, noticeHeight);
        // A Tab stop only when there is something to scroll.
        const bool scrolls = noticeHeight < leftOut_->heightForWidth(labelWidth);
        leftOutArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
        leftOutArea_->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    }
    y += gap;
    if (previewRow) {
        const int x = (w - 2 * previewWidth - between) / 2;
        command1_->setGeometry(x, y, previewWidth, buttonHeight);
        command8_->setGeometry(x + previewWidth + between, y, previewWidth, buttonHeight);
        y += buttonHeight + gap;
        centre(playPreview_, buttonWidth, buttonHeight);
    } else {
        centre(command1_, buttonWidth, buttonHeight);
        centre(command8_, buttonWidth, buttonHeight);
        centre(playPreview_, buttonWidth, buttonHeight);
    }
    const int left = (w - buttonWidth) / 2;
    if (printRow) {
        centre(command2_, buttonWidth, buttonHeight);
        print_->setGeometry(left, y, half, buttonHeight);
        savePdf_->setGeometry(left + buttonWidth - half, y, half, buttonHeight);
    } else {
        print_->setGeometry(left - between - half, y, half, buttonHeight);
        savePdf_->setGeometry(left + buttonWidth + between, y, half, buttonHeight);
        command2_->setGeometry(left, y, buttonWidth, buttonHeight);
    }
    y += buttonHeight + gap;
    if (!printChoices_->isHidden())
        centre(printChoices_, choicesSize.width(), choicesSize.height());
    y += gap;
    centre(frame1_, frameSize.width(), frameSize.height());
}

void FormatForm::ShowFormatDialog(int slot, const std::function<FormatDialog*(QWidget*)>& make) {
    QPointer<FormatDialog>& dialog = formatDialogs_[static_cast<std::size_t>(slot)];
    if (dialog && dialog->isVisible()) {
        BringToFront(dialog);
        return;
    }
    dialog = make(this);
    dialog->ShowCentred();
}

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
    OpenPageInBrowser(TempPage("temp.htm"));
}

void FormatForm::PreviewPlayPage() {
    // The pages and play.htm of one run, so the quiz shows the same choices.
    if (!WriteAllPages())
        return;
    const std::filesystem::path file = TempFolder() / kPlayPageName;
    if (const Status written = WritePlayPage(State(), Lists(), Draws(), TempFolder(), file);
        !written.ok()) {
        Desktop().Message(FromCp1252(written.message()));
        return;
    }
    OpenPageInBrowser(PathToQString(file));
}

void FormatForm::PreviewAnswerKey() {
    if (State().ActivityKind == kStudyGuide) {
        Desktop().Message("No answer key is generated for a study guide.");
        return;
    }
    if (OpenPageInBrowser(TempPage("tempanswer.htm")) == kShellFileNotFound)
        Desktop().Message("You must preview the main page first to generate the answer key...");
}

void FormatForm::Save() {
    if (!WriteAllPages())
        return;
    OpenSaveSteps();
}

void FormatForm::Print() {
    if (!WriteAllPages())
        return;
    // The preview repaints from this run, whatever later runs draw.
    auto run = std::make_shared<PrintRun>();
    run->state = State();
    run->lists = Lists();
    run->draws = Draws();
    const PrintChoices choices = ChosenPrint(largePrint_, cards_);
    auto* dialog = new QPrintPreviewDialog(this);
    dialog->setObjectName("PrintPreview");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->printer()->setDocName(
        QFileInfo(SuggestedPdfName(run->state.HeadingText)).completeBaseName());
    dialog->printer()->setPageSize(*choices.paper);
    // A paper the teacher chooses (page setup, the print dialog) is kept
    // for the next printout and PDF.
    auto paper = std::make_shared<QPageSize::PageSizeId>(choices.paper->id());
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [run, choices, paper](QPrinter* printer) {
                const QPageSize now = printer->pageLayout().pageSize();
                if (now.id() != *paper) {
                    *paper = now.id();
                    StorePrintPaper(AppFolder(), now);
                }
                const Status painted = PaintActivity(run->state, run->lists, run->draws,
                                                     TempFolder(), *printer, choices);
                if (!painted.ok())
                    Desktop().Message(QString::fromStdString(painted.message()));
            });
    FitPreview(dialog);
    dialog->open();
}

void FormatForm::FitPreview(QPrintPreviewDialog* dialog) {
    const QList<QAction*> actions = dialog->findChildren<QAction*>();
    const auto named = [&](const char* text) -> QAction* {
        for (QAction* action : actions)
            if (action->text() == QLatin1String(text))
                return action;
        return nullptr;
    };
    if (QAction* fitWidth = named("Fit width"))
        fitWidth->trigger();
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        // Print and Close first, with their names: the rest may run behind
        // the toolbar's end on a small screen, those two never do.
        QAction* first = bar->actions().value(0);
        if (QAction* print = named("Print")) {
            bar->insertAction(first, print);
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(print)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        auto* close = new QAction(QStringLiteral("Close"), bar);
        close->setObjectName("PreviewClose");
        close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        connect(close, &QAction::triggered, dialog, &QDialog::reject);
        bar->insertAction(first, close);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(close))) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setObjectName("PreviewCloseButton");
        }
        bar->insertSeparator(first);
        const int icon = std::clamp(bar->iconSize().height(), 16, 24);
        bar->setIconSize(QSize(icon, icon));
    }
    if (QScreen* screen = this->screen())
        dialog->setGeometry(screen->availableGeometry());
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
}

void FormatForm::SaveAsPdf() {
    // The pages first: what cannot be written is told before a file is asked for.
    if (!WriteAllPages())
        return;
    const std::vector<std::filesystem::path> own = OwnFoldersForFiles();
    // Offered in the save screen's directory; its proposed folder is made
    // only by a save into it, so until then in the folder that would hold it.
    // Where that is one of the program's own folders (a run from the build
    // folder), in the home folder instead, as a list export is.
    QString directory = SaveStepsDirectory();
    if (!QFileInfo(directory).isDir())
        directory = QFileInfo(QDir::cleanPath(directory)).path();
    QString proposed = QDir(directory).filePath(SuggestedPdfName(State().HeadingText));
    if (!ExportTargetProblem(QStringToPath(proposed), own, State().ListFilePath).isEmpty())
        proposed = QDir::home().filePath(SuggestedPdfName(State().HeadingText));

    const QString target = Desktop().SaveFile(QStringLiteral("Save as PDF"),
                                              QStringLiteral("PDF documents (*.pdf)"), proposed);
    if (target.isEmpty())
        return;
    if (const QString problem =
            ExportTargetProblem(QStringToPath(target), own, State().ListFilePath);
        !problem.isEmpty()) {
        Desktop().Message(problem);
        return;
    }
    std::string missingFonts;
    const Status written =
        WriteActivityPdf(State(), Lists(), Draws(), TempFolder(), QStringToPath(target),
                         ChosenPrint(largePrint_, cards_), &missingFonts);
    if (!written.ok()) {
        Desktop().Message(QString::fromStdString(written.message()));
        return;
    }
    QString saved =
        QStringLiteral("The activity was saved as \"%1\".").arg(QDir::toNativeSeparators(target));
    if (!missingFonts.empty())
        saved += QLatin1Char(' ') + QString::fromStdString(missingFonts);
    Desktop().Message(saved);
}

void FormatForm::BackToTitle() {
    OpenTitle();
    CloseQuietly();
    CloseWizBack();
}

bool FormatForm::AskQuit() {
    // Quitting drops the activity not yet saved: Enter answers No.
    return Desktop().Message("Are you sure you want to quit?", Buttons::YesNo, "Are you sure?",
                             Answer::No) == Answer::Yes;
}

void FormatForm::Quit() {
    if (!AskQuit())
        return;
    CloseQuietly();
    EndProgram();
}

void FormatForm::CloseQuietly() {
    quietClose_ = true;
    close();
}

void FormatForm::closeEvent(QCloseEvent* event) {
    if (quietClose_ || ProgramEnded()) {
        event->accept();
        return;
    }
    if (!AskQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    quietClose_ = true;
    EndProgram();
}

void OpenFormatForm() {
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
