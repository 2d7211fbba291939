/*
 * Checks the three ways a typed text is made fit for a page, one for each place it can stand:
 * shown text, a value inside the directive comment, and a link address. Each test runs a table of
 * inputs with their exact results.
 */
#include "pages/HtmlText.h"

#include <gtest/gtest.h>

using namespace lq;

namespace {

struct Case {
    const char* In;
    const char* Out;
};

TEST(HtmlText, EscapesTagAndAttributeCharactersOnly) {
    // The literals are split before the last e because a hex escape would otherwise swallow it as
    // one more digit.
    const Case cases[] = {
        {"", ""},
        {"caf\xE9 cr\xE8me br\xFBl\xE9"
         "e",
         "caf\xE9 cr\xE8me br\xFBl\xE9"
         "e"}, // accents are bytes, left alone
        {"</title><script>", "&lt;/title&gt;&lt;script&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"&eacute;t&eacute; & co", "&eacute;t&eacute; & co"}, // & stays
        {"&lt;b&gt;", "&lt;b&gt;"},
        {"it's", "it's"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlText(c.In), c.Out) << c.In;
}

TEST(HtmlText, DirectiveValueCannotEndTheCommentOrTheValue) {
    // Quotes go first, then pairs of hyphens from the left: "a---b" loses one pair and keeps one
    // hyphen.
    const Case cases[] = {
        {"teacher@school.example", "teacher@school.example"},
        {"a-b", "a-b"},
        {"a--b", "ab"},
        {"a---b", "a-b"},
        {"x-->y", "x>y"},
        {"x--!>y", "x!>y"},
        {"a-\"-b", "ab"}, // the pair a dropped quote would leave behind
        {"Spelling \"Quiz\" <1>", "Spelling Quiz <1>"},
        {"----", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectiveValue(c.In), c.Out) << c.In;
}

TEST(HtmlText, LinkAddressOnlyForPagesOwnSchemesAndWholeEntities) {
    // Leading blanks and letter case do not hide a refused scheme, and a refused address gives an
    // empty text.
    const Case cases[] = {
        {"http://school.example/vocab.htm", "http://school.example/vocab.htm"},
        {"https://school.example/a?x=1&y=2", "https://school.example/a?x=1&amp;y=2"},
        {"mailto:teacher@school.example", "mailto:teacher@school.example"},
        {"next.htm", "next.htm"},
        {"a.htm\" onmouseover=\"x()", "a.htm&quot; onmouseover=&quot;x()"},
        {"javascript:alert(1)", ""},
        {" JavaScript:alert(1)", ""},
        {"data:text/html,<script>", ""},
        // A reference could spell out a scheme the check never saw.
        {"javascript&#58;alert(1)", "javascript&amp;#58;alert(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlLinkAddress(c.In), c.Out) << c.In;
}

} // namespace
