/*
 * Pure arithmetic and formatting on the numbers passed in; a value of zero or more gets a leading
 * space where a negative one has its minus sign.
 */
#include "base/Display.h"

#include <cmath>

namespace lq {

double ScreenColorCount(int planes, int bitsPerPixel) {
    return std::pow(2.0, static_cast<double>(planes) * static_cast<double>(bitsPerPixel));
}

bool NeedsColorWarning(double colorCount) { return colorCount == 256.0; }

bool NeedsResolutionWarning(int widthTwips) { return widthTwips != 12000; }

std::string NumberWithSign(long value) {
    if (value < 0)
        return std::to_string(value);
    return " " + std::to_string(value);
}

} // namespace lq
