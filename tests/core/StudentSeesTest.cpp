// What reaches the class: a scramble that never shows its answer, a
// multiple-choice question with one right choice, and typed character
// references that are one letter in every puzzle.
#include "base/TextFile.h"
#include "core/ChoiceLines.h"
#include "core/TestFolder.h"
#include "lists/ListStore.h"
#include "pages/ChoicePool.h"
#include "pages/HtmlText.h"
#include "pages/ReferenceText.h"
#include "pages/WordListFills.h"
#include "pages/WritePages.h"
#include "wizard/MakeActivity.h"
#include "wizard/PickerRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>

namespace lq {
namespace {

using testing::Choices;
using testing::TestFolder;

// Keeps the rows in order with duplicates, word first and meaning second, so the tests can count
// on list positions and on pairs that share a meaning.
std::vector<WordPair> Pairs(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<WordPair> out;
    for (const auto& [w, m] : rows)
        out.push_back({w, m});
    return out;
}

// An unreadable file comes back as an empty string, so the checks that look for a text on the page
// fail instead of dereferencing an empty result.
std::string Page(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file);
    return bytes ? *bytes : std::string();
}

// ---------------------------------------------------------------- scramble

// The arrangement the scramble drew before it was mended: positions picked
// among those still free, nothing compared afterwards.
std::string ArrangementAsDrawn(const std::string& word, Random& random) {
    // Positions of the word not yet used, in rising order. With "abc" and draws of 3, 1 and 1, the
    // picks are position 2, then 0, then 1, which gives "cab".
    std::vector<std::size_t> free(word.size());
    for (std::size_t i = 0; i < free.size(); ++i)
        free[i] = i;
    std::string result;
    while (!free.empty()) {
        // The draw counts from one, hence the minus 1. One draw is made for each character, even
        // when a single position is left, and the replay below depends on that number.
        const auto pick = static_cast<std::size_t>(random.Draw(static_cast<int>(free.size())) - 1);
        result.push_back(word[free[pick]]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return result;
}

// Every starter list over many seeds, through --make's core: each item the
// draw left equal to its word is changed by one swap of its first two
// different characters, and every other item, the order and the page lines
// stay as drawn.
TEST(ScrambleHidesTheWord, OnlyTheItemsThatShowedTheirWordChange) {
    const ListStore store(std::filesystem::path(LEXIQUILL_RESOURCES) / "TheLists.dat");
    const auto names = store.ListNames();
    ASSERT_TRUE(names.ok());
    TestFolder folder;
    // Both counts run over all lists and seeds; they feed the check after the loops that the swap
    // was really exercised.
    int items = 0, mended = 0;
    for (const std::string& name : *names) {
        const auto list = store.LoadList(name);
        ASSERT_TRUE(list.ok());
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            auto state = std::make_unique<ActivityState>();
            HandOverLists lists;
            Random random(seed);
            MakeChoices choices;
            choices.kind = kScramble;
            const MakeOutcome made = MakeActivity(name, *list, choices, *state, lists, random,
                                                  folder.path(), folder.path());
            ASSERT_EQ(made.refusal, "");

            // The same draws as the scramble fill makes them.
            Random again(seed);
            // A second generator with the same seed replays the run. The order of draws must match
            // the scramble's: one to pick the list entry, then one for each decoded character. A
            // single draw more or less would shift every later item.
            std::vector<std::size_t> marked;
            for (std::size_t k = 0; k < list->size(); ++k)
                marked.push_back(k);
            const std::string page = Page(folder.path() / "temp.htm");
            // The index i follows the items as written, while marked shrinks by one entry each
            // round until the whole list has been drawn.
            for (std::size_t i = 0; !marked.empty(); ++i) {
                const auto pick =
                    static_cast<std::size_t>(again.Draw(static_cast<int>(marked.size())) - 1);
                // Read before the erase, which moves later entries down and would make pick name
                // another word. The reference points into the list, not into marked, so it stays
                // valid afterwards.
                const std::string& word = (*list)[marked[pick]].Word;
                marked.erase(marked.begin() + static_cast<std::ptrdiff_t>(pick));
                // Decoding comes before the draw because it sets the number of draws:
                // "caf&eacute;" takes 4 of them, not the 11 its spelling would.
                std::string decoded;
                DecodeCp1252References(word, decoded);
                std::string want = ArrangementAsDrawn(decoded, again);
                ASSERT_LT(i, lists.WBank1.size());
                // The answers keep the list's own spelling, while the word bank holds the decoded
                // scramble.
                EXPECT_EQ(lists.AnswerList[i], word);
                ++items;
                // A word of one repeated character has no other arrangement, so the search for a
                // different character finds nothing and the item stays. An empty word ends here
                // too, since want[0] is then the terminating null and nothing differs from it.
                if (want == decoded && want.find_first_not_of(want[0]) != std::string::npos) {
                    // Swaps the first character with the first one unlike it: "aab" has its first
                    // different character at position 2 and becomes "baa". The result must differ
                    // from the word, as position 0 now holds another character.
                    std::swap(want[0], want[want.find_first_not_of(want[0])]);
                    ++mended;
                    EXPECT_NE(lists.WBank1[i], decoded);
                }
                EXPECT_EQ(lists.WBank1[i], want) << word;
                // The number on the page counts from one, and the scrambled text is compared in
                // its HTML form, since a word may hold characters that HTML writes differently.
                EXPECT_NE(page.find(std::to_string(i + 1) + ")     <strong>" +
                                    HtmlText(want) + "</strong><br>\r\n"),
                          std::string::npos)
                    << word;
            }
            // The loop looked at as many items as the list has words; equal sizes show that
            // nothing was added after them.
            EXPECT_EQ(lists.WBank1.size(), list->size());
        }
    }
    // The seeds hold the case that was seen: words drawn as themselves.
    EXPECT_GT(mended, 10) << "of " << items;
}

// Covers both sides of the rule: a text with fewer than two different characters comes back
// unchanged, and any of the others must come back changed, whatever the seed.
TEST(ScrambleHidesTheWord, SameCharactersOnlyStayAsTheyAre) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random random(seed);
        EXPECT_EQ(ScrambleWord("a", random), "a");
        EXPECT_EQ(ScrambleWord("aa", random), "aa");
        EXPECT_EQ(ScrambleWord("", random), "");
        // Each of these has at least two different characters. "ab" has a single other
        // arrangement, so it must become "ba", and in "s  s" the spaces count as characters.
        for (const std::string word : {"ab", "aab", "fog", "s  s"})
            EXPECT_NE(ScrambleWord(word, random), word) << word << " seed " << seed;
    }
}

