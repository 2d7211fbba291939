/*
 * Builds HTML tags and attributes by joining strings, and gets picture names back out of such tags
 * by searching for an attribute's exact text. The readers therefore depend on the writers'
 * spelling, spaces and case included, and the two must change together. Heading and background
 * colours come in as numbers and go through ColorToHtml, while the puzzle and page font functions
 * take colours already as text, where empty means none chosen.
 */
#include "format/FormatTags.h"

#include "format/ColorToHtml.h"

#include <cctype>

namespace lq {

int SizeNumber(const std::string& sizeText) {
    std::size_t i = 0;
    while (i < sizeText.size() && sizeText[i] == ' ')
        ++i;
    int n = 0;
    // Stopping once the value passes 1000 keeps n far from int overflow: "12345" gives 1234, and
    // no result exceeds 10009.
    for (; i < sizeText.size() && std::isdigit(static_cast<unsigned char>(sizeText[i])); ++i) {
        n = n * 10 + (sizeText[i] - '0');
        if (n > 1000)
            break;
    }
    return n;
}

std::string HeadingSizeTagsFor(int count) {
    std::string tags;
    if (count > 1)
        for (int i = 0; i < count; ++i)
            tags += "<big>";
    return tags;
}

int HeadingPreviewPoints(int size) {
    return size * 6 + 6;
}

std::string HeadingFontAttrFor(const std::string& fontName) {
    return "face=\"" + fontName + "\" ";
}

std::string HeadingColorAttrFor(std::int32_t colorNumber) {
    return "color=\"" + ColorToHtml(colorNumber) + "\" ";
}

std::string HeadingStyleTagsFor(bool bold, bool italic, bool underline) {
    std::string tags;
    if (bold)
        tags += "<strong>";
    if (italic)
        tags += "<em>";
    if (underline)
        tags += "<u>";
    return tags;
}

std::string BackgroundColorTag(std::int32_t colorNumber) {
    return "<body bgcolor=\"" + ColorToHtml(colorNumber) + "\">";
}

std::string BackgroundPictureTag(const std::string& pictureName) {
    return "<Body background=\"" + pictureName + "\">";
}

std::string ClipArtTagFor(const std::string& pictureName) {
    return "<img src =\"" + pictureName + "\"width=\"48\"height=\"48\">";
}

namespace {

// The quoted value after `attribute` (which ends with the opening quote).
std::string QuotedAfter(const std::string& tag, const std::string& attribute) {
    const std::size_t at = tag.find(attribute);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + attribute.size();
    const std::size_t end = tag.find('"', start);
    // A missing closing quote counts as no value. For <Body background="a.gif"> the attribute is
    // found at 6, the value starts at 18 and ends at 23, giving a.gif.
    return end == std::string::npos ? std::string() : tag.substr(start, end - start);
}

} // namespace

std::string BackgroundNamedIn(const std::string& tag) {
    return QuotedAfter(tag, "background=\"");
}

std::string ClipArtNamedIn(const std::string& clipArtTag) {
    // The space before the equals sign matches what ClipArtTagFor writes; a tag spelled without it
    // gives "".
    return QuotedAfter(clipArtTag, "src =\"");
}

std::string FaceAttrFor(const std::string& fontName) {
    return "face=\"" + fontName + "\" ";
}

std::string PuzzleTableTagFor(std::int16_t activityKind, const std::string& borderColorText,
                              const std::string& backColorText, const std::string& pictureName) {
    std::string tag;
    // Crossword is tested before the empty border colour, so it keeps its border of 2 and full
    // width whatever the colour.
    if (activityKind == kCrossword)
        tag = "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
              "height=\"20\" bordercolor=\"" +
              borderColorText + "\" ";
    else if (borderColorText.empty())
        tag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" ";
    else
        tag = "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"" +
              borderColorText + "\" ";
    if (!backColorText.empty())
        tag += "bgcolor=\"" + backColorText + "\" ";
    if (!pictureName.empty())
        tag += "background=\"" + pictureName + "\" ";
    return tag + ">";
}

std::string PageFontAttrFor(std::int16_t activityKind, const std::string& current,
                            const std::string& lettersColorText, const std::string& faceAttr) {
    const std::string color =
        lettersColorText.empty() ? std::string() : "color=\"" + lettersColorText + "\"";
    if (activityKind == kWordSearch || activityKind == kCrossword)
        return color.empty() ? current : color;
    // `current` is not used here, and with no letters colour the result starts with the space.
    return color + " " + faceAttr;
}

} // namespace lq
