#pragma once
// What the five formatting dialogs share: a borderless window over the
// picture "webback2.jpg", centred on the screen, drawn larger on a larger
// screen, shown without blocking the results screen. Escape is Cancel where
// the dialog has one and does nothing where OK is the only way out.
#include "platform/Platform.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QLabel;

namespace lq {

class FormatDialog : public QDialog {
  public:
    // The window closes (and is deleted) once the visit ends.
    FormatDialog(QWidget* owner, const char* objectName, const QString& accessibleTitle,
                 bool hasCancel);

    // Sizes the window to its controls, centres it on the screen and shows it
    // in front.
    void ShowCentred();

  protected:
    // How much larger than at 800x600 this screen draws.
    double Scale() const { return scale_; }
    // Ends the visit: the window closes.
    void Finish();
    // The margins and spacing every formatting dialog uses.
    void LayOut(QBoxLayout* layout);
    // A push button at the one button height; the primary one is the
    // default (Enter) and shown as such.
    QPushButton* AddButton(const char* objectName, const QString& caption, bool primary = false);
    // The dialog's buttons, centred in a row.
    QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
    // Runs on Escape when the dialog has a Cancel.
    virtual void CancelVisit() { Finish(); }

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* edge_ = nullptr;
    double scale_ = 1.0;
    bool hasCancel_ = false;
    bool finishing_ = false;
};

// Gives a control its object name and the name a screen reader says.
template <typename W> W* Named(W* widget, const char* objectName, const QString& spoken) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(spoken);
    return widget;
}

// A label that reads well over the dialog's picture.
QLabel* DialogLabel(const QString& text, QWidget* parent, const char* objectName = nullptr);

// Connects a button's user click (mouse, Space, or an arrow key in a group
// of option buttons), never a change made by the program.
void OnClick(QAbstractButton* button, QObject* context, std::function<void()> action);

// The colours the colour picker offers: the 48 basic colours with their names.
QList<PickerColor> BasicPickerColors();

// The open-file filter of the picture dialogs.
extern const char* const kPictureFilter;
inline constexpr const char* kPictureDialogTitle = "Choose a Picture...";
inline constexpr const char* kNoPicturePicked = "No Picture Picked...";

} // namespace lq

#include <QList>
#include <string>

class QRadioButton;

namespace lq {

// Asks for a picture file, checks that it is a picture a page can show
// under its name, and copies it into the temp folder.
struct PictureChoice {
    enum Outcome { Chosen, Cancelled, Refused } outcome = Cancelled;
    std::string fileName; // of the copy in the temp folder
    std::string pageName; // the same name as the page's Windows-1252 text
};
// Refused means the teacher has been told why; nothing was copied.
PictureChoice ChoosePicture();

// Shows option `index` of `options` checked (-1: none) without running any
// option's action.
void ShowChecked(const QList<QRadioButton*>& options, int index);
// The index of the checked option, or -1.
int CheckedIndex(const QList<QRadioButton*>& options);

} // namespace lq