// ---------------------------------------------------------- multiple choice

// big, huge and vast all mean "large"; "Big " and "&lt;tag&gt;" read as
// "big" and "<tag>" do.
const std::vector<std::pair<std::string, std::string>> kSynonyms = {
    {"big", "large"},       {"huge", "large"},         {"vast", " Large"},
    {"tiny", "small"},      {"Big ", "of great size"}, {"<tag>", "markup"},
    {"&lt;tag&gt;", "a tag"}, {"cold", "not warm"},    {"hot", "very warm"},
    {"wet", "not dry"},     {"fast", "quick"},         {"slow", "not quick"},
    {"caf&eacute;", "coffee house"}, {"CAF\xC9", "coffee shop"},
};

// Decoding has to come first, so that case and outer spaces are evened out on real characters:
// "caf&eacute;" and "CAF\xC9" then both read as "caf\xc3\xa9".
std::string Reading(const std::string& text) {
    return ChoiceReading(DecodedUtf8(text));
}

// The synonym list both ways round over many seeds: every question offers
// four choices that read differently, only one of which answers it.
TEST(OneRightChoice, SynonymsAndLookAlikesAreNeverWrongChoicesOfEachOther) {
    const auto list = Pairs(kSynonyms);
    TestFolder folder;
    // With false, a question shows a meaning and offers words; with true, it shows a word and
    // offers meanings. The shared meanings test the first direction, and the words that read alike
    // test the second.
    for (const bool chooseMeanings : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(chooseMeanings ? "meanings" : "words") + " seed " +
                         std::to_string(seed));
            auto state = std::make_unique<ActivityState>();
            HandOverLists lists;
            Random random(seed);
            MakeChoices choices;
            choices.kind = kMultipleChoice;
            choices.chooseMeanings = chooseMeanings;
            const MakeOutcome made = MakeActivity("Synonyms", list, choices, *state, lists,
                                                  random, folder.path(), folder.path());
            ASSERT_EQ(made.refusal, "");
            const auto page = Choices(Page(folder.path() / "temp.htm"));
            // One question for each pair, so "large" is asked more than once, each time with its
            // own right answer.
            ASSERT_EQ(page.size(), list.size());
            for (std::size_t q = 0; q < list.size(); ++q) {
                // The bank counts from zero and the page's questions from one, hence q + 1.
                // AnswerList holds the letter of the right choice, not its text.
                const std::string& asked = lists.WBank1[q];
                const auto& slots = page.at(static_cast<int>(q + 1));
                ASSERT_EQ(slots.size(), 4u);
                // Collects all four choices, the right one included, so a wrong choice that merely
                // looks like the answer also brings the set below four.
                std::set<std::string> readings;
                for (const auto& [letter, text] : slots) {
                    readings.insert(Reading(text));
                    if (letter == lists.AnswerList[q])
                        continue;
                    // No pair of the list that asks this question has it as its answer.
                    for (const auto& [word, meaning] : kSynonyms) {
                        // The pair is turned round to match the direction of the activity, so one
                        // loop serves both.
                        const std::string& question = chooseMeanings ? word : meaning;
                        const std::string& answer = chooseMeanings ? meaning : word;
                        // Compared by reading, not by bytes. When "large" is asked, the pairs of
                        // big, huge and vast all match, the last through " Large", so none of
                        // those three words may stand as a wrong choice.
                        if (Reading(question) == Reading(asked)) {
                            // The pair's answer goes through HtmlText first, because the choice it
                            // is compared with was taken from the page.
                            EXPECT_NE(Reading(HtmlText(answer)), Reading(text))
                                << asked << ": " << text;
                        }
                    }
                }
                EXPECT_EQ(readings.size(), 4u) << asked;
                ASSERT_EQ(made.draws.Choices.size(), list.size());
            }
        }
    }
}

