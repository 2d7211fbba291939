// The About box of the title screen's "Info".
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lq {

// The maker's web site, shown and opened by the link.
inline constexpr const char* kMakerWebAddress = "https://www.lexiquill.example/";

namespace {

// A label that acts as a link for mouse and keyboard alike. Both ways run the callback given at
// construction, so the label itself knows nothing of what is opened.
class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("color: #0000C0;");
        // Reached by Tab and followed by Enter or the space bar.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(text);
        setAccessibleDescription("Opens the web site in the browser");
    }

  protected:
    // The activating keys stop here; passed on, Enter would reach the dialog and could press its
    // default button. Other keys go to the base class, so Escape still closes the dialog.
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            onClick_();
            return;
        default:
            QLabel::keyPressEvent(event);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both
        // shrink by one. On a label 100 pixels wide the right edge then falls on column 99, the
        // last visible one.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    // Qt sends the release to the widget that was pressed, even when the pointer has left it. The
    // position test therefore lets the user cancel a click by dragging off the link.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// A dialog that closes itself once the user turns to another window. It is deleted on closing, so
// it must be created with new and no pointer to it may be kept afterwards.
class AboutForm : public QDialog {
  public:
    explicit AboutForm(QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
        setObjectName("AboutForm");
        setWindowTitle("About Lexiquill");
        setAttribute(Qt::WA_DeleteOnClose);
        // A light ground of its own, should the picture be missing.
        QPalette ground = palette();
        ground.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xE7));
        setPalette(ground);
        setAutoFillBackground(true);
        SetBackgroundPicture(this, ImagesFolder() / "webback1.jpg");

        auto* layout = new QVBoxLayout(this);
        const int unit = style::Spacing();
        layout->setContentsMargins(4 * unit, 3 * unit, 4 * unit, 3 * unit);
        layout->setSpacing(unit);

        auto* name = new QLabel(kProgramName, this);
        name->setObjectName("Label1");
        QFont big = style::HeadingFont();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        name->setFont(big);
        name->setAlignment(Qt::AlignCenter);

        auto* version = new QLabel("Version 1.0b", this);
        version->setObjectName("Label2");
        version->setAlignment(Qt::AlignCenter);

        auto* visit = new QLabel("For other great educational products, visit:", this);
        visit->setObjectName("Label3");
        visit->setAlignment(Qt::AlignCenter);

        // The callback holds a bare this; the label is a child of the dialog and is destroyed with
        // it.
        auto* link = new LinkLabel(kMakerWebAddress, this, [this] { OpenLink(); });
        link->setObjectName("WebLink");
        link->setAlignment(Qt::AlignCenter);

        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("OKButton");
        ok->setMinimumSize(ok->sizeHint().width() + 3 * unit, style::ButtonHeight());
        style::MakePrimary(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::close);

        // The texts sit on the picture: give them a plain, readable ink.
        for (QLabel* l : {name, version, visit})
            l->setStyleSheet("color: black;");

        layout->addWidget(name);
        layout->addWidget(version);
        layout->addSpacing(unit);
        layout->addWidget(visit);
        layout->addWidget(link);
        layout->addSpacing(unit);
        layout->addWidget(ok, 0, Qt::AlignHCenter);

        setTabOrder(link, ok);
        // The link comes before the button in the Tab order, but the focus starts on OK, so Enter
        // on a fresh dialog closes it instead of opening the browser.
        ok->setFocus();
        style::NameControls(this);
        // Taken after the layout is filled, since the size hint depends on it. The zero height
        // leaves the hint's height alone: a hint of 300 by 200 with a minimum width of 420 gives
        // 420 by 200.
        setFixedSize(sizeHint().expandedTo(QSize(style::Px(420), 0)));
        // Needs the final size set above, because rect() supplies the half width and height. On a
        // 1920 by 1080 screen at the origin, a 420 by 200 dialog goes to (959 - 209, 539 - 99),
        // which is (750, 440).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }

  protected:
    // The same event type reports both gaining and losing activation, so isActiveWindow() tells
    // them apart. A loss closes the dialog only after it has been active once and while no message
    // of its own is up.
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::ActivationChange)
            return;
        if (isActiveWindow())
            wasActive_ = true;
        else if (wasActive_ && !inMessage_)
            close(); // the user clicked another window
    }

  private:
    void OpenLink() {
        if (Desktop().OpenDocument(kMakerWebAddress) == kShellFileNotFound) {
            // The message box takes the activation away from this dialog. Without the flag,
            // changeEvent would close the dialog underneath its own message.
            inMessage_ = true;
            Desktop().Message("Unable to connect to web site.");
            inMessage_ = false;
        }
    }

    // Set at the first activation and never cleared, so a change that arrives before the dialog
    // was ever active does not close it.
    bool wasActive_ = false;
    bool inMessage_ = false;
};

} // namespace

// Returns at once, as show() does not wait for the dialog to close. The dialog frees itself
// through WA_DeleteOnClose.
void OpenAboutForm(QWidget* owner) {
    auto* about = new AboutForm(owner);
    about->show();
    BringToFront(about);
}

} // namespace lq
