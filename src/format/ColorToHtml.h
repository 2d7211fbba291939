#pragma once
#include <cstdint>
#include <string>

namespace lq {

// A colour number of the colour dialog to its HTML colour text, by the fixed table.
std::string ColorToHtml(std::int32_t colorNumber);

} // namespace lq
