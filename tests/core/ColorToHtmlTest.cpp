/*
 * Checks the conversion from a colour number, which keeps red in its low byte, to the #RRGGBB text
 * used in pages. Fixed pairs pin the results, and a separate byte swap confirms the pairs
 * themselves. The basic colours are then taken from RGB to number, to text and back again, which
 * ties the two headers together.
 */
#include "format/ColorToHtml.h"
#include "format/BasicColors.h"

#include <cstdio>
#include <set>

#include <gtest/gtest.h>

using namespace lq;

TEST(ColorToHtml, PaletteColoursBecomeRedGreenBlue) {
    // For example, 8421631 is 0x8080FF: red FF, green 80 and blue 80, hence #FF8080.
    const std::pair<std::int32_t, const char*> table[] = {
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
    for (const auto& [number, html] : table) {
        EXPECT_EQ(ColorToHtml(number), html) << number;
        // the table is the colour's bytes swapped from 0x00BBGGRR to #RRGGBB
        char swapped[8];
        // The masks keep each part to two digits, so the text is always seven characters and fits
        // the eight with its terminator.
        std::snprintf(swapped, sizeof swapped, "#%02X%02X%02X", number & 0xFF, (number >> 8) & 0xFF,
                      (number >> 16) & 0xFF);
        EXPECT_STREQ(html, swapped);
    }
}

// None of these numbers is in the table above. Small ones show that zero bytes keep their digits:
// 0x000040 has only red and must still give six digits.
TEST(ColorToHtml, OtherColoursAreWrittenAsTheColourPicked) {
    EXPECT_EQ(ColorToHtml(0), "#000000");
    EXPECT_EQ(ColorToHtml(16777215), "#FFFFFF");
    EXPECT_EQ(ColorToHtml(12632256), "#C0C0C0");
    EXPECT_EQ(ColorToHtml(0xC0FFFF), "#FFFFC0"); // blue C0 is the last byte
    EXPECT_EQ(ColorToHtml(0x000080), "#800000"); // maroon, once written "80"
    EXPECT_EQ(ColorToHtml(0x000040), "#400000");
    EXPECT_EQ(ColorToHtml(0x80FF00), "#00FF80"); // once written "80FF00", another green
}

TEST(ColorToHtml, EveryBasicColourIsWrittenAsItsOwnRgb) {
    std::set<std::int32_t> basic;
    for (const std::uint32_t rgb : kBasicColorsRgb) {
        const std::int32_t number = ColorNumberFromRgb(rgb);
        basic.insert(number);
        char expected[8];
        // RGB values already stand in written order, so no swap is needed; %06X keeps leading
        // zeros, as in #0000FF.
        std::snprintf(expected, sizeof expected, "#%06X", rgb);
        EXPECT_EQ(ColorToHtml(number), expected);
        EXPECT_EQ(RgbFromColorNumber(number), rgb);
    }
    // The set merges equal numbers, so one repeated swatch brings 48 down to 47.
    EXPECT_EQ(basic.size(), 47u) << "48 swatches, 400040 twice";
    EXPECT_EQ(ColorNumberFromRgb(0xFF0000), 255); // red in the low byte
    EXPECT_EQ(ColorNumberFromRgb(0x0000FF), 16711680);
    // The same numbers as in the first test's table; each must be among the basic colours, so a
    // change to one list belongs in both.
    for (const std::int32_t tableColour :
         {255,      8421631,  8454143, 16777088, 16744448, 12615935, 65408,    4259584,  16776960,
          12615680, 12615808, 4210816, 4227327,  65280,    8421376,  8404992,  16744576, 4194432,
          8388863,  33023,    32768,   4227072,  16711680, 10485760, 16711808, 16512,    16384,
          4210688,  8388608,  4194304, 8388672,  4227200,  8421440})
        EXPECT_TRUE(basic.count(tableColour)) << tableColour;
}
