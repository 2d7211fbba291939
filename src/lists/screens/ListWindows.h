#pragma once
// What the list screens share: the small windows that close when the teacher
// turns to another window, the checks of typed text, and the list store.
#include "lists/ListStore.h"
#include "lists/StorableText.h"
#include "platform/Platform.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

// The list file of the run.
ListStore TheListStore();

// A message of a list screen. While it is up, the small list windows do not
// take the box's activation as the teacher turning away.
Answer ListMessage(const QString& text, Buttons buttons = Buttons::Ok,
                   const QString& caption = QString(),
                   std::optional<Answer> defaultAnswer = std::nullopt);
// The same for an input box.
bool ListInputBox(const QString& prompt, const QString& caption, QString& text);

// Converts typed text for the list file. When it cannot be stored, tells the
// teacher why, puts the focus back in `box` (when given) and returns false;
// the typed text stays as it was.
bool TakeStorable(const QString& text, TextUse use, std::string& bytes, QWidget* box = nullptr);

// The text of list file bytes for a control: a list name.
QString ListText(const std::string& cp1252);
// A word or meaning for a control, every letter shown as itself.
QString WordText(const std::string& cp1252);

// A small fixed window centred on the screen with "webback1.jpg" behind it.
// It closes, as if cancelled, when the teacher activates a window that is
// not its own (the title screen behind it, another program). Its own message
// boxes and child windows do not count.
class FocusWindow : public QDialog {
  public:
    FocusWindow(const char* name, const QString& caption, QWidget* owner);

    // Fixes the size from the layout (at least `minWidth` wide) and centres.
    void FixAndCentre(int minWidth);

  protected:
    QPushButton* MakeButton(const char* name, const QString& text);
    QLabel* MakeLabel(const char* name, const QString& text);
    QLineEdit* MakeBox(const char* name, const QString& accessibleName);

    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CheckStillOwnsFocus();
    bool wasActive_ = false;
};

// Whether `other` is `self` or one of its windows (by parent chain).
bool IsOwnWindow(const QWidget* self, const QWidget* other);

// The font scale of full-screen and small list windows on this screen.
double ListScale();

// The text size, colours and background picture of the full-screen list
// editor and builder.
void SetFullScreenListGround(QWidget* screen);

} // namespace lq
