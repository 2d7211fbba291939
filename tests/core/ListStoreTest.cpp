/*
 * Pins down the list file format by comparing raw bytes before and after the operations of
 * ListStore. A list is a name line followed by word and meaning lines in turn, "<New List>" stands
 * between lists, and "No Lists" alone marks a file whose lists are gone. All tests but the last
 * share a fixture: they put bytes on disk, act through the store and read the file back. Reading
 * is tolerant of encodings, line ends and too many lines, while a change is refused as a whole
 * when its result could not be stored or read back, and the old bytes must then survive.
 */
#include "lists/ListStore.h"
#include "core/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace lq {
namespace {

using testing::TestFolder;
using Pairs = std::vector<WordPair>;

const std::string kWorkedExample = "Weather\r\n"
                                   "drizzle\r\n"
                                   "light rain\r\n"
                                   "gale\r\n"
                                   "a very strong wind\r\n"
                                   "<New List>\r\n"
                                   "Kitchen Tools\r\n"
                                   "whisk\r\n"
                                   "a tool for beating eggs\r\n";

const Pairs kWeather = {{"drizzle", "light rain"}, {"gale", "a very strong wind"}};
const Pairs kKitchen = {{"whisk", "a tool for beating eggs"}};

// The members are initialised in the order declared, so the folder has to come before the path,
// and the path before the store.
class ListStoreTest : public ::testing::Test {
  protected:
    TestFolder dir;
    std::filesystem::path file = dir / "TheLists.dat";
    // Put replaces the file behind this one store again and again, so the tests hold only if each
    // operation reads the file afresh.
    ListStore store{file};