// Fills the state by hand so that a test can call WritePages directly with word banks of its own,
// without the list handling of MakeActivity.
std::unique_ptr<ActivityState> ChoiceState(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    auto state = std::make_unique<ActivityState>();
    state->ActivityKind = kMultipleChoice;
    // With this setting the test below asks by meaning: its first bank holds meanings and its
    // second the words that answer them.
    state->GiveDefinition = -1;
    state->WordCount = static_cast<std::int16_t>(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Words and definitions are stored from index 1, so pair 0 goes to entry 1, and WordCount
        // is also the last index used.
        state->Words[i + 1] = pairs[i].first;
        state->Definitions[i + 1] = pairs[i].second;
    }
    return state;
}

// "large" has its answer "big" and, besides the pairs asking "large" and the
// look-alikes of "big", exactly three other words: refused before anything
// is written. One pair more makes four, and the page is written.
TEST(OneRightChoice, EachQuestionNeedsFourEligibleCandidates) {
    // Seen from "large", big and huge drop out because they ask it, and " BIG" and "b&#105;g"
    // because they read as "big" (105 is the letter i). Cold, hot and wet remain.
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"big", "large"},  {"huge", "large"}, {" BIG", "great"}, {"b&#105;g", "grand"},
        {"cold", "chilly"}, {"hot", "warm"},  {"wet", "damp"},
    };
    // The refusal has to run first: pairs lives outside the loop, and the second pass adds its
    // eighth pair to the same vector.
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "four eligible" : "three eligible");
        if (enough)
            pairs.push_back({"fast", "quick"});
        auto state = ChoiceState(pairs);
        HandOverLists lists;
        // Every other question has candidates enough; only "large" lacks one.
        lists.WBank1 = {"chilly", "large", "warm"};
        // Runs parallel to WBank1: the answer to "large" is "big", in second place. The question
        // that fails is therefore neither the first nor the last.
        lists.WBank2 = {"cold", "big", "hot"};
        // A marker value, so that a refusal which had already begun to fill in answers would show.
        lists.AnswerList = {"untouched"};
        TestFolder folder;
        Random random(5);
        const Status written = WritePages(*state, lists, random, folder.path());
        EXPECT_EQ(written.ok(), enough) << written.message();
        if (!enough) {
            // The message the page has always given; nothing is written.
            EXPECT_NE(written.message().find("five different words"), std::string::npos);
            // The first question could have been written without trouble, so an empty folder
            // proves that all questions are checked before a page is started.
            EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
            EXPECT_EQ(lists.AnswerList, std::vector<std::string>{"untouched"});
            continue;
        }
        const auto page = Choices(Page(folder.path() / "temp.htm"));
        // A set drops repeated texts, so its size of four below also shows that no choice appears
        // twice. Question 2 is "large".
        std::set<std::string> large;
        for (const auto& [letter, text] : page.at(2))
            large.insert(text);
        // "big" and three of the four words that neither mean "large" nor read "big".
        const std::set<std::string> allowed = {"big", "cold", "hot", "wet", "fast"};
        EXPECT_EQ(large.size(), 4u);
        EXPECT_TRUE(large.count("big"));
        for (const std::string& text : large)
            EXPECT_TRUE(allowed.count(text)) << text;
    }
}

