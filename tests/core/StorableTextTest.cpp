#include "lists/StorableText.h"

#include <gtest/gtest.h>

namespace lq {
namespace {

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
        {"Greek letter", "\xCE\xB1lpha", TextUse::Word, P::Character, "\xCE\xB1", ""},
        {"Cyrillic in a name", "List \xD0\x96", TextUse::Name, P::Character, "\xD0\x96", ""},
        {"pasted emoji", "sun \xF0\x9F\x8C\x9E", TextUse::Meaning, P::Character, "\xF0\x9F\x8C\x9E",
         ""},
        {"invisible zero-width space",
         "a\xE2\x80\x8B"
         "b",
         TextUse::Word, P::Character, "\xE2\x80\x8B", ""},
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
        EXPECT_EQ(message.empty(), check.ok());
        if (!c.Character.empty())
            EXPECT_NE(message.find("\"" + c.Character + "\""), std::string::npos) << message;
    }
}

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
    EXPECT_NE(
        StorableMessage(CheckStorable("\xE2\x80\x8B", TextUse::Word), TextUse::Word).find("U+200B"),
        std::string::npos);
}

} // namespace
} // namespace lq
