#pragma once
#include <cstdint>
#include <string>

namespace lq {

// A colour number of the colour dialog (0x00BBGGRR) to its HTML colour text:
// "#RRGGBB" of its low three bytes.
std::string ColorToHtml(std::int32_t colorNumber);

} // namespace lq