    void Put(const std::string& bytes) { TestFolder::Write(file, bytes); }
    std::string Bytes() const { return TestFolder::Read(file); }
};

TEST_F(ListStoreTest, WorkedExampleIsWrittenAndReadByteForByte) {
    // The first append has to replace the placeholder line; the second must add a separator before
    // its name line.
    Put("No Lists\r\n");
    ASSERT_TRUE(store.AppendList("Weather", kWeather));
    ASSERT_TRUE(store.AppendList("Kitchen Tools", kKitchen));
    EXPECT_EQ(Bytes(), kWorkedExample);

    EXPECT_EQ(*store.ListNames(), (std::vector<std::string>{"Weather", "Kitchen Tools"}));
    auto sums = store.Summaries();
    ASSERT_TRUE(sums);
    ASSERT_EQ(sums->Lists.size(), 2u);
    EXPECT_EQ(sums->Lists[0].Count, 2);
    EXPECT_EQ(sums->Lists[1].Name, "Kitchen Tools");
    EXPECT_EQ(sums->Lists[1].Count, 1);
    EXPECT_EQ(sums->Total, 3);
    EXPECT_EQ(*store.LoadList("Weather"), kWeather);
    EXPECT_EQ(*store.LoadList("Kitchen Tools"), kKitchen);
    EXPECT_EQ(*store.CountWords("Weather"), 2);
}

// Each row: the file before, one operation, the file after.
TEST_F(ListStoreTest, RewritesFollowTheFileRules) {
    // The three lists cover the edges: one with no separator before it, one between two
    // separators, and a last one that is a name line alone.
    const std::string threeLists = "A\r\na1\r\nm1\r\n<New List>\r\nB\r\nb1\r\nm1\r\n"
                                   "<New List>\r\nC\r\n";
    struct Case {
        const char* what;
        std::string before;
        std::function<Status(const ListStore&)> op;
        std::string after;
    };
    const Case cases[] = {
        {"first of three removed", threeLists, [](auto& s) { return s.RemoveList("A"); },
         "B\r\nb1\r\nm1\r\n<New List>\r\nC\r\n"},
        {"middle removed", threeLists, [](auto& s) { return s.RemoveList("B"); },
         "A\r\na1\r\nm1\r\n<New List>\r\nC\r\n"},
        {"last (name line alone) removed", threeLists, [](auto& s) { return s.RemoveList("C"); },
         "A\r\na1\r\nm1\r\n<New List>\r\nB\r\nb1\r\nm1\r\n"},
        {"only list removed", "A\r\na1\r\nm1\r\n", [](auto& s) { return s.RemoveList("A"); },
         "No Lists\r\n"},
        {"append to No Lists", "No Lists\r\n",
         [](auto& s) {
             return s.AppendList("N", {{"w", "m"}});
         },
         "N\r\nw\r\nm\r\n"},
        {"append to empty file", "", [](auto& s) { return s.AppendList("N", {}); }, "N\r\n"},
        {"append after the last list", "A\r\na1\r\nm1",
         [](auto& s) {
             // The last line has no line end here, so it must be completed before the separator is
             // added, or the two would run together as "m1<New List>".
             return s.AppendList("N", {{"w", "m"}});
         },
         "A\r\na1\r\nm1\r\n<New List>\r\nN\r\nw\r\nm\r\n"},
        {"replace moves to the end", threeLists,
         [](auto& s) {
             // The list goes to the end even when its name is unchanged.
             return s.ReplaceList("A", "A", {{"x", "y"}});
         },
         "B\r\nb1\r\nm1\r\n<New List>\r\nC\r\n<New List>\r\nA\r\nx\r\ny\r\n"},
        {"replace renames", threeLists, [](auto& s) { return s.ReplaceList("B", "Bee", {}); },
         "A\r\na1\r\nm1\r\n<New List>\r\nC\r\n<New List>\r\nBee\r\n"},
        {"replace the only list", "A\r\na1\r\nm1\r\n",
         [](auto& s) {
             // With its only list taken out the file is empty for a moment, but neither a
             // separator nor the placeholder may end up before the new list.
             return s.ReplaceList("A", "A", {{"a1", "m2"}});
         },
         "A\r\na1\r\nm2\r\n"},
        {"duplicate names: first removed", "D\r\n1\r\n<New List>\r\nD\r\n2\r\n2m\r\n",
         [](auto& s) { return s.RemoveList("D"); }, "D\r\n2\r\n2m\r\n"},
        {"duplicate names: first replaced", "D\r\n1\r\n1m\r\n<New List>\r\nD\r\n2\r\n2m\r\n",
         [](auto& s) { return s.ReplaceList("D", "D", {}); },
         "D\r\n2\r\n2m\r\n<New List>\r\nD\r\n"},
        {"word equal to a later name", "A\r\nB\r\nbee\r\n<New List>\r\nB\r\nb1\r\nm1\r\n",
         [](auto& s) { return s.RemoveList("B"); }, "A\r\nB\r\nbee\r\n"},
        {"lone CR and no final line end", "A\ra1\rm1\r<New List>\rB",
         [](auto& s) { return s.RemoveList("B"); }, "A\r\na1\r\nm1\r\n"},
        {"blank line and separator at the start dropped",
         "\r\n<New List>\r\nA\r\n<New List>\r\nB\r\n", [](auto& s) { return s.RemoveList("B"); },
         "A\r\n"},
        {"exact match: case", "cat\r\n<New List>\r\nCat\r\nw\r\nm\r\n",
         [](auto& s) { return s.RemoveList("Cat"); }, "cat\r\n"},
        {"exact match: spaces", "Cat\r\n<New List>\r\n Cat \r\n",
         [](auto& s) { return s.RemoveList(" Cat "); }, "Cat\r\n"},
        {"texts stored as typed", "No Lists\r\n",
         [](auto& s) {
             // The bytes are Windows-1252 letters. Blanks around a text are kept, and a meaning of
             // two blanks is stored as it is.
             return s.AppendList(" \xC9t\xE9 ", {{" caf\xE9", "  "}});
         },
         " \xC9t\xE9 \r\n caf\xE9\r\n  \r\n"},
        {"separator left at the end", "A\r\n<New List>\r\n",
         [](auto& s) { return s.AppendList("N", {}); }, "A\r\n<New List>\r\nN\r\n"},
        {"list named No Lists with words is kept", "No Lists\r\nw\r\nm\r\n",
         [](auto& s) { return s.AppendList("N", {}); },
         "No Lists\r\nw\r\nm\r\n<New List>\r\nN\r\n"},
    };
    for (const auto& c : cases) {
        Put(c.before);
        const Status st = c.op(store);
        // EXPECT and not ASSERT, so one failing row does not hide the results of those after it.
        EXPECT_TRUE(st.ok()) << c.what << ": " << st.message();
        EXPECT_EQ(Bytes(), c.after) << c.what;
    }
}

TEST_F(ListStoreTest, ReadingFindsOwnNameLinesOnly) {
    // "B" is also a word of A, A appears twice, C is a name line alone.
    Put("A\r\nB\r\nbee\r\n<New List>\r\nB\r\nb1\r\nm1\r\nb2\r\nm2\r\n"
        "<New List>\r\nA\r\nsecond\r\nx\r\n<New List>\r\nC");
    EXPECT_EQ(*store.ListNames(), (std::vector<std::string>{"A", "B", "A", "C"}));
    EXPECT_EQ(*store.LoadList("B"), (Pairs{{"b1", "m1"}, {"b2", "m2"}}));
    EXPECT_EQ(*store.CountWords("B"), 2);
    // Of two lists with the same name the first is loaded; the second A, with the word "second",
    // cannot be reached by name.
    EXPECT_EQ(*store.LoadList("A"), (Pairs{{"B", "bee"}}));
    EXPECT_EQ(*store.CountWords("C"), 0);
    // A list without words is a success with no pairs, unlike the unknown name on the next line,
    // which is a failure.
    EXPECT_TRUE(store.LoadList("C")->empty());
    EXPECT_FALSE(store.LoadList("bee"));
    EXPECT_FALSE(store.CountWords("a"));
}

TEST_F(ListStoreTest, SummariesKeepHalfCounts) {
    struct Case {
        std::string bytes;
        std::vector<std::pair<std::string, double>> lists;
        double total;
    };
    // A count is the number of lines after the name divided by two. Five lines give 2.5, and in
    // the last row 1 + 0.5 + 1 makes 2.5. Halves are exact in a double, so plain equality is
    // enough.
    const Case cases[] = {
        {"", {}, 0},
        {"No Lists\r\n", {{"No Lists", 0}}, 0},
        {"A\r\n1\r\n2\r\n3\r\n4\r\n5\r\n<New List>\r\nB\r\n", {{"A", 2.5}, {"B", 0}}, 2.5},
        {"A\r\n1\r\n2\r\n<New List>\r\nB\r\n1\r\n<New List>\r\nC\r\n1\r\n2",
         {{"A", 1}, {"B", 0.5}, {"C", 1}},
         2.5},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        auto sums = store.Summaries();
        ASSERT_TRUE(sums) << sums.message();
        ASSERT_EQ(sums->Lists.size(), c.lists.size()) << c.bytes;
        for (std::size_t i = 0; i < c.lists.size(); ++i) {
            EXPECT_EQ(sums->Lists[i].Name, c.lists[i].first);
            EXPECT_EQ(sums->Lists[i].Count, c.lists[i].second) << c.bytes;
        }
        EXPECT_EQ(sums->Total, c.total) << c.bytes;
    }
    Put("");
    // For an empty file ListNames gives the placeholder as a name, whereas Summaries, in the first
    // row above, gives no lists at all.
    EXPECT_EQ(*store.ListNames(), std::vector<std::string>{"No Lists"});
}

TEST_F(ListStoreTest, WordWithoutMeaningIsKept) {
    // List A has three lines after its name. The lonely "2" must get an empty meaning and not take
    // the separator as its partner, which would also swallow list B.
    Put("A\r\n1\r\none\r\n2\r\n<New List>\r\nB\r\nb\r\nbee\r\n");
    EXPECT_EQ(*store.LoadList("A"), (Pairs{{"1", "one"}, {"2", ""}}));
    EXPECT_EQ(*store.LoadList("B"), (Pairs{{"b", "bee"}}));
}

TEST_F(ListStoreTest, FailuresChangeNothing) {
    const std::string before = kWorkedExample;
    // The operations are stored as functions so that each runs in the loop below, after the file
    // has been put back.
    const std::vector<std::pair<const char*, std::function<Status()>>> ops = {
        {"remove unknown", [&] { return store.RemoveList("weather"); }},
        {"replace unknown", [&] { return store.ReplaceList("Gone", "Gone", kWeather); }},
        {"empty name", [&] { return store.AppendList("", kWeather); }},
        {"separator name", [&] { return store.AppendList("<New List>", {}); }},
        {"line break in a name", [&] { return store.ReplaceList("Weather", "a\r\nb", {}); }},
        {"line break in a meaning",
         [&] {
             // A stored line break would read back as an additional line, and each later word and
             // meaning of the list would be paired wrongly.
             return store.AppendList("N", {{"w", "x\ny"}});
         }},
        {"separator as a word",
         [&] {
             // Stored as a word, this line would be read as the end of the list.
             return store.AppendList("N", {{"<New List>", "m"}});
         }},
        // Bytes that would read back as UTF-8: an accented capital and a
        // symbol that together form a valid sequence, and nothing else.
        {"text that reads as UTF-8", [&] { return store.AppendList("CAF\xC9\xBB", {}); }},
    };
    for (const auto& [what, op] : ops) {
        Put(before);
        EXPECT_FALSE(op().ok()) << what;
        EXPECT_EQ(Bytes(), before) << what;
    }
    // A first list whose name begins like a UTF-16 byte-order mark.
    const std::string markAhead = "A\r\n<New List>\r\n\xFF\xFE\r\n";
    // The two bytes do no harm on the third line. Removing A would move them to the start of the
    // file, where they would announce UTF-16 text, so the removal is refused.
    Put(markAhead);
    EXPECT_NE(store.RemoveList("A").message().find("read back as different text"),
              std::string::npos);
    EXPECT_EQ(Bytes(), markAhead);
}

TEST_F(ListStoreTest, UnwritableFileKeepsOldBytes) {
    Put(kWorkedExample);
    // The limit comes after Put, because the worked example itself is longer than 16 bytes. The
    // result of each operation below is longer too, so each write has to fail.
    const testing::FileSizeLimit full(16); // a disk that fills up at 16 bytes
    const Status ops[] = {
        store.AppendList("N", kKitchen),
        store.RemoveList("Weather"),
        store.ReplaceList("Weather", "Weather", kKitchen),
    };
    for (const auto& st : ops) {
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message().find("could not be written"), std::string::npos) << st.message();
    }
    // An operation that emptied the old file before filling it again would lose the lists here.
    // The single folder entry counted below is the list file itself.
    EXPECT_EQ(Bytes(), kWorkedExample);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ListStoreTest, MissingFileFailsAndIsNotCreated) {
    EXPECT_FALSE(store.ListNames());
    EXPECT_FALSE(store.Summaries());
    EXPECT_FALSE(store.LoadList("A"));
    EXPECT_FALSE(store.CountWords("A"));
    // A missing file is not treated like an empty one, to which a list can be appended.
    EXPECT_FALSE(store.AppendList("A", {}).ok());
    EXPECT_FALSE(store.RemoveList("A").ok());
    EXPECT_FALSE(store.ReplaceList("A", "A", {}).ok());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ListStoreTest, LineLimitRefusesOnlyChanges) {
    // 32767 lines are allowed; a change past them is refused rather than
    // written for the screens to mis-read.
    std::string atLimit = "Big\r\n";
    // The name line is the first of the 32767 lines, so 32766 lines follow, which is 16383 pairs.
    for (int i = 1; i < 32767; ++i)
        atLimit += "w\r\n";
    Put(atLimit);
    EXPECT_EQ(store.Summaries()->Total, 16383);
    EXPECT_FALSE(store.AppendList("N", {}).ok()); // would make 32769 lines
    EXPECT_EQ(Bytes(), atLimit);

    // A longer file still reads, so the list that made it too long can go.
    const std::string over = "Small\r\nw\r\nm\r\n<New List>\r\n" + atLimit + "w\r\n";
    Put(over);
    EXPECT_EQ(*store.ListNames(), (std::vector<std::string>{"Small", "Big"}));
    // "Big" now has 32767 lines after its name, which is 16383.5 by halves; with the one pair of
    // "Small" the total is 16384.5.
    EXPECT_EQ(store.Summaries()->Total, 16384.5);
    // CountWords counts the last word without a meaning as a whole one, where Summaries counts
    // half.
    EXPECT_EQ(*store.CountWords("Big"), 16384);
    // Dropping the pair of "Small" shortens the file from 32772 to 32770 lines, which is still
    // over the limit. What counts is the length of the result, not whether it shrinks.
    const Status kept = store.ReplaceList("Small", "Small", {});
    EXPECT_FALSE(kept.ok());
    EXPECT_NE(kept.message().find("32767 lines"), std::string::npos) << kept.message();
    EXPECT_EQ(Bytes(), over);
    // Removing "Big" leaves three lines, so this change is within the limit and goes through.
    EXPECT_TRUE(store.RemoveList("Big").ok());
    EXPECT_EQ(Bytes(), "Small\r\nw\r\nm\r\n");

    Put("No Lists\r\n");
    EXPECT_FALSE(store.AppendList("N", Pairs(32768, {"w", "m"})).ok());
    EXPECT_EQ(Bytes(), "No Lists\r\n");
}

