// The separator and CSV rules of list import, from a table.
#include "lists/ImportRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lq {
namespace {

// Expected results are flattened to strings, so line number, texts and skip reason are compared
// together and a failing row prints readably. Line numbers count from 1.
struct SplitCase {
    const char* name;
    std::string text;
    SplitOptions options;
    std::vector<std::string> pairs;   // "line:word|meaning"
    std::vector<std::string> skipped; // "line:reason"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

// The parameters are ordered by how often a row sets them, not as SplitOptions declares its
// fields: the pair separator is third here but second there. The braces below fill the fields by
// position, so a change to their order must be followed here.
SplitOptions Sep(std::string separator, bool quotes = false, std::string pairSeparator = "",
                 bool skipHeader = false) {
    return {std::move(separator), std::move(pairSeparator), quotes, skipHeader};
}

class SplitRules : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRules, PairsAndSkips) {
    const SplitCase& c = GetParam();
    const SplitResult result = SplitPairs(c.text, c.options);
    std::vector<std::string> pairs;
    for (const RawPair& p : result.pairs)
        pairs.push_back(std::to_string(p.line) + ":" + p.word + "|" + p.meaning);
    std::vector<std::string> skipped;
    // A line can appear in both lists: "a;b;c" yields the pair a|b and also a note about the
    // column left out.
    for (const SkippedLine& s : result.skipped)
        skipped.push_back(std::to_string(s.line) + ":" + SkipReasonText(s.reason));
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(skipped, c.skipped);
}

const SplitCase kSplits[] = {
    {"LineEnds", "a\tb\r\nc\td\re\tf\ng\th", Sep("\t"), {"1:a|b", "2:c|d", "3:e|f", "4:g|h"}, {}},
    {"NeverTrimmed", " a \t b \n", Sep("\t"), {"1: a | b "}, {}},
    {"EmptyMeaningKept", "a\t\nb,\n", Sep("\t"), {"1:a|"}, {"2:no meaning"}},
    {"PlainSplitsAtTheFirstSeparator", "a - b - c\n", Sep(" - "), {"1:a|b - c"}, {}},
    {"PlainTakesQuotesAsTheyStand", "\"a\"\t\"b\n", Sep("\t"), {"1:\"a\"|\"b"}, {}},
    {"EmptyLinesAndNoMeaning",
     "\n\na\tb\nlonely\n",
     Sep("\t"),
     {"3:a|b"},
     {"1:empty line", "2:empty line", "4:no meaning"}},
    {"QuotedSeparatorAndQuote",
     "\"a,b\",\"say \"\"hi\"\"\"\n",
     Sep(",", true),
     {"1:a,b|say \"hi\""},
     {}},
    {"QuotedLineBreakBecomesSpace",
     "\"a\r\nb\",c\nd,\"e\nf\ng\"\nh,i\n",
     Sep(",", true),
     {"1:a b|c", "3:d|e f g", "6:h|i"},
     {}},
    {"QuotedEmptyFields", "\"\",\"\"\n", Sep(",", true), {"1:|"}, {}},
    {"UnclosedQuoteIsACharacter", "\"a,b\nc,d\n", Sep(",", true), {"1:\"a|b", "2:c|d"}, {}},
    {"TextAfterClosingQuoteKept", "\"a\"b,c\n", Sep(",", true), {"1:ab|c"}, {}},
    {"ExtraColumnsNoted",
     "a;b;c\nd;e;\n",
     Sep(";", true),
     {"1:a|b", "2:d|e"},
     {"1:columns after the second left out"}},
    {"HeaderSkippedOnlyWhenAsked",
     "Word,Meaning\na,b\n",
     Sep(",", true, "", true),
     {"2:a|b"},
     {"1:header row"}},
    {"HeaderAfterEmptyLines",
     "\nWord,Meaning\na,b\n",
     Sep(",", true, "", true),
     {"3:a|b"},
     {"1:empty line", "2:header row"}},
    {"PairSeparator", "a\tb;c\td;\n", Sep("\t", false, ";"), {"1:a|b", "1:c|d"}, {}},
    {"PairSeparatorOneALine",
     "a\tb;\nc\td;\ne\tf",
     Sep("\t", false, ";"),
     {"1:a|b", "2:c|d", "3:e|f"},
     {}},
    {"PairSeparatorBreakInside", "a\nb\tc;;", Sep("\t", false, ";"), {"1:a b|c"}, {"2:empty line"}},
    {"PairSeparatorQuoted", "\"a;b\",c;d,e", Sep(",", true, ";"), {"1:a;b|c", "1:d|e"}, {}},
    {"MultiByteSeparator", "Käse → cheese\n", Sep(" → "), {"1:Käse|cheese"}, {}},
};

// The row name becomes part of the test name, so it must be unique and made of characters
// GoogleTest accepts there: no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Table, SplitRules, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportRules, DetectSeparator) {
    // A separator found on both lines beats one found on a single line, as in the third row.
    // Separators inside quotes do not count: otherwise the "x;y" row would be a tie and go to the
    // semicolon. Text without any separator falls back to the tab.
    const std::pair<const char*, const char*> cases[] = {
        {"a\tb, c\n", "\t"},
        {"a,b\nc,d\n", ","},
        {"a;b\nc;d, e\n", ";"},
        {"a;b,c\nd;e,f\n", ";"}, // a tie goes to the semicolon
        {"\"x;y\",b\n\"z;w\",c\n", ","},
        {"Hund - dog\nKatze - cat, pet\n", " - "},
        {"lonely\n", "\t"},
        {"", "\t"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DetectSeparator(text), expected) << text;
}

TEST(ImportRules, AnkiHeader) {
    const AnkiHeader h =
        ReadAnkiHeader("#separator:semicolon\r\n#html:true\n#tags column:3\n#notes:x\na;b\n");
    // The unknown "#notes" line ends the header and stays with the data, so three lines count, not
    // four.
    EXPECT_EQ(h.lines, 3u);
    EXPECT_EQ(h.separator, ";");
    EXPECT_TRUE(h.html);
    EXPECT_EQ(h.bytes, std::string("#separator:semicolon\r\n#html:true\n#tags column:3\n").size());
    // A word that starts with "#" is no directive.
    EXPECT_EQ(ReadAnkiHeader("#1\tone\n").lines, 0u);
    EXPECT_EQ(ReadAnkiHeader("#hash:tag\tone\n").lines, 0u);
    // A known directive is not enough. With a tab and more text behind it the line is a word and
    // its meaning, and taking it as header would lose that pair.
    EXPECT_EQ(ReadAnkiHeader("#html:true\tits meaning\n").lines, 0u);
    EXPECT_EQ(ReadAnkiHeader("#separator:tab\tits meaning\n").lines, 0u);
    EXPECT_EQ(AnkiSeparator("tab"), "\t");
    // A single character stands for itself, while a longer unknown name gives an empty string.
    EXPECT_EQ(AnkiSeparator("|"), "|");
    EXPECT_EQ(AnkiSeparator("unknown"), "");
    // Whatever the case of the value, as a file typed by hand may have it.
    const AnkiHeader typed = ReadAnkiHeader("#separator:Comma\n#html:TRUE\na,b\n");
    EXPECT_EQ(typed.lines, 2u);
    EXPECT_EQ(typed.separator, ",");
    EXPECT_TRUE(typed.html);
    EXPECT_EQ(AnkiSeparator("SemiColon"), ";");
    // Case is ignored only when matching names; a character that stands for itself comes back
    // unchanged.
    EXPECT_EQ(AnkiSeparator("X"), "X");
}

TEST(ImportRules, NamesAndSeparatorNames) {
    EXPECT_EQ(FreeListName("Tiere", {}), "Tiere");
    // Numbering starts at 2 and goes on to the first name not taken.
    EXPECT_EQ(FreeListName("Tiere", {"Tiere", "Tiere (2)"}), "Tiere (3)");
    EXPECT_EQ(SeparatorFromName("tab"), "\t");
    EXPECT_EQ(SeparatorFromName("semicolon"), ";");
    // A text that is no known name passes through as the separator itself, blanks included.
    EXPECT_EQ(SeparatorFromName(" - "), " - ");
}

TEST(ImportRules, ListFileRoom) {
    // The placeholder line alone counts as no list, so the room check for this file starts from
    // zero lines.
    const ListFileSize none = MeasureListFile("No Lists\r\n");
    EXPECT_FALSE(none.holdsLists);
    const ListFileSize one = MeasureListFile("A\r\nw\r\nm\r\n");
    EXPECT_TRUE(one.holdsLists);
    EXPECT_EQ(one.lines, 3u);
    // Line ends are included: three lines of one character plus CR LF make 9 bytes.
    EXPECT_EQ(one.bytes, 9u);

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Name line + 2 lines a pair: 16383 pairs fill 32767 lines exactly.
    EXPECT_TRUE(CheckListFileRoom(none, "L", Pairs(16383, {"w", "m"})).ok());
    // One pair more gives 1 + 2 * 16384 = 32769 lines.
    const Status over = CheckListFileRoom(none, "L", Pairs(16384, {"w", "m"}));
    ASSERT_FALSE(over.ok());
    EXPECT_NE(over.message().find("32767"), std::string::npos) << over.message();
    // With a list there already: its lines and the separator count too.
    EXPECT_FALSE(CheckListFileRoom(one, "L", Pairs(16382, {"w", "m"})).ok());
    EXPECT_TRUE(CheckListFileRoom(one, "L", Pairs(16381, {"w", "m"})).ok());

    EXPECT_TRUE(CheckListFileRoom(none, "L", {{std::string(4096, 'x'), "m"}}).ok());
    EXPECT_FALSE(CheckListFileRoom(none, "L", {{std::string(4097, 'x'), "m"}}).ok());
    // Lines that fit one by one, a file that does not.
    EXPECT_FALSE(
        CheckListFileRoom(none, "L", Pairs(5000, {std::string(4000, 'w'), std::string(4000, 'm')}))
            .ok());
}

} // namespace
} // namespace lq
