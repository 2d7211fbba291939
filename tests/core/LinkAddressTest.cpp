// Which addresses the link dialog takes and a page carries at its foot.
#include "format/LinkAddress.h"
#include "pages/PageParts.h"

#include <gtest/gtest.h>

#include <string>

using namespace lq;

namespace {

struct Address {
    std::string Text;
    bool Safe;
};

// Browsers skip leading blanks and control characters and drop tabs and line
// breaks inside a scheme, so each disguise below still names its scheme.
const Address kAddresses[] = {
    {"http://school.example/", true},
    {"HTTPS://school.example/a?x=1", true},
    {"mailto:teacher@school.example", true},
    {"ftp://files.school.example/words.txt", true},
    {"FTP://files.school.example/", true},
    {"tel:+44123456789", true},
    {"sms:+44123456789", true},
    {"file:///srv/intranet/vocab.htm", true},
    {"File://server/share/vocab.htm", true},
    {"  ftp://files.school.example/", true},
    {"next.htm", true},
    {"../lists/next.htm", true},
    {"/vocab/next.htm", true},
    {"#top", true},
    {"?page=2", true},
    {"a/b:c", true}, // the colon comes after a path: relative
    {":x", true},
    {"http://", true}, // the preset address, kept as it is
    {"javascript:alert(1)", false},
    {"JavaScript:alert(1)", false},
    {" \x01\x1Fjavascript:alert(1)", false},
    {"java\tscr\nipt\r:alert(1)", false},
    {"vbscript:msgbox(1)", false},
    {"VBScript:msgbox(1)", false},
    {"data:text/html,<script>alert(1)</script>", false},
    {" DATA:text/html;base64,PHNjcmlwdD4=", false},
    {"about:blank", false},
    {"blob:http://school.example/1", false},
    {"ftps://files.school.example/", false}, // near an allowed name is not it
    {"telnet://school.example", false},
    {"smsto:+44123456789", false},
    {"filesystem:http://school.example/x", false},
    {"f\ttp:x", true}, // "ftp" once the tab is dropped
    {"ht\ntp:x", true},
};

TEST(LinkAddress, LeadingSchemesOnlyAndRelativeAddresses) {
    for (const auto& a : kAddresses)
        EXPECT_EQ(IsSafeLinkAddress(a.Text), a.Safe) << "\"" << a.Text << "\"";
}

// The page writer applies the same rule: an address the dialog takes is
// written at the foot of the page, any other leaves the link out.
TEST(LinkAddress, PageFootCarriesExactlyTheAddressesTheDialogTakes) {
    for (const auto& a : kAddresses) {
        PageFormat f;
        f.LinkUrl = a.Text;
        f.LinkText = "Back";
        const std::string line = LinkLine(f);
        if (a.Safe)
            EXPECT_NE(line.find("<a href=\""), std::string::npos) << "\"" << a.Text << "\"";
        else
            EXPECT_EQ(line, "") << "\"" << a.Text << "\"";
    }
    PageFormat f;
    f.LinkUrl = "ftp://files.school.example/a&b.txt";
    f.LinkText = "Files";
    EXPECT_EQ(LinkLine(f), "<p align=\"center\"><a href=\"ftp://files.school.example/a&amp;b.txt\">"
                           "<strong>Files</strong></a></p>");
}

} // namespace
