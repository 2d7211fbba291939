/*
 * Holds what the list screens share: the FocusWindow base, message boxes, the check of typed text
 * and the scale. A FocusWindow closes itself once the focus goes to a window that is neither
 * itself nor a child of it. Its own message boxes would set that off too, so ListMessage and
 * ListInputBox raise g_ownDialogs while they are up, and the focus checks do nothing until it is
 * back at zero. A screen calls FixAndCentre once its widgets are in place.
 */
#include "lists/screens/ListWindows.h"
#include "platform/Style.h"

#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Windows.h"
#include "text/CharacterReferences.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace lq {
namespace {

int g_ownDialogs = 0; // a list screen's message or input box is up

// Tied to a scope, so the count goes down on each way out of the function. A count, unlike a flag,
// stays right when one box opens over another.
struct OwnDialog {
    OwnDialog() { ++g_ownDialogs; }
    ~OwnDialog() { --g_ownDialogs; }
};

} // namespace

ListStore TheListStore() {
    return ListStore(State().ListFilePath);
}

Answer ListMessage(const QString& text, Buttons buttons, const QString& caption,
                   std::optional<Answer> defaultAnswer) {
    OwnDialog own;
    return Desktop().Message(text, buttons, caption, defaultAnswer);
}

bool ListInputBox(const QString& prompt, const QString& caption, QString& text) {
    OwnDialog own;
    return Desktop().InputBox(prompt, caption, text);
}

// Sets bytes on success alone and leaves them as they were on failure. box gets the focus after
// the message and may be null.
bool TakeStorable(const QString& text, TextUse use, std::string& bytes, QWidget* box) {
    StorableCheck check = CheckStorable(text.toStdString(), use);
    if (check.ok()) {
        bytes = std::move(check.Bytes);
        return true;
    }
    ListMessage(QString::fromStdString(StorableMessage(check, use)));
    if (box)
        box->setFocus();
    return false;
}

QString ListText(const std::string& cp1252) {
    return FromCp1252(cp1252);
}

QString WordText(const std::string& cp1252) {
    return ListWordText(cp1252);
}

double ListScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ScreenScale(screen->availableGeometry().size()) : 1.0;
}

// Walks from other up through its parents, so a child dialog of self counts as its own while the
// owner of self does not. A null other gives false.
bool IsOwnWindow(const QWidget* self, const QWidget* other) {
    for (const QWidget* w = other; w; w = w->parentWidget())
        if (w == self)
            return true;
    return false;
}

FocusWindow::FocusWindow(const char* name, const QString& caption, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xE7));
    ground.setColor(QPalette::WindowText, Qt::black);
    setPalette(ground);
    setAutoFillBackground(true);
    setFont(style::BodyFont()); // the one text size of every screen
    SetBackgroundPicture(this, ImagesFolder() / "webback1.jpg");
}

// Needs the finished layout, since the size comes from its hint. minWidth is scaled: 380 at a
// scale of 1.5 gives at least 570 pixels. The size is set before the move, because the centring
// uses rect().
void FocusWindow::FixAndCentre(int minWidth) {
    adjustSize();
    setFixedSize(sizeHint().expandedTo(QSize(static_cast<int>(minWidth * ListScale()), 0)));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPushButton* FocusWindow::MakeButton(const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // A screen reader should get the bare word: "&Save..." becomes "Save".
    b->setAccessibleName(QString(text).remove('&').remove("..."));
    // No default button: Enter in a box does what that box says, Enter on a
    // button presses it (keyPressEvent).
    b->setAutoDefault(false);
    b->setMinimumSize(
        std::max(static_cast<int>(90 * ListScale()), b->sizeHint().width() + 3 * style::Spacing()),
        style::ButtonHeight());
    return b;
}

QLabel* FocusWindow::MakeLabel(const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* FocusWindow::MakeBox(const char* name, const QString& accessibleName) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

void FocusWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return;
        }
        return; // never a hidden default button
    }
    QDialog::keyPressEvent(event);
}

void FocusWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        wasActive_ = true;
        return;
    }
    // A window that has not been active yet must not close for being inactive, as while it is
    // opening.
    if (!wasActive_ || g_ownDialogs > 0)
        return;
    // Decided once the window system has settled which window is active.
    QTimer::singleShot(0, this, [this] { CheckStillOwnsFocus(); });
}

// Runs from the event loop, so the conditions are tested again: a message box may have opened
// meanwhile. With another program in front, activeWindow() is null, which counts as lost focus.
void FocusWindow::CheckStillOwnsFocus() {
    if (!isVisible() || g_ownDialogs > 0)
        return;
    if (IsOwnWindow(this, QApplication::activeWindow()) ||
        IsOwnWindow(this, QApplication::activeModalWidget()))
        return;
    close(); // as if cancelled
}

// Takes a plain QWidget, so a screen that is no FocusWindow can have the font, ground colour and
// picture too.
void SetFullScreenListGround(QWidget* screen) {
    screen->setFont(style::BodyFont()); // the one text size of every screen
    QPalette ground = screen->palette();
    ground.setColor(QPalette::Window, QColor(0xE8, 0xF0, 0xFF));
    ground.setColor(QPalette::WindowText, Qt::black);
    screen->setPalette(ground);
    screen->setAutoFillBackground(true);
    SetBackgroundPicture(screen, ImagesFolder() / "webback2.jpg");
}

} // namespace lq