// Tests the pool by itself, with texts that are already decoded: case and outer spaces are
// ignored, and texts that are empty or only spaces are not counted.
TEST(OneRightChoice, PoolReadsDecodedTextsAsTheStudentDoes) {
    const std::vector<std::string> texts = {"caf\xc3\xa9", " Caf\xc3\x89 ", "tea", "milk", "",
                                            "  ", "juice"};
    const std::vector<std::string> asked = {"a", "b", "c", "d", "e", "f", "g"};
    std::vector<ChoiceCandidate> candidates;
    // A candidate holds pointers to its text and its question, so both vectors are complete before
    // this loop and outlive the pool.
    for (std::size_t i = 0; i < texts.size(); ++i)
        candidates.push_back({&texts[i], &asked[i]});
    ChoicePool pool(candidates, ChoiceTexts::Decoded);
    // caf\xc3\xa9 / Caf\xc3\x89, tea, milk, juice: four readings.
    EXPECT_TRUE(pool.CanComplete("water", "h"));
    // "TEA" reads as "tea", which takes that candidate away and leaves three readings:
    // caf\xc3\xa9, milk and juice.
    EXPECT_FALSE(pool.CanComplete("TEA", "h"));
    // The question is compared by reading as well, so "C" matches the "c" that belongs to "tea";
    // again three are left.
    EXPECT_FALSE(pool.CanComplete("water", "C")); // "tea" answers "c" itself
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Random random(seed);
        // Fewer than four readings would mean that two slots look the same, as the two spellings
        // of caf\xc3\xa9 or two blank texts would.
        std::string slots[4];
        pool.Draw("water", "h", random, slots);
        std::set<std::string> readings;
        for (const auto& s : slots)
            readings.insert(ChoiceReading(s));
        EXPECT_EQ(readings.size(), 4u);
    }
}

// --------------------------------------------------------- references