// A file over 32 MB, or with a line over 4096 characters, is refused with a
// message that gives the limit, and nothing is written.
TEST_F(ListStoreTest, OversizedFilesAndLinesAreRefused) {
    {
        std::ofstream out(file, std::ios::binary);
        out << "A\r\n";
    }
    // Growing the file adds zero bytes up to one byte past the limit.
    std::filesystem::resize_file(file, 32u * 1024 * 1024 + 1); // sparse: cheap
    const auto size = std::filesystem::file_size(file);
    // Reading and changing are both covered, since either has to stop at the size before looking
    // at the content.
    const std::vector<std::string> messages = {
        store.ListNames().message(),         store.Summaries().message(),
        store.LoadList("A").message(),       store.CountWords("A").message(),
        store.AppendList("N", {}).message(), store.RemoveList("A").message(),
    };
    for (const auto& m : messages)
        EXPECT_NE(m.find("larger than 32 MB"), std::string::npos) << m;
    EXPECT_EQ(std::filesystem::file_size(file), size);

    // Each group of four bytes becomes "ww" and CR LF, which makes 8388608 lines. That is far over
    // the line limit, yet reading must work because only changes are held to it. There is no
    // separator, so the file is a single list.
    std::string atLimit(32u * 1024 * 1024, 'w'); // at the limit it reads
    for (std::size_t i = 3; i < atLimit.size(); i += 4)
        atLimit[i - 1] = '\r', atLimit[i] = '\n';
    Put(atLimit);
    EXPECT_EQ(store.ListNames()->size(), 1u);

    const std::string longest(4096, 'x');
    Put("A\r\n" + longest + "\r\nm\r\n");
    EXPECT_EQ(store.LoadList("A")->at(0).Word, longest);
    // The added "y" makes 4097 characters. It is the third line of the file, counting the name
    // line as the first, and the message has to say so.
    const std::string tooLong = "A\r\nw\r\n" + longest + "y\r\n";
    Put(tooLong);
    for (const auto& m : {store.Summaries().message(), store.LoadList("A").message(),
                          store.RemoveList("A").message()})
        EXPECT_NE(m.find("Line 3 of the list file"), std::string::npos) << m;
    EXPECT_NE(store.ListNames().message().find("longer than 4096 characters"), std::string::npos);
    EXPECT_EQ(Bytes(), tooLong);
}

