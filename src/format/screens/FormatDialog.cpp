/*
 * Gives the formatting windows their common look, size and closing rules, and holds the helpers
 * for option buttons and for choosing a picture. The base constructor fixes the scale first,
 * because LayOut, AddButton and ButtonRow, called while a dialog builds itself, measure with it;
 * ShowCentred then fits and shows the result. Closing runs through closeEvent, which lets a window
 * without Cancel go only after Finish or when the program has ended. ChoosePicture checks the
 * file, its name and its encoding before anything is copied. OnClick and ShowChecked belong
 * together: one reacts to the user's clicks, the other changes the marks silently.
 */
#include "format/screens/FormatDialog.h"

#include "format/BasicColors.h"
#include "format/TempPictures.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace lq {

namespace {

// A thin frame round the borderless window, so it stands out from the
// results screen behind it.
class Edge : public QWidget {
  public:
    explicit Edge(QWidget* window) : QWidget(window) {
        // The edge covers the whole window and lies on top, so without this it would take the
        // clicks meant for the controls.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName("Edge");
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0x50, 0x6E, 0x8C), 2));
        // A pen 2 wide is centred on its line, so the rectangle moves in by 1 to keep the full
        // stroke visible: in a window 100 wide the sides lie at x = 1 and x = 99.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

const char* const kPictureFilter = "Picture Files (*.jpg *.gif *.bmp)";

FormatDialog::FormatDialog(QWidget* owner, const char* objectName, const QString& accessibleTitle,
                           bool hasCancel)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), hasCancel_(hasCancel) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(accessibleTitle);
    setAccessibleName(accessibleTitle);
    // Closing deletes the object, so a dialog must be created with new and not be used after its
    // visit ends.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // A light ground of its own, should the picture be missing.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF6, 0xFA, 0xF4));
    ground.setColor(QPalette::WindowText, Qt::black);
    setPalette(ground);
    setAutoFillBackground(true);
    SetBackgroundPicture(this, ImagesFolder() / "webback2.jpg");
    // resizeEvent uses edge_ without a null test, so it must exist before the window is first
    // sized or shown.
    edge_ = new Edge(this);

    scale_ = style::Scale();
    setFont(style::BodyFont(scale_)); // the one text size of every screen
}

void FormatDialog::LayOut(QBoxLayout* layout) {
    const int unit = style::Spacing(scale_);
    layout->setContentsMargins(2 * unit, 2 * unit, 2 * unit, 2 * unit);
    layout->setSpacing(unit);
}

QPushButton* FormatDialog::AddButton(const char* objectName, const QString& caption, bool primary) {
    // Push buttons in a QDialog are auto-default, so a focused Cancel would answer Enter.
    // Switching that off for the others leaves Enter to the primary button.
    auto* button = Named(new QPushButton(caption, this), objectName, caption);
    if (primary)
        style::MakePrimary(button);
    else
        button->setAutoDefault(false);
    // Room round the caption, and never narrower than a short "OK".
    button->setMinimumSize(
        std::max(button->sizeHint().width() + 3 * style::Spacing(scale_), style::Px(90, scale_)),
        style::ButtonHeight(scale_));
    return button;
}

QHBoxLayout* FormatDialog::ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(style::Spacing(scale_));
    row->setContentsMargins(0, style::Spacing(scale_), 0, 0); // a gap above, apart from the choices
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

void FormatDialog::ShowCentred() {
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Cut down to the free screen area before moving, because the position depends on the
        // final size. A 500x300 window on a free area of 1024x768 at the origin has its corner at
        // (261, 233).
        resize(size().boundedTo(area.size()));
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    BringToFront(this);
}

void FormatDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The edge is in no layout and must follow the size by hand. It is raised because controls
    // created after it would otherwise lie above it.
    edge_->setGeometry(rect());
    edge_->raise();
}

void FormatDialog::Finish() {
    // Set before close(), which runs closeEvent at once; otherwise a dialog without Cancel would
    // refuse to close.
    finishing_ = true;
    close();
}

// Escape arrives here. QDialog's own reject is not called, so in a dialog without Cancel the key
// has no effect.
void FormatDialog::reject() {
    if (hasCancel_)
        CancelVisit();
}