TEST(ReferencesAreCharacters, DecodedWhereTheCodePageHoldsThem) {
    // The flag is false where a reference names a real character that the code page lacks, and the
    // text then stays as it was. Unknown names, broken references and numbers outside the valid
    // range are plain text: also unchanged, but with the flag true.
    struct Row {
        const char* text;
        const char* decoded;
        bool held;
    } rows[] = {
        {"caf&eacute;", "caf\xe9", true},
        {"caf&#233;", "caf\xe9", true},
        {"caf&#xE9;", "caf\xe9", true},
        {"&euro;&#8364;&#x20ac;", "\x80\x80\x80", true},
        {"&OElig;uvre", "\x8cuvre", true},
        {"R&amp;D &lt;b&gt;", "R&D <b>", true},
        {"R&D; a & b", "R&D; a & b", true},        // no reference at all
        {"&EACUTE; &nosuch; &#;", "&EACUTE; &nosuch; &#;", true},
        {"&#1071;blok", "&#1071;blok", false},     // Cyrillic: not in the code page
        {"&alpha;", "&alpha;", false},
        {"&#150;", "&#150;", false},               // a C1 control, not the dash
        {"&#0; &#x110000;", "&#0; &#x110000;", true},
    };
    for (const Row& r : rows) {
        std::string decoded;
        EXPECT_EQ(DecodeCp1252References(r.text, decoded), r.held) << r.text;
        EXPECT_EQ(decoded, r.decoded) << r.text;
    }
    // UTF-8 has room for what the code page lacks: &#1071; is U+042F and becomes d0 af. The single
    // byte 80 is read as the code page's euro sign, not as a control character.
    EXPECT_EQ(DecodedUtf8("&#1071; caf&eacute; \x80"), "\xd0\xaf caf\xc3\xa9 \xe2\x82\xac");
    // Lower case reaches beyond ASCII, in Cyrillic as in accented letters, and the no-break space
    // (c2 a0) at the end is trimmed like a plain one.
    EXPECT_EQ(ChoiceReading("  \xd0\xaf Caf\xc3\x89\xc2\xa0"), "\xd1\x8f caf\xc3\xa9");
}

// The second word is 17 references of 8 characters, 136 as typed but 17 letters once decoded. It
// stays in the puzzles only if length is measured after decoding.
TEST(ReferencesAreCharacters, PickerCountsDecodedLettersAndLeavesOutOthers) {
    const auto list = Pairs({
        {"caf&eacute;", "coffee house"},
        {"&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;"
         "&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;&eacute;",
         "seventeen letters"},
        {"&#1071;blok", "apple"},
        {"ice cream", "cold"},
    });
    for (const std::int16_t kind : {kWordSearch, kCrossword}) {
        const PickerWords p = PickerWordsFor(kind, list);
        EXPECT_EQ(p.Words, (std::vector<std::string>{"caf\xe9", std::string(17, '\xe9'),
                                                     "icecream"}));
        // Positions refer to the full list and count from one, so the word left out at 3 leaves a
        // gap instead of renumbering "ice cream".
        EXPECT_EQ(p.ListPositions, (std::vector<int>{1, 2, 4}));
        EXPECT_TRUE(p.WordsRemoved);
    }
    // The scramble also drops the word the code page can't hold, but it passes the others on as
    // typed, with references and spaces kept.
    const PickerWords scramble = PickerWordsFor(kScramble, list);
    EXPECT_EQ(scramble.Words, (std::vector<std::string>{list[0].Word, list[1].Word, "ice cream"}));
    EXPECT_TRUE(scramble.WordsRemoved);
    // A quiz doesn't take words apart into letters, so every pair stays, even the Cyrillic one.
    const PickerWords quiz = PickerWordsFor(kFillInQuiz, list);
    EXPECT_EQ(quiz.Words.size(), 4u);
    EXPECT_FALSE(quiz.WordsRemoved);
}