// Files written by other programs read as what they are; the next change
// stores them in the program's own form (Windows-1252, CR LF).
TEST_F(ListStoreTest, OtherEncodingsAndLineEndsReadAsTheyAre) {
    // Writes each 16-bit unit as two bytes in the order asked for, after the matching byte-order
    // mark.
    const auto utf16 = [](bool little, const std::u16string& text) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            out += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each row spells the same list. The accented letter is the byte E9 in Windows-1252, C3 A9 in
    // UTF-8 and the unit 00E9 in UTF-16; the euro sign is 80, E2 82 AC and 20AC.
    const Case cases[] = {
        {"Windows-1252", "M\xE9t\xE9o\r\npluie\r\nrain \x80\r\n"},
        {"UTF-8 with a mark", "\xEF\xBB\xBFM\xC3\xA9t\xC3\xA9o\r\npluie\r\nrain \xE2\x82\xAC\r\n"},
        {"UTF-8 without a mark", "M\xC3\xA9t\xC3\xA9o\r\npluie\r\nrain \xE2\x82\xAC\r\n"},
        {"UTF-8, LF only", "M\xC3\xA9t\xC3\xA9o\npluie\nrain \xE2\x82\xAC\n"},
        {"Windows-1252, LF only", "M\xE9t\xE9o\npluie\nrain \x80"},
        {"UTF-16 LE", utf16(true, u"M\u00E9t\u00E9o\r\npluie\r\nrain \u20AC\r\n")},
        {"UTF-16 BE", utf16(false, u"M\u00E9t\u00E9o\r\npluie\r\nrain \u20AC\r\n")},
        {"UTF-16 LE, LF only", utf16(true, u"M\u00E9t\u00E9o\npluie\nrain \u20AC\n")},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        // Whatever the file's encoding, names go in and texts come out as Windows-1252.
        EXPECT_EQ(*store.ListNames(), std::vector<std::string>{"M\xE9t\xE9o"}) << c.what;
        EXPECT_EQ(*store.LoadList("M\xE9t\xE9o"), (Pairs{{"pluie", "rain \x80"}})) << c.what;
        ASSERT_TRUE(store.AppendList("N", {}).ok()) << c.what;
        // After a change all rows end in the same bytes, with no byte-order mark left.
        EXPECT_EQ(Bytes(), "M\xE9t\xE9o\r\npluie\r\nrain \x80\r\n<New List>\r\nN\r\n") << c.what;
    }
    // Windows-1252 text that is not valid UTF-8 stays Windows-1252, and a
    // lone LF in a file with CR line ends stays part of its line.
    Put("\xC3\xA9t\xE9\r\na\nb\r\nm\r\n");
    // C3 A9 alone would be valid UTF-8, but E9 followed by CR is not, and that decides for the
    // whole file. Were the LF taken as a line end, the list would read as the pair a|b and a
    // lonely m.
    EXPECT_EQ(*store.LoadList("\xC3\xA9t\xE9"), (Pairs{{"a\nb", "m"}}));
}

