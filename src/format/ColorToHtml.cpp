#include "format/ColorToHtml.h"

#include <cstdio>

namespace lq {

namespace {

struct ColorRow {
    std::int32_t Number;
    const char* Html;
};

// The colours of the colour dialog's palette, each with its #RRGGBB form.
// Any other number is written as #RRGGBB of its bytes too, so the page shows
// the colour picked.
constexpr ColorRow kColorTable[] = {
    {255, "#FF0000"},      {8421631, "#FF8080"},  {8454143, "#FFFF80"},  {16777088, "#80FFFF"},
    {16744448, "#0080FF"}, {12615935, "#FF80C0"}, {65408, "#80FF00"},    {4259584, "#00FF40"},
    {16776960, "#00FFFF"}, {12615680, "#0080C0"}, {12615808, "#8080C0"}, {4210816, "#804040"},
    {4227327, "#FF8040"},  {65280, "#00FF00"},    {8421376, "#008080"},  {8404992, "#004080"},
    {16744576, "#8080FF"}, {4194432, "#800040"},  {8388863, "#FF0080"},  {33023, "#FF8000"},
    {32768, "#008000"},    {4227072, "#008040"},  {16711680, "#0000FF"}, {10485760, "#0000A0"},
    {16711808, "#8000FF"}, {16512, "#804000"},    {16384, "#004000"},    {4210688, "#004040"},
    {8388608, "#000080"},  {4194304, "#000040"},  {8388672, "#400080"},  {4227200, "#808040"},
    {8421440, "#408080"},
};
static_assert(sizeof(kColorTable) / sizeof(kColorTable[0]) == 33);

} // namespace

std::string ColorToHtml(std::int32_t colorNumber) {
    for (const auto& row : kColorTable)
        if (row.Number == colorNumber)
            return row.Html;
    const auto n = static_cast<std::uint32_t>(colorNumber);
    char html[8];
    std::snprintf(html, sizeof html, "#%02X%02X%02X", n & 0xFFu, (n >> 8) & 0xFFu,
                  (n >> 16) & 0xFFu);
    return html;
}

} // namespace lq
