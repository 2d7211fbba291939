// The puzzles read character references without Qt, every other output
// through Qt's strings: both must read a list's text the same way, or a word
// would be spelled one way in the grid and another in the clues or the PDF.
#include "pages/ReferenceText.h"
#include "text/CharacterReferences.h"

#include <gtest/gtest.h>

#include <string>

namespace lq {
namespace {

TEST(ReferenceDecoders, TheCoreAndTheOutputsReadTextAlike) {
    const std::string cases[] = {
        "caf&eacute;", "&#233;t&#xE9;", "&#X20AC;", "&#1071;", "&alpha;&Omega;",
        "a & b", "&;", "&#;", "&#x;", "&#0;", "&#55296;", "&#1114112;", "&#123456789;",
        "&eacute", "&unknown;", "&amp;eacute;", "&&eacute;;", "&# 65;", "&#+65;",
        "&#x 41;", "&#-65;", "&veryveryverylongname;", "&lt;tag&gt;", "&quot;&apos;",
        "\x80\x81\x8d\x9f\xa0\xff", "&nbsp;x", "&#65",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(DecodedText(text).toStdString(), DecodedUtf8(text)) << text;
}

} // namespace
} // namespace lq
