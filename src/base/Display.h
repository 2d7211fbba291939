#pragma once
// The start-up display checks, as arithmetic the screens apply.
#include <string>

namespace lq {

// 2 raised to (planes x bits per pixel).
double ScreenColorCount(int planes, int bitsPerPixel);
// True for exactly 256 colours.
bool NeedsColorWarning(double colorCount);
// True unless the screen is exactly 12000 twips wide.
bool NeedsResolutionWarning(int widthTwips);
// The width after one leading space: " 15360".
std::string NumberWithSign(long value);

} // namespace lq
