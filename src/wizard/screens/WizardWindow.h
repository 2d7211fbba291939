#pragma once
// What the wizard's windows share: the background picture, centring, the
// Escape key that leaves the wizard (seen before any control gets it) and what
// a close that does not come from the program itself does.
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lq {

class WizardWindow : public QWidget {
    Q_OBJECT
  public:
    enum Behaviour {
        kPlain = 0,
        kEscapeToTitle = 1, // Escape opens the title screen and closes the wizard
        kRefuseClose = 2,   // a close request from outside is refused
        kCloseToTitle = 4,  // a close request from outside goes back to the title screen
    };

    // A borderless window named `name` (its objectName) with `picture` of
    // the images folder stretched behind its controls.
    WizardWindow(const char* name, const QString& caption, int behaviour,
                 const char* picture = "webback2.jpg");

    // Closes the window as the program does (never refused).
    void CloseScreen();

  protected:
    // Sizes the window to `width` (height from its layout, at least
    // `minHeight`), both as on an 800x600 screen and grown with the screen,
    // and centres it in the steps' area below the backdrop's heading.
    void CentreOnScreen(int width, int minHeight = 0);

    // A label with text that wraps, a button with an object name.
    QLabel* MakeLabel(const char* name, const QString& text, bool wrap = true);
    QPushButton* MakeButton(const char* name, const QString& text);
    // The button that Enter presses wherever the focus is not on a button.
    void SetPrimary(QPushButton* button);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void InstallKeyPreview(QObject* object);

    int behaviour_;
    bool closingByProgram_ = false;
    QPushButton* primary_ = nullptr;
};

// Where the wizard's step windows stand: the screen below the backdrop's
// heading, so a step never hides "Follow the steps below...".
QRect StepArea();
// The backdrop's heading: its font and its top left corner.
QFont BackdropHeadingFont();
QPoint BackdropHeadingPlace();

// The title screen in front and no wizard window left: the backdrop and
// `current` close.
void LeaveWizardToTitle(WizardWindow* current);

// The text of a core string for a control.
QString Text(const std::string& cp1252);

} // namespace lq