// The three activities through --make's core: "café" is four squares or
// positions, written as the page writes any text.
TEST(ReferencesAreCharacters, PuzzlesAndScrambleHoldTheCharacter) {
    // The third word can't be held in the code page and is left out in all three activities, which
    // leaves four words and one notice per run.
    const auto list = Pairs({
        {"caf&eacute;", "coffee house"},
        {"na&iuml;ve", "innocent"},
        {"&#1071;blok", "apple"},
        {"tea", "a drink"},
        {"milk", "white drink"},
    });
    TestFolder folder;
    for (const std::int16_t kind : {kWordSearch, kCrossword, kScramble}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::to_string(kind) + " seed " + std::to_string(seed));
            auto state = std::make_unique<ActivityState>();
            HandOverLists lists;
            Random random(seed);
            MakeChoices choices;
            choices.kind = kind;
            const MakeOutcome made = MakeActivity("Cafe", list, choices, *state, lists, random,
                                                  folder.path(), folder.path());
            ASSERT_EQ(made.refusal, "");
            EXPECT_EQ(made.notices, std::vector<std::string>{wiztext::kWordsRemoved});
            const std::string page = Page(folder.path() / "temp.htm");
            const std::string key = Page(folder.path() / "tempanswer.htm");
            // The scramble's key lists the words as the list has them.
            for (const std::string& text : {page, kind == kScramble ? std::string() : key}) {
                // Both spellings are looked for: capitalizing the raw text would give &EACUTE;,
                // which is no known name and would stay on the page undecoded.
                EXPECT_EQ(text.find("&eacute;"), std::string::npos);
                EXPECT_EQ(text.find("&EACUTE;"), std::string::npos);
                EXPECT_EQ(text.find("&#1071;"), std::string::npos);
            }
            if (kind == kWordSearch) {
                EXPECT_EQ(lists.WBank1[0], "caf\xe9");
                // For a word search the answer list holds the rows of the grid; joined together,
                // they can be counted in one go.
                std::string cells;
                for (const auto& row : lists.AnswerList)
                    cells += row;
                // Exactly one of each accented letter means that the word was placed once and that
                // no other square of the grid holds that letter.
                EXPECT_EQ(std::count(cells.begin(), cells.end(), '\xe9'), 1);
                EXPECT_EQ(std::count(cells.begin(), cells.end(), '\xef'), 1);
                EXPECT_EQ(std::count(cells.begin(), cells.end(), '&'), 0);
            } else if (kind == kCrossword) {
                // Counts filled squares. Left undecoded, "caf&eacute;" alone would take 11 squares
                // instead of 4.
                int squares = 0;
                for (const auto& row : state->CrossLetters)
                    for (const auto& cell : row)
                        squares += cell.empty() ? 0 : 1;
                std::set<std::string> letters;
                for (const auto& row : state->CrossLetters)
                    for (const auto& cell : row)
                        if (!cell.empty())
                            letters.insert(cell);
                // A reference laid out character by character would put its ampersand and
                // semicolon into squares of their own.
                EXPECT_FALSE(letters.count("&"));
                EXPECT_FALSE(letters.count(";"));
                // café, naïve, tea, milk: 16 letters, fewer where words cross.
                EXPECT_LE(squares, 16);
            } else {
                ASSERT_EQ(lists.WBank1.size(), 4u);
                for (std::size_t i = 0; i < 4; ++i) {
                    std::string decoded;
                    DecodeCp1252References(lists.AnswerList[i], decoded);
                    // Sorting both sides compares the characters and how often each occurs,
                    // without regard to order. The answer has the list's spelling, so it is
                    // decoded before the comparison.
                    std::string a = lists.WBank1[i], b = decoded;
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    EXPECT_EQ(a, b) << lists.AnswerList[i];
                    // The scrambled text is searched for byte for byte, so the accented letter
                    // must stand on the page as its single code-page byte.
                    EXPECT_NE(page.find("<strong>" + lists.WBank1[i] + "</strong>"),
                              std::string::npos);
                }
            }
        }
    }
}

} // namespace
} // namespace lq
