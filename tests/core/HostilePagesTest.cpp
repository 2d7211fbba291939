// A list file from someone else must not put markup into the pages students
// open: its texts show as typed and never open or close a tag, an attribute or
// the e-mail directive comment.
#include "base/TextFile.h"
#include "core/PageSampleCases.h"
#include "core/TestFolder.h"
#include "pages/WritePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace fs = std::filesystem;
using namespace lq;

namespace {

using Pages = std::map<std::string, std::string>; // file name -> bytes

// Runs one case from setup to written files and returns all that the folder then holds. The folder
// should be empty beforehand, since any file in it counts as a page. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
Pages WriteCase(const samples::PageCase& pc, const fs::path& dir) {
    auto state = std::make_unique<ActivityState>();
    HandOverLists lists;
    // One source serves the setup first and the page writing after it, so the same seed gives the
    // same pages.
    Random random(pc.Seed);
    pc.Setup(*state, lists, random);
    EXPECT_TRUE(WritePages(*state, lists, random, dir).ok());
    Pages pages;
    for (const auto& e : fs::directory_iterator(dir)) {
        auto bytes = ReadFileBytes(e.path());
        EXPECT_TRUE(bytes.ok());
        pages[e.path().filename().string()] = bytes.ok() ? *bytes : "";
    }
    return pages;
}

// Undoes the three replacements made in shown text. There is no &amp; here because & is left alone
// in texts.
std::string Unescape(std::string text) {
    for (const auto& [entity, c] :
         {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        // The step forward passes the single character just put in: in "&lt;b" the entity at 0
        // becomes "<", and the search goes on at 1.
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
            text.replace(at, entity.size(), c);
    }
    return text;
}

// Splits at CR LF and leaves the break out of each line. Text after the last break is not
// returned, so only finished lines can be compared.
std::vector<std::string> LinesOf(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(page.substr(start, end - start));
    return lines;
}

TEST(HostileList, NoTextOpensATagOrAttributeOnAnyPage) {
    // Raw pieces of the hostile texts; each must reach the page only escaped.
    const char* const kRaw[] = {"<script>window",
                                "<img src=x",
                                "</form><form",
                                "</title><script",
                                "</td></tr></table><script",
                                "<p onclick",
                                "<b>tags",
                                "<u>br",
                                "<b onclick",
                                "\" onmouseover",
                                "javascript:window.pwned",
                                "JavaScript:window",
                                "<B>",
                                "<SCRIPT>",
                                "< B >",
                                "< / >"};
    for (const auto& pc : samples::HostileCases()) {
        // A new folder for each case keeps the pages of one case from being counted in the next.
        lq::testing::TestFolder dir;
        const Pages pages = WriteCase(pc, dir.path());
        ASSERT_FALSE(pages.empty()) << pc.Name;
        // Name and page are taken by value, since the directive line is cut out of the page before
        // the search.
        for (auto [name, page] : pages) {
            SCOPED_TRACE(pc.Name + "/" + name);
            // The directive comment holds its values unescaped; they cannot
            // end it (checked below), so markup there is inert.
            if (const auto at = page.find("<!--webbot bot=\"SaveResults\" startspan");
                at != std::string::npos)
                page.erase(at, page.find("\r\n", at) - at);
            for (const char* raw : kRaw)
                EXPECT_EQ(page.find(raw), std::string::npos) << raw;
            // The page's own forms: one, posting where it always did.
            if (page.find("<form") != std::string::npos) {
                // A page may also hold a script that writes a form of its own. The text of that
                // script contains "<form" too, so such a page counts two and the others one.
                std::size_t forms = 0;
                for (std::size_t at = 0; (at = page.find("<form", at)) != std::string::npos; ++at)
                    ++forms;
                EXPECT_EQ(forms,
                          page.find("document.write('<form>'") == std::string::npos ? 1u : 2u);
                EXPECT_NE(page.find("<form method=\"POST\" action=\"--WEBBOT-SELF--\">"),
                          std::string::npos);
                // A raw quote right after this address would mean that it stands as an attribute
                // value. In escaped text &quot; follows instead and does not match.
                EXPECT_EQ(page.find("elsewhere.example/steal\""), std::string::npos);
            }
        }
    }
}

TEST(HostileList, TextsShowAsTypedThroughEntities) {
    const auto cases = samples::HostileCases();
    // Returns a copy of the named case. The name must be among the cases, because the result of
    // the search is dereferenced without a check.
    const auto find = [&](const std::string& name) {
        return *std::find_if(cases.begin(), cases.end(),
                             [&](const auto& c) { return c.Name == name; });
    };
    {
        lq::testing::TestFolder dir;
        const Pages pages = WriteCase(find("hostile_studyguide"), dir.path());
        const std::string& main = pages.at("temp.htm");
        // The list name reaches the title with quotes and angle brackets as entities, so its
        // </title> cannot end the element early.
        EXPECT_NE(main.find("<title>Evil &quot;list&quot; --&gt;&lt;/title&gt;&lt;script&gt;"
                            "window.pwned=8&lt;/script&gt; Study Guide</title>"),
                  std::string::npos);
        EXPECT_NE(main.find("<strong><u>&lt;script&gt;window.pwned=1&lt;/script&gt;</u>:  "
                            "</strong>&lt;img src=x onerror=&quot;window.pwned=2&quot;&gt;<br>"),
                  std::string::npos);
        // & stays, so a typed character reference still works.
        EXPECT_NE(main.find("<strong><u>Tom & Jerry</u>"), std::string::npos);
        // A script address leaves the whole link out.
        EXPECT_EQ(main.find("<a href"), std::string::npos);
        // Not only the address but also the link's text must be gone.
        EXPECT_EQ(main.find("Back"), std::string::npos);
    }
    {
        lq::testing::TestFolder dir;
        const Pages pages = WriteCase(find("hostile_scramble"), dir.path());
        // The quote in the address becomes &quot;, so the onmouseover part stays inside the href
        // value. Unlike in plain text, & is escaped in an address, which gives ?a=1&amp;b=2.
        const std::string link = "<p align=\"center\"><a href=\"http://school.example/"
                                 "?a=1&amp;b=2&quot; onmouseover=&quot;window.pwned=13\">"
                                 "<strong>&lt;b onclick=&quot;window.pwned=14&quot;&gt;Back"
                                 "&lt;/b&gt;</strong></a></p>";
        EXPECT_NE(pages.at("temp.htm").find(link), std::string::npos);
        // The answer page carries the same link and has to escape it the same way.
        EXPECT_NE(pages.at("tempanswer.htm").find(link), std::string::npos);
    }
    {
        lq::testing::TestFolder dir;
        const Pages pages = WriteCase(find("hostile_fillin_email"), dir.path());
        // The accented letters are single bytes, not UTF-8 pairs, and must pass through unchanged.
        EXPECT_NE(pages.at("quizdone.htm")
                      .find("<strong><big>&lt;script&gt;window.pwned=10&lt;/script&gt;Merci, "
                            "\xE9l\xE8ve!</big></strong>"),
                  std::string::npos);
        EXPECT_EQ(pages.at("quizdone.htm").find("<a href"), std::string::npos);
    }
}

// Entities are not used inside the directive comment, so its values are protected by dropping
// characters instead. Comparing the whole line shows that nothing was added to it.
TEST(HostileList, DirectiveCommentKeepsItsOwnAttributesOnly) {
    for (const auto& pc : samples::HostileCases()) {
        if (pc.Name != "hostile_fillin_email" && pc.Name != "hostile_mc_email")
            continue;
        SCOPED_TRACE(pc.Name);
        lq::testing::TestFolder dir;
        const Pages pages = WriteCase(pc, dir.path());
        // Quotes and pairs of hyphens are gone from the list name: "list" --> has become list >,
        // which can end neither the value nor the comment. The fill-in quiz adds its kind to the
        // subject, while multiple choice uses the bare name.
        const std::string subject = pc.Name == "hostile_mc_email"
                                        ? "Evil list ></title><script>window.pwned=8</script>"
                                        : "Evil list ></title><script>window.pwned=8</script> "
                                          "Fill-In Quiz";
        // The second address stays within the quotes of the first value, so it is text there and
        // not an attribute of its own.
        const std::string expected =
            "<!--webbot bot=\"SaveResults\" startspan S-Label-Fields=\"TRUE\" "
            "S-Email-Address=\"teacher@school.example S-Email-Address=thief@elsewhere.example>"
            "<script>window.pwned=9</script>\"  S-Email-Format=\"TEXT/PRE\" S-Email-Subject=\"" +
            subject +
            "\" U-Confirmation-Url=\"quizdone.htm\"-->'<!--webbot bot=\"SaveResults\" endspan -->";
        const auto lines = LinesOf(pages.at("temp.htm"));
        // The match must be a complete line, so a line break let through from a value would fail
        // here too.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    }
}

// If the escaping came first, the letters of an entity such as &lt; would be scattered by the
// shuffle and show as loose characters. The test needs the lists after writing, so it runs the
// steps of WriteCase itself.
TEST(HostileList, ScrambleShufflesLettersBeforeEscaping) {
    for (const auto& pc : samples::HostileCases()) {
        if (pc.Name != "hostile_scramble")
            continue;
        auto state = std::make_unique<ActivityState>();
        HandOverLists lists;
        Random random(pc.Seed);
        pc.Setup(*state, lists, random);
        lq::testing::TestFolder dir;
        ASSERT_TRUE(WritePages(*state, lists, random, dir.path()).ok());
        auto page = ReadFileBytes(dir / "temp.htm");
        ASSERT_TRUE(page.ok());
        const auto lines = LinesOf(*page);
        for (std::size_t i = 0; i < lists.AnswerList.size(); ++i) {
            // Items are numbered from 1, so answer 0 stands on the line that begins with "1)".
            const std::string head = std::to_string(i + 1) + ")     <strong>";
            // rfind with position 0 matches only at the start of a line, so "1)" does not also
            // find "11)".
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const auto& l) { return l.rfind(head, 0) == 0; });
            ASSERT_NE(line, lines.end());
            // Cuts off the number in front and the closing tags behind, which leaves just the
            // scrambled letters.
            const std::string shown =
                line->substr(head.size(), line->size() - head.size() - strlen("</strong><br>"));
            EXPECT_EQ(shown.find_first_of("<>\""), std::string::npos) << shown;
            // Whole entities: unescaped, the letters are the word's own.
            std::string letters = Unescape(shown), word = lists.AnswerList[i];
            // The order is random, so both sides are sorted and compared as collections of
            // letters.
            std::sort(letters.begin(), letters.end());
            std::sort(word.begin(), word.end());
            EXPECT_EQ(letters, word) << shown;
        }
    }
}

} // namespace
