/*
 * Tests the way between text as typed, in UTF-8, and the Windows-1252 bytes kept in the list file.
 * CheckStorable yields either the bytes or a problem, StorableMessage words that problem for the
 * user, and StoredTextUtf8 turns stored bytes back into text. Characters outside the code page
 * travel as decimal references, so the tests also hold the two directions to an exact round trip.
 */
#include "lists/StorableText.h"

#include <gtest/gtest.h>

namespace lq {
namespace {

// One row for CheckStorable. Bytes is empty whenever the text is refused, and Character is filled
// only for the Character problem.
struct Case {
    const char* Label;
    std::string Text; // UTF-8 as typed
    TextUse Use;
    StorableProblem Problem;
    std::string Character; // the character the message must name
    std::string Bytes;     // Windows-1252 when storable
};

TEST(StorableTextTest, RefusesWhatWouldDamageTheListFile) {
    using P = StorableProblem;
    // Some literals are split because a hex escape takes in every hex digit after it: without the
    // break, "\xB1" followed by "ana" would swallow the a. The use matters as well as the text: a
    // Cyrillic letter becomes a reference in a word or meaning but is refused in a name. The
    // separator is refused for every use, though only as the entire text, so one trailing space
    // makes it acceptable. The No Lists marker is refused only as a name, and only in that exact
    // case. A malformed byte is reported as the replacement character U+FFFD.
    const Case cases[] = {
        {"plain word", "gale", TextUse::Word, P::None, "", "gale"},
        {"accents become single bytes",
         "ma\xC3\xB1"
         "ana \xC2\xBF",
         TextUse::Word, P::None, "",
         "ma\xF1"
         "ana \xBF"},
        {"euro and curly quote from 0x80-0x9F", "\xE2\x82\xAC \xE2\x80\x9C", TextUse::Meaning,
         P::None, "", "\x80 \x93"},
        {"empty is left to the screens", "", TextUse::Name, P::None, "", ""},
        {"spaces kept", " Cat ", TextUse::Name, P::None, "", " Cat "},
        {"Greek letter as a decimal reference", "\xCE\xB1lpha", TextUse::Word, P::None, "",
         "&#945;lpha"},
        {"Cyrillic beside accents", "\xD0\xAF caf\xC3\xA9", TextUse::Meaning, P::None, "",
         "&#1071; caf\xE9"},
        {"Cyrillic in a name", "List \xD0\x96", TextUse::Name, P::Character, "\xD0\x96", ""},
        {"pasted emoji", "sun \xF0\x9F\x8C\x9E", TextUse::Meaning, P::None, "", "sun &#127774;"},
        {"invisible zero-width space",
         "a\xE2\x80\x8B"
         "b",
         TextUse::Word, P::None, "", "a&#8203;b"},
        {"typed reference kept as typed", "&#1071; &eacute;", TextUse::Word, P::None, "",
         "&#1071; &eacute;"},
        {"C1 control, which a browser reads as Windows-1252", "a\xC2\x98", TextUse::Word,
         P::Character, "\xC2\x98", ""},
        {"noncharacter", "a\xEF\xBF\xBF", TextUse::Word, P::Character, "\xEF\xBF\xBF", ""},
        {"malformed UTF-8", "a\xFF", TextUse::Word, P::Character, "\xEF\xBF\xBD", ""},
        {"LF", "two\nlines", TextUse::Meaning, P::LineBreak, "", ""},
        {"CR", "two\rlines", TextUse::Word, P::LineBreak, "", ""},
        {"paragraph separator",
         "a\xE2\x80\xA9"
         "b",
         TextUse::Meaning, P::LineBreak, "", ""},
        {"separator as word", "<New List>", TextUse::Word, P::Separator, "", ""},
        {"separator as meaning", "<New List>", TextUse::Meaning, P::Separator, "", ""},
        {"separator as name", "<New List>", TextUse::Name, P::Separator, "", ""},
        {"separator inside a text is fine", "<New List> ", TextUse::Word, P::None, "",
         "<New List> "},
        {"marker as name", "No Lists", TextUse::Name, P::NoListsMarker, "", ""},
        {"marker as word is fine", "No Lists", TextUse::Word, P::None, "", "No Lists"},
        {"marker differs in case", "no lists", TextUse::Name, P::None, "", "no lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        StorableCheck check = CheckStorable(c.Text, c.Use);
        EXPECT_EQ(check.Problem, c.Problem);
        EXPECT_EQ(check.ok(), c.Problem == P::None);
        EXPECT_EQ(check.Character, c.Character);
        EXPECT_EQ(check.Bytes, c.Bytes);
        std::string message = StorableMessage(check, c.Use);
        // The message is empty exactly when the text can be stored, so a caller may test either
        // one.
        EXPECT_EQ(message.empty(), check.ok());
        // Rows without a character are skipped, since the search would otherwise look for an empty
        // pair of quotes.
        if (!c.Character.empty())
            EXPECT_NE(message.find("\"" + c.Character + "\""), std::string::npos) << message;
    }
}

TEST(StorableTextTest, TheStoredLengthIsChecked) {
    // "&#1071;" takes seven bytes: 585 of them fit a line, 586 do not.
    std::string fits;
    for (int i = 0; i < 585; ++i)
        fits += "\xD0\xAF";
    // 585 * 7 = 4095 bytes, and the plain a brings the line to exactly 4096, the longest accepted.
    // The typed text is only 1171 bytes, so the limit must be applied after conversion.
    StorableCheck check = CheckStorable(fits + "a", TextUse::Meaning);
    EXPECT_EQ(check.Problem, StorableProblem::None);
    EXPECT_EQ(check.Bytes.size(), 4096u);
    check = CheckStorable(fits + "\xD0\xAF", TextUse::Meaning);
    EXPECT_EQ(check.Problem, StorableProblem::TooLong);
    EXPECT_EQ(check.Bytes, "");
    const std::string message = StorableMessage(check, TextUse::Meaning);
    EXPECT_NE(message.find("The meaning is too long"), std::string::npos) << message;
    // The message gives the stored size, 586 * 7 = 4102, not the 1172 bytes typed.
    EXPECT_NE(message.find("4102"), std::string::npos) << message;
    EXPECT_EQ(CheckStorable(std::string(4097, 'w'), TextUse::Word).Problem,
              StorableProblem::TooLong);
}

TEST(StorableTextTest, ShownTextStoresBackToTheSameBytes) {
    // Only references in the exact form the store writes are turned into characters. Decoding any
    // other would change the file on the next save: &#233; would come back as the single byte E9,
    // &#01071; would lose its zero, and &#152; would become a control character that CheckStorable
    // refuses.
    const struct {
        const char* Label;
        std::string Stored; // Windows-1252 in the list file
        std::string Shown;  // UTF-8
    } cases[] = {
        {"references the store writes", "&#1071;&#945; &#127774;",
         "\xD0\xAF\xCE\xB1 \xF0\x9F\x8C\x9E"},
        {"accents are single bytes", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"named reference as typed", "caf&eacute;", "caf&eacute;"},
        {"reference to a Windows-1252 letter as typed", "&#233;", "&#233;"},
        {"hexadecimal reference as typed", "&#x42F;", "&#x42F;"},
        {"leading zero as typed", "&#01071;", "&#01071;"},
        {"C1 control as typed", "&#152;", "&#152;"},
        {"line separator as typed", "&#8232;", "&#8232;"},
        {"beyond Unicode as typed", "&#1114112;", "&#1114112;"},
        {"surrogate as typed", "&#55296;", "&#55296;"},
        {"no semicolon", "&#1071 x", "&#1071 x"},
        {"cut short", "a&#1071", "a&#1071"},
        {"too many digits", "&#000000001071;", "&#000000001071;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::string shown = StoredTextUtf8(c.Stored);
        EXPECT_EQ(shown, c.Shown);
        // Checked as a word because a name would refuse the Cyrillic, Greek and emoji characters
        // that the first row shows.
        StorableCheck again = CheckStorable(shown, TextUse::Word);
        EXPECT_TRUE(again.ok());
        EXPECT_EQ(again.Bytes, c.Stored);
    }
}

// The same use goes to the check and to the message, as both depend on it.
TEST(StorableTextTest, MessagesNameTheReason) {
    EXPECT_NE(
        StorableMessage(CheckStorable("a\nb", TextUse::Word), TextUse::Word).find("line break"),
        std::string::npos);
    EXPECT_NE(StorableMessage(CheckStorable("<New List>", TextUse::Name), TextUse::Name)
                  .find("\"<New List>\""),
              std::string::npos);
    EXPECT_NE(StorableMessage(CheckStorable("No Lists", TextUse::Name), TextUse::Name)
                  .find("\"No Lists\""),
              std::string::npos);
    // A zero-width space cannot be seen between quotes, so the message must also give its code
    // point. It is refused here because the text is a name; in a word it would be stored as
    // &#8203;.
    EXPECT_NE(
        StorableMessage(CheckStorable("\xE2\x80\x8B", TextUse::Name), TextUse::Name).find("U+200B"),
        std::string::npos);
}

} // namespace
} // namespace lq
