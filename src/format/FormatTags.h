#pragma once
// The HTML fragments the formatting dialogs store in the page format. Each
// is a pure function of the choices, so the exact forms are tested from
// tables; the dialogs only gather the choices.
#include "base/ActivityState.h"

#include <cstdint>
#include <string>

namespace lq {

// --- Heading ---
// The whole number at the start of a size text ("4" gives 4; "" gives 0).
int SizeNumber(const std::string& sizeText);
// `count` copies of "<big>" when count > 1, else "".
std::string HeadingSizeTagsFor(int count);
// The preview's point size for a heading size: size x 6 + 6.
int HeadingPreviewPoints(int size);
// face="<font>" and one space.
std::string HeadingFontAttrFor(const std::string& fontName);
// color="<html colour>" and one space.
std::string HeadingColorAttrFor(std::int32_t colorNumber);
// <strong>, <em>, <u> for the ticked styles, in that order.
std::string HeadingStyleTagsFor(bool bold, bool italic, bool underline);

// --- Background and clip art ---
inline constexpr const char* kNoBackgroundTag = "<Body>";
std::string BackgroundColorTag(std::int32_t colorNumber);
std::string BackgroundPictureTag(const std::string& pictureName);
std::string ClipArtTagFor(const std::string& pictureName);
// The picture a stored tag names ("" for none): the background of a body
// or table tag, the src of a clip-art tag.
std::string BackgroundNamedIn(const std::string& tag);
std::string ClipArtNamedIn(const std::string& clipArtTag);

// --- Puzzle area ---
// face="<font>" and one space, as the puzzle area dialog keeps it.
std::string FaceAttrFor(const std::string& fontName);
// The opening table tag of a word search or crossword puzzle area. An empty
// text leaves its attribute out.
std::string PuzzleTableTagFor(std::int16_t activityKind, const std::string& borderColorText,
                              const std::string& backColorText, const std::string& pictureName);
// The font attributes of the page text: for a word search or crossword the
// letters colour when one is set, else `current` unchanged; for the other
// activities the letters colour (if set), one space and the face attribute.
std::string PageFontAttrFor(std::int16_t activityKind, const std::string& current,
                            const std::string& lettersColorText, const std::string& faceAttr);

} // namespace lq
