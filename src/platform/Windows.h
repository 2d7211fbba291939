#pragma once
class QWidget;
class QSize;

namespace lq {

// Puts a shown window in front and gives it the keyboard. (The offscreen
// window system of the tests cannot raise; it is skipped there.)
void BringToFront(QWidget* window);

// How much larger than on an 800x600 screen a screen of that size draws its
// texts and controls: 1 up to 800x600, then growing gently with the smaller
// of the two ratios, and never above 2.
double ScreenScale(const QSize& area);

} // namespace lq
