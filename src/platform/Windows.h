#pragma once
class QWidget;

namespace lq {

// Puts a shown window in front and gives it the keyboard. (The offscreen
// window system of the tests cannot raise; it is skipped there.)
void BringToFront(QWidget* window);

} // namespace lq
