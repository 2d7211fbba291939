/*
 * Runs BuildWordSearch on seeded and hand-made word lists and checks the grids, word bank and grid
 * size that come out. Each test loads words into an ActivityState, marks entries, sets size and
 * options, and builds into a HandOverLists. The results are then read from both objects, because a
 * build also moves the marked words to the front and may enlarge the grid in the state. The answer
 * grid keeps each word's own case and has '*' in unused cells, while the puzzle grid shows upper
 * case with filler letters. Answer and LegalPlacements find words by reading the answer grid,
 * independently of the places the builder records.
 */
#include "core/PuzzleTestSupport.h"
#include "puzzles/Builders.h"
#include "puzzles/Cp1252Case.h"

#include <gtest/gtest.h>

#include <set>

namespace lq {
namespace {

using testing::HashTexts;
using testing::LoadWords;
using testing::Mark;
using testing::PickEntries;
using testing::Vocabulary;
using testing::WordPairs;

// A cell takes two characters of its row, a blank and then the letter, so the 1-based x maps to
// index 2 * x - 1: x = 10 reads index 19 of a 20-character row. At checks no bounds, so row count
// and row length have to be verified before it is used.
struct Answer {
    int across = 0, down = 0;
    std::vector<std::string> rows;
    char At(int x, int y) const { return rows[y - 1][2 * x - 1]; }
};

// Every placement of `word` in the answer grid that the start ranges allow,
// as (direction, x, y).
std::vector<std::array<int, 3>> LegalPlacements(const Answer& a, const std::string& word,
                                                bool easy) {
    std::vector<std::array<int, 3>> found;
    const int len = static_cast<int>(word.size());
    // Directions are numbered from 1, and an easy puzzle stops after the second, so this relies on
    // the diagonal being number 3.
    const int dirs = easy ? 2 : 3;
    for (int d = 1; d <= dirs; ++d) {
        const int dx = d == kDown ? 0 : 1, dy = d == kAcross ? 0 : 1;
        // A word never reaches the last column or row in its running direction: the last start is
        // across - len, which ends the word at across - 1. Nine letters in 10 columns can start
        // only at x = 1, and ten letters have no start at all, so the loops below run zero times.
        const int maxX = dx ? a.across - len : a.across;
        const int maxY = dy ? a.down - len : a.down;
        for (int x = 1; x <= maxX; ++x)
            for (int y = 1; y <= maxY; ++y) {
                bool ok = true;
                // The comparison is by exact character code, so a lower-case word does not match
                // the same letters in upper case. It stops at the first mismatch.
                for (int k = 0; k < len && ok; ++k)
                    ok = a.At(x + k * dx, y + k * dy) == word[k];
                if (ok)
                    found.push_back({d, x, y});
            }
    }
    return found;
}

TEST(WordSearchBuild, PlacesEveryWordWithinItsDirectionsStartRanges) {
    const WordPairs& vocab = Vocabulary();
    ASSERT_EQ(vocab.size(), 1000u);
    HandOverLists lists; // reused: a second build must not see the first one's rows
    int diagonalOnly = 0;
    for (int seed = 1; seed <= 150; ++seed) {
        Random pick(seed);
        ActivityState s;
        LoadWords(s, vocab);
        const int count = pick.Draw(75);
        const auto entries = PickEntries(pick, 1000, count);
        Mark(s, entries);
        // The set puts the entry numbers in ascending order, which is the order the build must
        // keep when it moves the marked words to the front.
        std::set<int> sorted(entries.begin(), entries.end());
        const int askedAcross = 9 + pick.Draw(21), askedDown = 9 + pick.Draw(21);
        s.GridAcross = static_cast<std::int16_t>(askedAcross);
        s.GridDown = static_cast<std::int16_t>(askedDown);
        const bool easy = pick.Draw(2) == 1;
        s.EasyPuzzle = easy ? -1 : 0;
        s.WordBankKind = static_cast<std::int16_t>(pick.Draw(2));
        SCOPED_TRACE("seed " + std::to_string(seed));

        Random random(seed * 7919u);
        const BuildResult result = BuildWordSearch(s, lists, random);
        ASSERT_TRUE(result.Success);

        // Marked words moved to the front in list order.
        int n = 1;
        // Entry numbers and s.Words count from 1 while vocab counts from 0, hence i - 1 on one
        // side only.
        for (int i : sorted) {
            ASSERT_EQ(s.Words[n], vocab[i - 1].first);
            ASSERT_EQ(s.Definitions[n], vocab[i - 1].second);
            ++n;
        }

        // Growth only in steps of 2 from the asked size.
        EXPECT_GE(s.GridAcross, askedAcross);
        EXPECT_EQ((s.GridAcross - askedAcross) % 2, 0);
        EXPECT_EQ((s.GridDown - askedDown) % 2, 0);

        // Taken after the build, because the state now holds the grown size rather than the asked
        // one. The rows are copied, so this grid stays valid if lists is built into again.
        Answer a{s.GridAcross, s.GridDown, lists.AnswerList};
        // These are ASSERTs because the loops below index the rows by GridDown and GridAcross;
        // going on with a short list would read out of range.
        ASSERT_EQ(lists.AnswerList.size(), static_cast<std::size_t>(s.GridDown));
        ASSERT_EQ(lists.PuzzleList.size(), static_cast<std::size_t>(s.GridDown));
        for (int y = 1; y <= s.GridDown; ++y) {
            const std::string& p = lists.PuzzleList[y - 1];
            ASSERT_EQ(p.size(), static_cast<std::size_t>(2 * s.GridAcross));
            ASSERT_EQ(a.rows[y - 1].size(), p.size());
            for (int x = 1; x <= s.GridAcross; ++x) {
                ASSERT_EQ(p[2 * x - 2], ' ');
                ASSERT_EQ(a.rows[y - 1][2 * x - 2], ' ');
                const char shown = p[2 * x - 1];
                // A to Z is enough for this vocabulary only; words with accented letters put other
                // bytes into the puzzle grid, as the code page test below shows.
                ASSERT_TRUE(shown >= 'A' && shown <= 'Z') << shown;
                // A '*' cell belongs to no word, so its filler letter may be anything; every other
                // cell must show the upper-case form of the answer letter.
                if (a.At(x, y) != '*')
                    ASSERT_EQ(shown, Cp1252Upper(a.At(x, y)));
            }
        }

        // Every word lies somewhere its direction allows, and the legal
        // placements account for every letter of the answer grid.
        std::vector<std::vector<bool>> covered(s.GridAcross + 1,
                                               std::vector<bool>(s.GridDown + 1, false));
        // All legal placements are marked as covered, not just one, because a word may be readable
        // in more than one spot and the grid alone does not tell which one the builder chose.
        for (int w = 1; w <= count; ++w) {
            const auto places = LegalPlacements(a, s.Words[w], easy);
            ASSERT_FALSE(places.empty()) << s.Words[w];
            // A word counts as diagonal only if no across or down placement spells it too, so a
            // chance second reading cannot raise the count.
            bool onlyDiagonal = true;
            for (const auto& [d, x, y] : places) {
                onlyDiagonal = onlyDiagonal && d == kDiagonal;
                const int dx = d == kDown ? 0 : 1, dy = d == kAcross ? 0 : 1;
                for (int k = 0; k < static_cast<int>(s.Words[w].size()); ++k)
                    covered[x + k * dx][y + k * dy] = true;
            }
            diagonalOnly += onlyDiagonal;
        }
        // A letter outside every placement would be a leftover, for example from an attempt that
        // was dropped before the grid grew.
        for (int x = 1; x <= s.GridAcross; ++x)
            for (int y = 1; y <= s.GridDown; ++y)
                if (a.At(x, y) != '*')
                    ASSERT_TRUE(covered[x][y]) << x << "," << y;

        // The bank has one entry per marked word for kinds 1 and 2. Kind 0 would leave it empty,
        // so this check relies on Draw(2) not returning 0.
        ASSERT_EQ(lists.WBank1.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(lists.WBank2.empty());
    }
    EXPECT_GT(diagonalOnly, 0); // normal puzzles do use the diagonal
}

// The asked size, one word to place, and the size expected in the state afterwards, which is the
// grown size even when the build fails.
struct GrowthCase {
    const char* name;
    int across, down;
    std::string word;
    bool success;
    int endAcross, endDown;
};

// A word needs one cell more than its length in its running direction. Ten letters find no start
// in 10 columns, but one step to 12 gives two. For 33 letters, 30 goes to 32 and then 34, and the
// height takes the same two steps from 20 to 24. No dimension passes 36: 31 stops at 35 because
// the next step would be 37, while the other goes on from 10 to 36.
TEST(WordSearchBuild, GrowsByTwoUntilTheWordsFitOrGivesUp) {
    const GrowthCase cases[] = {
        {"ten letters in 10x10", 10, 10, "abcdefghij", true, 12, 12},
        {"33 letters in 30x20", 30, 20, std::string(33, 'q'), true, 34, 24},
        {"one dimension stops at 35", 31, 10, std::string(40, 'q'), false, 35, 36},
        {"both stop at 36", 30, 30, std::string(37, 'q'), false, 36, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityState s;
        // The word under test is entry 2 behind an unmarked filler, so finding it in Words[1]
        // afterwards proves that it was moved, in the failing cases too.
        LoadWords(s, {{"filler", "x"}, {c.word, "long"}});
        Mark(s, {2});
        s.GridAcross = static_cast<std::int16_t>(c.across);
        s.GridDown = static_cast<std::int16_t>(c.down);
        s.WordBankKind = 1;
        HandOverLists lists;
        // A failed build must clear what an earlier one left; the failing cases below check that
        // this entry is gone.
        lists.WBank2.push_back("stale");
        Random random(5);
        const BuildResult r = BuildWordSearch(s, lists, random);
        EXPECT_EQ(r.Success, c.success);
        EXPECT_EQ(s.GridAcross, c.endAcross);
        EXPECT_EQ(s.GridDown, c.endDown);
        EXPECT_EQ(s.Words[1], c.word);
        if (c.success) {
            EXPECT_EQ(lists.PuzzleList.size(), static_cast<std::size_t>(c.endDown));
        } else {
            EXPECT_EQ(r.Message, "Unable to create this puzzle. Try using less words.");
            EXPECT_EQ(r.Caption, "Error!");
            EXPECT_TRUE(lists.PuzzleList.empty());
            EXPECT_TRUE(lists.AnswerList.empty());
            EXPECT_TRUE(lists.WBank1.empty());
            EXPECT_TRUE(lists.WBank2.empty());
        }
    }
}

TEST(WordSearchBuild, SharesCellsOnlyForTheSameCharacterCode) {
    int answerLetters = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // Identical words overlap freely: 20 of them fit in 10 by 10 without growth.
        ActivityState same;
        // Twenty words of 8 letters need 160 cells and the grid has 100, so the build can succeed
        // at this size only by letting words share cells.
        WordPairs pairs(20, {"aaaaaaaa", "m"});
        LoadWords(same, pairs);
        std::vector<int> all(20);
        for (int i = 0; i < 20; ++i)
            all[i] = i + 1;
        Mark(same, all);
        same.GridAcross = same.GridDown = 10;
        HandOverLists lists;
        Random random(seed);
        ASSERT_TRUE(BuildWordSearch(same, lists, random).Success);
        EXPECT_EQ(same.GridAcross, 10);

        // Lower and upper case never share a cell.
        ActivityState mixed;
        LoadWords(mixed, {{"abcdefgh", "1"}, {"ABCDEFGH", "2"}, {"hgfedcba", "3"}, {"HGFEDCBA", "4"}});
        Mark(mixed, {1, 2, 3, 4});
        mixed.GridAcross = mixed.GridDown = 10;
        // This build goes on with the random sequence where the first one left it, so its layout
        // also depends on how many numbers the first build drew.
        ASSERT_TRUE(BuildWordSearch(mixed, lists, random).Success);
        int letters = 0;
        for (const auto& row : lists.AnswerList)
            for (std::size_t i = 1; i < row.size(); i += 2)
                letters += row[i] != '*';
        answerLetters += letters;
        // Four words of 8 letters fill 32 cells when nothing is shared. A word and its reversal
        // can agree in one cell at most, so 24 is a loose lower bound.
        EXPECT_GE(letters, 24); // only lower with lower or upper with upper may overlap
        std::string upper;
        for (const auto& row : lists.PuzzleList)
            upper += row;
        EXPECT_EQ(upper.find_first_not_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    }
    EXPECT_LT(answerLetters, 40 * 32); // same-case words did share now and then
}

// Nine letters in 10 by 10 have 10 places across, 10 down and a single diagonal one. If all 21
// were equally likely, the diagonal would come up about 3 times in 60 builds; asking for more than
// 5 expects it more often than that.
TEST(WordSearchBuild, EasyPuzzleNeverRunsDiagonally) {
    // A lone 9-letter word in 10x10: the diagonal place is (1,1) to (9,9).
    for (const int easy : {-1, 0}) {
        int diagonals = 0;
        for (int seed = 1; seed <= 60; ++seed) {
            ActivityState s;
            LoadWords(s, {{"abcdefghi", "m"}});
            Mark(s, {1});
            s.GridAcross = s.GridDown = 10;
            s.EasyPuzzle = static_cast<std::int16_t>(easy);
            HandOverLists lists;
            Random random(seed);
            ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
            // The size can be written as 10 here because a lone 9-letter word fits without growth.
            const Answer a{10, 10, lists.AnswerList};
            bool diagonal = true;
            for (int k = 1; k <= 9; ++k)
                diagonal = diagonal && a.At(k, k) == "abcdefghi"[k - 1];
            diagonals += diagonal;
        }
        if (easy == -1)
            EXPECT_EQ(diagonals, 0);
        else
            EXPECT_GT(diagonals, 5);
    }
}

TEST(WordSearchBuild, WordBankForms) {
    ActivityState s;
    LoadWords(s, {{"cat", "a small feline"}, {"dog", "canine"}, {"eel", "long fish"}, {"owl", "bird"}});
    Mark(s, {1, 2, 4});
    s.GridAcross = s.GridDown = 10;
    Random random(3);
    HandOverLists lists;

    s.WordBankKind = 2;
    ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
    // Kind 2 lists the definitions, numbered in the order of the moved words, each ending in a
    // newline; kind 1 below gives the bare words without one.
    EXPECT_EQ(lists.WBank1, (std::vector<std::string>{" 1)  a small feline\n", " 2)  canine\n",
                                                       " 3)  bird\n"}));
    // Mark goes by current positions. The first build moved "owl" ahead of the unmarked "eel", so
    // entries 1, 2 and 3 are now the same three words that 1, 2 and 4 were before.
    Mark(s, {1, 2, 3});
    s.WordBankKind = 1;
    ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
    EXPECT_EQ(lists.WBank1, (std::vector<std::string>{"cat", "dog", "owl"}));
    s.WordBankKind = 0;
    ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
    EXPECT_TRUE(lists.WBank1.empty());
}

TEST(WordSearchBuild, UpperCasesPuzzleRowsThroughTheCodePage) {
    ActivityState s;
    LoadWords(s, {{"caf\xE9\xFF\x9A", "x"}});
    Mark(s, {1});
    s.GridAcross = s.GridDown = 10;
    HandOverLists lists;
    Random random(11);
    ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
    std::string puzzle, answer;
    for (std::size_t y = 0; y < lists.PuzzleList.size(); ++y) {
        puzzle += lists.PuzzleList[y];
        answer += lists.AnswerList[y];
    }
    // The answer grid keeps the original byte and only the puzzle grid is converted, so 0xE9 must
    // be in one and absent from the other.
    EXPECT_NE(answer.find('\xE9'), std::string::npos);
    EXPECT_NE(puzzle.find('\xC9'), std::string::npos);
    EXPECT_NE(puzzle.find('\x9F'), std::string::npos);
    EXPECT_NE(puzzle.find('\x8A'), std::string::npos);
    EXPECT_EQ(puzzle.find('\xE9'), std::string::npos);

    struct Pair {
        unsigned char in, upper;
    };
    // Subtracting 0x20 is right for 0xE0 and 0xFE but not in general: 0xF7 and 0xDF have to stay
    // as they are, 0x9C moves by 0x10, and 0xFF goes to 0x9F.
    const Pair table[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'-', '-'}, {0xE0, 0xC0},
                          {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5},
                          {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xD7, 0xD7}};
    for (const auto& p : table) {
        EXPECT_EQ(Cp1252UpperByte(p.in), p.upper) << int(p.in);
        // Bytes without a change are left out of the way back, since 'A' is its own upper case but
        // its lower case is 'a'.
        if (p.in != p.upper)
            EXPECT_EQ(Cp1252LowerByte(p.upper), p.in) << int(p.in);
    }
}

TEST(WordSearchBuild, SameSeedGivesTheSameGrid) {
    ActivityState s;
    LoadWords(s, Vocabulary());
    std::vector<int> first;
    for (int i = 1; i <= 60; ++i)
        first.push_back(i * 13);
    Mark(s, first);
    s.GridAcross = 20;
    s.GridDown = 18;
    s.WordBankKind = 1;
    HandOverLists lists;
    Random random(20240601);
    ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
    // The hash of the puzzle rows is the starting value for the answer rows, so one number covers
    // both grids. It is compared with a fixed value, so a change to the vocabulary, the random
    // generator or the order of draws in the builder alters it, even if the puzzle is still
    // correct.
    const auto hash = HashTexts(lists.AnswerList, HashTexts(lists.PuzzleList));
    EXPECT_EQ(s.GridAcross, 22);
    EXPECT_EQ(s.GridDown, 20);
    EXPECT_EQ(hash, 3597602805229567947ull);
}

// The places the builder records are what the interactive page outlines:
// each must spell its word in the grid the student sees, in a direction the
// puzzle allows, including after the grid grew and a build started over.
TEST(WordSearchBuild, RecordsWhereItPutEachWord) {
    const WordPairs& vocab = Vocabulary();
    HandOverLists lists;
    for (int seed = 1; seed <= 60; ++seed) {
        // The pick generator starts afresh from the same seed for both settings, so the easy and
        // the normal build get the same words and asked size and differ only in the directions
        // allowed.
        for (const bool easy : {true, false}) {
            Random pick(seed);
            ActivityState s;
            LoadWords(s, vocab);
            // Up to 75 words in a small grid, so that some builds grow it.
            const int count = 1 + pick.Draw(75);
            Mark(s, PickEntries(pick, 1000, count));
            s.GridAcross = static_cast<std::int16_t>(9 + pick.Draw(12));
            s.GridDown = static_cast<std::int16_t>(9 + pick.Draw(12));
            s.EasyPuzzle = easy ? -1 : 0;
            s.WordBankKind = 1;
            SCOPED_TRACE("seed " + std::to_string(seed) + (easy ? " easy" : " hard"));
            Random random(seed * 31u);
            ASSERT_TRUE(BuildWordSearch(s, lists, random).Success);
            // The lists are reused through all the builds, so an exact count also shows that no
            // places from an earlier build or a dropped attempt remain.
            ASSERT_EQ(lists.WordPlaces.size(), static_cast<std::size_t>(count));
            for (int w = 1; w <= count; ++w) {
                // Places follow the order of s.Words after the move, but count from 0 where Words
                // counts from 1.
                const WordPlace& p = lists.WordPlaces[static_cast<std::size_t>(w - 1)];
                const std::string& word = s.Words[w];
                ASSERT_EQ(p.Length, static_cast<int>(word.size()));
                const bool diagonal = p.RowStep == 1 && p.ColStep == 1;
                ASSERT_TRUE((p.RowStep == 0 && p.ColStep == 1) ||
                            (p.RowStep == 1 && p.ColStep == 0) || (diagonal && !easy));
                for (int k = 0; k < p.Length; ++k) {
                    const int row = p.Row + k * p.RowStep, col = p.Col + k * p.ColStep;
                    // The range checks come before the grids are indexed, so a wrong place ends
                    // the test instead of reading outside a row.
                    ASSERT_GE(row, 0);
                    ASSERT_LT(row, s.GridDown);
                    ASSERT_GE(col, 0);
                    ASSERT_LT(col, s.GridAcross);
                    // Row and Col count from 0, so the letter is at 2 * col + 1: column 0 is index
                    // 1, the same cell that Answer::At reads for x = 1.
                    const auto at = static_cast<std::size_t>(2 * col + 1);
                    EXPECT_EQ(lists.PuzzleList[static_cast<std::size_t>(row)][at],
                              Cp1252Upper(word[static_cast<std::size_t>(k)]));
                    EXPECT_EQ(lists.AnswerList[static_cast<std::size_t>(row)][at],
                              word[static_cast<std::size_t>(k)]);
                }
            }
        }
    }
    lists.Clear();
    EXPECT_TRUE(lists.WordPlaces.empty());
}

} // namespace
} // namespace lq