void FormatDialog::closeEvent(QCloseEvent* event) {
    // Without a Cancel, OK is the only way out; the program itself may still
    // end with the window open.
    if (!hasCancel_ && !finishing_ && !ProgramEnded()) {
        event->ignore();
        return;
    }
    // Not QDialog's: that would turn every close into a reject (Escape).
    event->accept();
}

QLabel* DialogLabel(const QString& text, QWidget* parent, const char* objectName) {
    auto* label = new QLabel(text, parent);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    // A wrapped label's height depends on its width, which is why the dialogs give their main
    // sentence a minimum width.
    label->setWordWrap(true);
    return label;
}

void OnClick(QAbstractButton* button, QObject* context, std::function<void()> action) {
    // clicked, unlike toggled, is not sent for setChecked. The context ends the connection when it
    // is destroyed, so an action that captured the dialog cannot run after it is gone.
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [action = std::move(action)] { action(); });
}

PictureChoice ChoosePicture() {
    PictureChoice choice;
    const QString path = Desktop().OpenFile(kPictureDialogTitle, kPictureFilter, QString());
    if (path.isEmpty())
        return choice;
    // An empty path has returned with the default outcome, Cancelled. From here every early return
    // means Refused, until the copy has succeeded.
    choice.outcome = PictureChoice::Refused;
    const QString shownName = PathToQString(PictureFileName(QStringToPath(path).string()));

    // A page pointing at something no browser can draw is a broken page.
    QString notAFile;
    if (ReadPictureFile(path, &notAFile).isNull()) {
        if (!notAFile.isEmpty())
            Desktop().Message(notAFile + " Please choose a JPEG, GIF or BMP picture. Your "
                                         "earlier choice is kept.");
        else
            Desktop().Message(QString("The file \"%1\" cannot be used: it could not be read as "
                                      "a picture. Please choose a JPEG, GIF or BMP picture. Your "
                                      "earlier choice is kept.")
                                  .arg(shownName));
        return choice;
    }
    const std::string name = PictureFileName(QStringToPath(path).string());
    if (!PictureNameFitsPage(name)) {
        Desktop().Message(QString("The picture \"%1\" cannot be used on a web page because its "
                                  "name contains a quotation mark, \"<\" or \">\". Please "
                                  "rename the file and choose it again. Your earlier choice is "
                                  "kept.")
                              .arg(shownName));
        return choice;
    }
    std::string pageName;
    QString bad;
    // The page is Windows-1252 text, so a name in Cyrillic letters, for example, is turned down
    // here before anything is copied.
    if (!ToCp1252(shownName, pageName, &bad)) {
        Desktop().Message(QString("The picture \"%1\" cannot be used on a web page because its "
                                  "name contains \"%2\". Please rename the file and choose it "
                                  "again. Your earlier choice is kept.")
                              .arg(shownName, bad));
        return choice;
    }
    auto copied = CopyPictureToTemp(QStringToPath(path), TempFolder());
    if (!copied) {
        Desktop().Message(PathToQString(copied.message()) + " Your earlier choice is kept.");
        return choice;
    }
    choice.outcome = PictureChoice::Chosen;
    choice.fileName = *copied;
    // Converted again because the copy may have a new name, such as "cat-2.jpg" for "cat.jpg". The
    // added part is plain ASCII, so a name that passed the test above converts here too.
    ToCp1252(PathToQString(*copied), choice.pageName);
    return choice;
}

void ShowChecked(const QList<QRadioButton*>& options, int index) {
    for (int i = 0; i < options.size(); ++i) {
        QRadioButton* option = options[i];
        const QSignalBlocker quiet(option);
        const bool exclusive = option->autoExclusive();
        // Qt does not let the checked button of an exclusive group be unchecked, so index -1 could
        // not clear the marks without this. The blocker keeps signals quiet until the end of each
        // round.
        option->setAutoExclusive(false);
        option->setChecked(i == index);
        option->setAutoExclusive(exclusive);
    }
}

// None is checked after ShowChecked with -1, for example, and the answer is then -1 as well.
int CheckedIndex(const QList<QRadioButton*>& options) {
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

QList<PickerColor> BasicPickerColors() {
    QList<PickerColor> colors;
    // Colours and names are matched by position, so the name table needs an entry for each colour,
    // in the same order.
    for (std::size_t i = 0; i < kBasicColorsRgb.size(); ++i)
        colors.push_back({kBasicColorsRgb[i], QString::fromLatin1(kBasicColorNames[i])});
    return colors;
}

} // namespace lq