// Characters Windows-1252 cannot hold show as "?" and keep the file from
// being rewritten, so none of them is lost.
TEST_F(ListStoreTest, UnstorableCharactersMakeTheFileReadOnly) {
    // The six escaped bytes are two UTF-8 characters, U+4E2D and U+6587, so the word below loads
    // as two question marks.
    const std::string bytes = "Weather\r\nrain\r\npluie\r\n<New List>\r\nChinese\r\n"
                              "\xE4\xB8\xAD\xE6\x96\x87\r\nChinese language\r\n";
    Put(bytes);
    EXPECT_EQ(*store.ListNames(), (std::vector<std::string>{"Weather", "Chinese"}));
    EXPECT_EQ(*store.LoadList("Chinese"), (Pairs{{"??", "Chinese language"}}));
    // A change rewrites the whole file, so even removing "Weather" is refused because of
    // characters in the other list. Replacing "Chinese" is refused as well, although its old words
    // would go. The message names the list and the characters so that the user can find them.
    for (const Status& st : {store.AppendList("N", {}), store.RemoveList("Weather"),
                             store.ReplaceList("Chinese", "Chinese", {})}) {
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message().find("The list \"Chinese\""), std::string::npos) << st.message();
        EXPECT_NE(st.message().find("U+4E2D, U+6587"), std::string::npos) << st.message();
    }
    EXPECT_EQ(Bytes(), bytes);

    // A damaged UTF-16 file is never rewritten either.
    const std::string halfCharacter("\xFF\xFE"
                                    "A\0\r\0\n\0x",
                                    9);
    // The text holds zero bytes, so its length is given. Nine bytes are the mark, three whole
    // units and the first half of a fourth.
    Put(halfCharacter);
    EXPECT_FALSE(store.AppendList("N", {}).ok());
    EXPECT_EQ(Bytes(), halfCharacter);
}

