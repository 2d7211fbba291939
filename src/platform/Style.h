#pragma once
// The one look of every screen: fonts, the button height, the spacing unit
// and how the primary action is shown. Sizes are given as on an 800x600
// screen and grow with the screen (ScreenScale), so a screen keeps its
// proportions at any size.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QApplication;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace lq::style {

// How much larger than at 800x600 this screen draws (1 up to 800x600).
double Scale();
// A length given for an 800x600 screen, in pixels of this screen.
int Px(double length800, double scale = Scale());

// Body text of every screen, in points at 800x600.
inline constexpr double kBodyPoints = 10.0;
QFont BodyFont(double scale = Scale());
// A text that leads a screen or a group (bold, a step larger).
QFont EmphasisFont(double scale = Scale());
// The heading of a full-screen step.
QFont HeadingFont(double scale = Scale());

// One height for every push button, one spacing unit (margins are 2 units).
int ButtonHeight(double scale = Scale());
int Spacing(double scale = Scale());

// The primary action of a screen: bold caption, and Enter presses it. Outside
// a dialog, a button that takes the focus by Tab is drawn as the default
// instead while it has the focus (as a dialog does), so the button drawn as
// the default is always the one Enter presses.
void MakePrimary(QPushButton* button);

// The ring drawn around the control that has the keyboard, on every screen.
QColor FocusColor();
// How far the ring reaches outside its control, and how thick it is.
int FocusRingOutside(double scale = Scale());
int FocusRingWidth(double scale = Scale());

// A group box on a light ground that lies exactly inside its frame, with a
// black caption.
void FramedGroup(QGroupBox* group);

// The screen's area in logical pixels (the whole primary screen).
QRect ScreenArea();

// Once at start: the application font at this screen's scale, so message
// boxes, the folder picker and every other window grow alike, check and
// option boxes drawn to match the text, push buttons that take the focus by
// Tab only (a click leaves the focus, and the default button, where they
// were), and a clearly visible ring around the control that has the focus.
void ApplyApplicationStyle();

// Gives every button, check box and option button of `window` that has no
// accessible name its visible text, and every box with a buddy label that
// label's text. Lists, scroll bars and pictures are named by their screens.
void NameControls(QWidget* window);

} // namespace lq::style