// A rewrite goes through the link to the shared file and keeps its
// permissions, and leaves no temporary file of its own behind.
TEST_F(ListStoreTest, RewriteKeepsLinksAndPermissions) {
    namespace fs = std::filesystem;
    fs::create_directory(dir / "shared");
    const fs::path real = dir / "shared" / "Lists.dat";
    TestFolder::Write(real, kWorkedExample);
    // The permissions are set to owner read and write only, so that a replacement file created
    // with wider defaults would be noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative and is resolved from the folder that holds the link.
    fs::create_symlink("shared/Lists.dat", file);
    ASSERT_TRUE(store.RemoveList("Weather").ok());
    // Renaming a new file over the link's own path would leave a plain file here and the shared
    // one unchanged.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(TestFolder::Read(real), "Kitchen Tools\r\nwhisk\r\na tool for beating eggs\r\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The count is taken in the target's folder and finds only the shared file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), fs::directory_iterator()), 1);
}

TEST(DeliveredLists, ParseIntoWholeListsWithAccents) {
    const std::filesystem::path file = std::filesystem::path(LEXIQUILL_RESOURCES) / "TheLists.dat";
    const std::string bytes = TestFolder::Read(file);
    // Every line ends in CR LF and nothing else breaks a line.
    EXPECT_EQ(JoinLines(SplitLines(bytes)), bytes);
    ASSERT_FALSE(bytes.empty());
    // Needed besides the round trip above: a lone LF among CR line ends stays inside its line, so
    // splitting and joining could give it back unnoticed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;

    ListStore store(file);
    auto sums = store.Summaries();
    ASSERT_TRUE(sums) << sums.message();
    ASSERT_GE(sums->Lists.size(), 4u);
    ASSERT_LE(sums->Lists.size(), 5u);
    bool accented = false;
    for (const auto& l : sums->Lists) {
        EXPECT_GE(l.Count, 20) << l.Name;
        EXPECT_LE(l.Count, 40) << l.Name;
        // The cast drops a half, so the comparison fails when a word has no meaning line.
        EXPECT_EQ(l.Count, static_cast<int>(l.Count)) << l.Name << " has an odd line count";
        auto words = store.LoadList(l.Name);
        ASSERT_TRUE(words);
        for (const auto& w : *words) {
            EXPECT_FALSE(w.Word.empty()) << l.Name;
            // A last word without a meaning loads with an empty one, so this names the word at
            // fault.
            EXPECT_FALSE(w.Meaning.empty()) << l.Name << ": " << w.Word;
            // The bytes are taken as unsigned because a plain char may be signed, and an accented
            // letter would then be negative and never reach 191.
            for (unsigned char c : w.Word + w.Meaning)
                accented = accented || c >= 191;
        }
    }
    EXPECT_TRUE(accented);
}

} // namespace
} // namespace lq
