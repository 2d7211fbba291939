#include "core/PuzzleTestSupport.h"
#include "puzzles/Builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace lq {
namespace {

using testing::HashTexts;
using testing::LoadWords;
using testing::Mark;
using testing::PickEntries;
using testing::Vocabulary;
using testing::WordPairs;

bool Blank(const ActivityState& s, int r, int c) {
    return s.CrossLetters[r][c].empty();
}

struct Placed {
    int row = 0, col = 0, dir = 0;
};

// Checks an accepted layout against the rules that every placement keeps,
// the numbering and the clue lists; returns where each position lies.
std::map<int, Placed> CheckLayout(const ActivityState& s, const HandOverLists& lists) {
    const int m = s.MarkedCount;
    std::map<int, int> squareOfNumber; // number -> row*100+col
    int expected = 1;
    for (int r = 0; r <= 26; ++r)
        for (int c = 0; c <= 26; ++c) {
            const bool ring = r == 0 || c == 0 || r == 26 || c == 26;
            if (ring)
                EXPECT_TRUE(Blank(s, r, c)) << r << "," << c;
            else
                EXPECT_LE(s.CrossLetters[r][c].size(), 1u);
            if (!ring && s.CrossNumbers[r][c] != 0) {
                EXPECT_EQ(s.CrossNumbers[r][c], expected++) << "reading order";
                squareOfNumber[s.CrossNumbers[r][c]] = r * 100 + c;
            }
        }

    std::map<int, Placed> where;
    std::set<std::tuple<int, int, int, std::string>> words; // row, col, dir, word
    for (int p = 1; p <= m; ++p) {
        const WordRecord& rec = s.WordRecords[p];
        if (rec.NumberKey == 0)
            continue;
        EXPECT_TRUE(rec.Direction == 1 || rec.Direction == 2);
        EXPECT_TRUE(squareOfNumber.count(rec.NumberKey)) << "number " << rec.NumberKey;
        const int rc = squareOfNumber[rec.NumberKey];
        const Placed at{rc / 100, rc % 100, rec.Direction};
        where[p] = at;
        const std::string& w = s.Words[s.PlacementOrder[p]];
        const int dr = at.dir == 1, dc = at.dir == 2;
        const int len = static_cast<int>(w.size());
        EXPECT_LE((at.row + (len - 1) * dr), 25);
        EXPECT_LE((at.col + (len - 1) * dc), 25);
        for (int i = 0; i < len; ++i)
            EXPECT_EQ(s.CrossLetters[at.row + i * dr][at.col + i * dc], std::string(1, w[i])) << w;
        if (len >= 2) { // a one-letter word is a mere square that later words may cross
            EXPECT_TRUE(Blank(s, at.row - dr, at.col - dc)) << "cell before " << w;
            EXPECT_TRUE(Blank(s, at.row + len * dr, at.col + len * dc)) << "cell after " << w;
        }
        words.insert({at.row, at.col, at.dir, w});
    }

    // No word runs alongside another: every run of two or more letters in
    // either direction is exactly a placed word.
    for (int dir = 1; dir <= 2; ++dir) {
        const int dr = dir == 1, dc = dir == 2;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 25; ++c) {
                if (Blank(s, r, c) || !Blank(s, r - dr, c - dc))
                    continue;
                std::string run;
                for (int i = 0; !Blank(s, r + i * dr, c + i * dc); ++i)
                    run += s.CrossLetters[r + i * dr][c + i * dc];
                if (run.size() >= 2)
                    EXPECT_TRUE(words.count({r, c, dir, run})) << "stray run " << run;
            }
    }

    // Clue lists: exact form, ascending numbers, one per distinct meaning.
    for (int dir = 1; dir <= 2; ++dir) {
        const auto& bank = dir == 1 ? lists.WBank1 : lists.WBank2;
        std::vector<std::string> expectedClues;
        std::set<std::string> used{"-----"};
        std::vector<std::pair<int, std::string>> byNumber;
        for (int p = 1; p <= m; ++p) {
            const WordRecord& rec = s.WordRecords[p];
            const std::string& meaning = s.Definitions[s.PlacementOrder[p]];
            if (rec.NumberKey == 0 || rec.Direction != dir || !used.insert(meaning).second)
                continue;
            byNumber.emplace_back(rec.NumberKey, meaning);
        }
        std::sort(byNumber.begin(), byNumber.end()); // equal numbers: as text
        for (const auto& [n, meaning] : byNumber)
            expectedClues.push_back((n < 10 ? " " : "") + std::to_string(n) + ") " + meaning);
        EXPECT_EQ(bank, expectedClues);
    }
    return where;
}

int PlacedCount(const ActivityState& s) {
    int n = 0;
    for (int p = 1; p <= s.MarkedCount; ++p)
        n += s.WordRecords[p].NumberKey != 0;
    return n;
}

ActivityState ChooseState(const WordPairs& pairs, const std::vector<int>& marked, int q) {
    ActivityState s;
    LoadWords(s, pairs);
    Mark(s, marked);
    s.BestPuzzle = 0;
    s.CrosswordQuality = static_cast<std::int16_t>(q);
    return s;
}

TEST(CrosswordBuild, ChooseModeHoldsEveryMarkedWordOrGivesUp) {
    const WordPairs& vocab = Vocabulary();
    int accepted = 0;
    HandOverLists lists;
    for (int seed = 1; seed <= 200; ++seed) {
        Random pick(seed);
        const int count = 2 + pick.Draw(24);
        const int q = 20 + 20 * (pick.Draw(10) - 1);
        ActivityState s = ChooseState(vocab, PickEntries(pick, 1000, count), q);
        // An order left by an earlier build must not leak into this one.
        for (int p = 1; p <= count; ++p)
            s.PlacementOrder[p] = static_cast<std::int16_t>(999 - p);
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        const BuildResult r = BuildCrossword(s, lists, random);
        if (!r.Success) {
            EXPECT_EQ(r.Caption, "Lexiquill");
            EXPECT_EQ(s.AttemptCount, q);
            EXPECT_TRUE(lists.WBank1.empty() && lists.WBank2.empty());
            continue;
        }
        ++accepted;
        EXPECT_LT(s.AttemptCount, q);
        const auto where = CheckLayout(s, lists);
        ASSERT_EQ(PlacedCount(s), count);
        std::set<int> ordered;
        for (int p = 1; p <= count; ++p) {
            ordered.insert(s.PlacementOrder[p]);
            EXPECT_EQ(s.WordMarks[s.PlacementOrder[p]], 1);
            EXPECT_EQ(s.WordState[s.PlacementOrder[p]], 0);
        }
        EXPECT_EQ(ordered.size(), static_cast<std::size_t>(count));

        // First word: across, centred, row 11 to 20.
        const std::string& first = s.Words[s.PlacementOrder[1]];
        const Placed f = where.at(1);
        EXPECT_EQ(f.dir, 2);
        EXPECT_EQ(f.col, (25 - static_cast<int>(first.size())) / 2 + 1);
        EXPECT_GE(f.row, 11);
        EXPECT_LE(f.row, 20);
        // Without leftovers every other word crossed, inside the crossing bounds.
        if (s.LeftoverCount == 0) {
            for (const auto& [p, at] : where) {
                if (p == 1)
                    continue;
                const int len = static_cast<int>(s.Words[s.PlacementOrder[p]].size());
                if (at.dir == 1) {
                    EXPECT_GE(at.row, 2);
                    EXPECT_LE(at.row + len - 1, 24);
                } else {
                    EXPECT_GE(at.col, 2);
                    EXPECT_LE(at.col + len - 1, 23);
                }
            }
        }
    }
    EXPECT_GT(accepted, 150);
}

TEST(CrosswordBuild, BestPuzzleModeKeepsOnlyCrossingWordsAndAlwaysEnds) {
    const WordPairs& vocab = Vocabulary();
    HandOverLists lists;
    for (int seed = 1; seed <= 12; ++seed) {
        Random pick(seed);
        const int count = seed == 1 ? 1000 : 40 + pick.Draw(400);
        ActivityState s;
        LoadWords(s, vocab);
        std::vector<int> all(count);
        for (int i = 0; i < count; ++i)
            all[i] = i + 1;
        s.WordCount = static_cast<std::int16_t>(count);
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = static_cast<std::int16_t>(20 * pick.Draw(10));
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        CheckLayout(s, lists);
        EXPECT_GT(PlacedCount(s), 5);
        // Position 1 is the drawn word, then every other word in list order.
        std::vector<int> rest;
        for (int p = 2; p <= count; ++p)
            rest.push_back(s.PlacementOrder[p]);
        EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
        EXPECT_EQ(std::set<int>(rest.begin(), rest.end()).size(),
                  static_cast<std::size_t>(count - 1));
        EXPECT_EQ(std::count(rest.begin(), rest.end(), s.PlacementOrder[1]), 0);
    }
}

// Words that share no letter with each other.
WordPairs Unshared(int n, int len) {
    WordPairs out;
    for (int i = 0; i < n; ++i)
        out.push_back(
            {std::string(len, static_cast<char>(0x21 + i)), "meaning " + std::to_string(i)});
    return out;
}

TEST(CrosswordBuild, ChooseModeWithNoSharedLettersWaitsForTheAcceptanceWindowToClose) {
    // Q = 20: crossings are required in attempts 0 to 6, attempts 7 to 15
    // fail the linked share, attempt 16 (0.8 Q) accepts free-standing words.
    for (int seed = 1; seed <= 20; ++seed) {
        ActivityState s = ChooseState(Unshared(4, 4), {1, 2, 3, 4}, 20);
        HandOverLists lists;
        Random random(seed);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        EXPECT_EQ(s.AttemptCount, 16);
        EXPECT_EQ(s.LeftoverCount, 3);
        EXPECT_EQ(s.UnlinkedCount, 3);
        CheckLayout(s, lists);
        EXPECT_EQ(PlacedCount(s), 4);
    }

    // The Q/3 boundary on one attempt: at A = 6 the first miss restarts with
    // no leftovers; at A = 7 the misses become leftovers.
    ActivityState s = ChooseState(Unshared(3, 5), {1, 2, 3}, 20);
    Random random(9);
    s.LayoutLimit = 3;
    MakePlacementOrder(s, random);
    s.AttemptCount = 6;
    EXPECT_EQ(LayOutCrossword(s, random), AttemptOutcome::Restart);
    EXPECT_EQ(s.LeftoverCount, 0);
    s.AttemptCount = 7;
    EXPECT_EQ(LayOutCrossword(s, random), AttemptOutcome::Restart); // linked share too small
    EXPECT_EQ(s.LeftoverCount, 2);
    EXPECT_EQ(PlacedCount(s), 3);
}

TEST(CrosswordBuild, LinkedLeftoversCountFreeStandingWordsAsLinked) {
    // "ab" is first; "cd" and "ce" cross nothing then. The last of them
    // stands alone and the other crosses it: both count as linked.
    ActivityState s = ChooseState({{"ab", "1"}, {"cd", "2"}, {"ec", "3"}}, {1, 2, 3}, 20);
    Random random(4);
    s.LayoutLimit = 3;
    s.AttemptCount = 7;
    int linked = 0;
    for (int i = 0; i < 30; ++i) {
        s.PlacementOrder.fill(0);
        s.PlacementOrder[1] = 1;
        s.PlacementOrder[2] = 2;
        s.PlacementOrder[3] = 3;
        LayOutCrossword(s, random);
        EXPECT_EQ(s.LeftoverCount, 2);
        EXPECT_EQ(PlacedCount(s), 3);
        int letters = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 25; ++c)
                letters += !Blank(s, r, c);
        // Crossed: 5 letters and nothing unlinked; both alone: 6 letters, 2 unlinked.
        EXPECT_EQ(s.UnlinkedCount, letters == 5 ? 0 : 2);
        linked += letters == 5;
    }
    EXPECT_GT(linked, 0);
}

TEST(CrosswordBuild, GivesUpAfterQAttempts) {
    // A 25-letter word fits only as the first word; two of them never make a puzzle.
    for (const int q : {20, 37}) {
        ActivityState s =
            ChooseState({{std::string(25, 'a'), "1"}, {std::string(25, 'b'), "2"}}, {1, 2}, q);
        HandOverLists lists;
        Random random(1);
        const BuildResult r = BuildCrossword(s, lists, random);
        EXPECT_FALSE(r.Success);
        EXPECT_EQ(
            r.Message,
            "The program was unable to make this puzzle. To try again, you can either select "
            "fewer words, have the computer choose the words for you by choosing the <Make "
            "Best Puzzle> option, or you can move the Speed Vs. Quality slider further to the "
            "right and try again...");
        EXPECT_EQ(r.Caption, "Lexiquill");
        EXPECT_EQ(s.AttemptCount, q);
        EXPECT_TRUE(lists.WBank1.empty());
        EXPECT_TRUE(lists.WBank2.empty());
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 25; ++col)
                ASSERT_TRUE(Blank(s, row, col));
    }
}

TEST(CrosswordBuild, BestPuzzleModeEndsOnHopelessLists) {
    // Every word too long for the grid: W drops by 1 every int(Q/5)+1
    // restarts, and below 1 the build gives up.
    {
        ActivityState s;
        WordPairs pairs(40, {std::string(26, 'x'), "m"});
        LoadWords(s, pairs);
        std::vector<int> all(40);
        for (int i = 0; i < 40; ++i)
            all[i] = i + 1;
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = 20;
        HandOverLists lists;
        Random random(2);
        const BuildResult r = BuildCrossword(s, lists, random);
        EXPECT_FALSE(r.Success);
        EXPECT_EQ(r.Message, kBestCrosswordFailText);
        EXPECT_LT(s.LayoutLimit, 1);
    }
    // Words sharing no letters: free-standing until the grid is full, then
    // restarts until W leaves only the first word.
    {
        ActivityState s;
        LoadWords(s, Unshared(60, 12));
        std::vector<int> all(60);
        for (int i = 0; i < 60; ++i)
            all[i] = i + 1;
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = 40;
        HandOverLists lists;
        Random random(3);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        CheckLayout(s, lists);
        EXPECT_LT(s.LayoutLimit, 2);
        EXPECT_EQ(PlacedCount(s), 1);
    }
}

TEST(CrosswordBuild, FitTestsKeepCrossingBoundsAndNeighbours) {
    ActivityState s;
    LoadWords(s, {{"abc", "1"}, {"xbzwv", "2"}});
    s.MarkedCount = 2;
    s.PlacementOrder[1] = 1;
    s.PlacementOrder[2] = 2;
    struct Case {
        const char* name;
        bool down;
        int s, c;          // crossing square holding 'b' (letter 2 of "xbzwv")
        const char* extra; // another letter: row,col
        int er, ec;
        bool fits;
    };
    const Case cases[] = {
        {"down starting row 1", true, 2, 10, nullptr, 0, 0, false},
        {"down starting row 2", true, 3, 10, nullptr, 0, 0, true},
        {"down ending row 24", true, 21, 10, nullptr, 0, 0, true},
        {"down ending row 25", true, 22, 10, nullptr, 0, 0, false},
        {"across starting column 1", false, 10, 2, nullptr, 0, 0, false},
        {"across ending column 23", false, 10, 20, nullptr, 0, 0, true},
        {"across ending column 24", false, 10, 21, nullptr, 0, 0, false},
        {"down beside a letter", true, 10, 10, "q", 9, 11, false},
        {"down with a letter above", true, 10, 10, "q", 8, 10, false},
        {"down with a letter below", true, 10, 10, "q", 14, 10, false},
        {"down through an equal letter", true, 10, 10, "w", 12, 10, true},
        {"down through another letter", true, 10, 10, "W", 12, 10, false},
        {"down along a word", true, 10, 10, "x", 9, 10, false},
        {"across beside a letter", false, 10, 10, "q", 11, 9, false},
        {"across through an equal letter", false, 10, 10, "w", 10, 12, true},
        {"across along a word", false, 10, 10, "z", 10, 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& row : s.CrossLetters)
            for (auto& cell : row)
                cell.clear();
        s.CrossNumbers = {};
        s.WordRecords = {};
        // Written directly: the fit tests read the grid as it stands.
        s.CrossLetters[c.s][c.c] = "b";
        if (c.extra)
            s.CrossLetters[c.er][c.ec] = c.extra;
        const bool ok = c.down ? FitDown(s, 2, 2, c.s, c.c) : FitAcross(s, 2, 2, c.s, c.c);
        EXPECT_EQ(ok, c.fits);
        if (ok) {
            const int dr = c.down, dc = !c.down;
            EXPECT_EQ(s.CrossLetters[c.s - dr][c.c - dc], "x");
            EXPECT_EQ(s.CrossLetters[c.s + dr][c.c + dc], "z");
            EXPECT_EQ(s.CrossNumbers[c.s - dr][c.c - dc], 2);
            EXPECT_EQ(s.WordRecords[2].Direction, c.down ? 1 : 2);
        } else {
            EXPECT_EQ(s.WordRecords[2].NumberKey, 0);
        }
    }
}

TEST(CrosswordNumbering, ReadingOrderSharedSquaresAndClueForms) {
    ActivityState s;
    // Twelve across words at positions 1..12, start squares placed so that
    // reading order reverses placement order; position 13 goes down from the
    // square of position 12 and shares its number; 14 repeats a meaning.
    s.MarkedCount = 14;
    for (int p = 1; p <= 14; ++p) {
        s.PlacementOrder[p] = static_cast<std::int16_t>(p);
        s.Definitions[p] = "meaning " + std::to_string(p);
    }
    s.Definitions[14] = "meaning 3";
    for (int p = 1; p <= 12; ++p) {
        s.CrossNumbers[25 - 2 * p][3] = static_cast<std::int16_t>(p);
        s.WordRecords[p] = {static_cast<std::int16_t>(p), 2};
    }
    s.WordRecords[13] = {12, 1};
    s.WordRecords[14] = {3, 2};
    NumberSquares(s);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(s.WordRecords[p].NumberKey, 13 - p);
        EXPECT_EQ(s.CrossNumbers[25 - 2 * p][3], 13 - p);
    }
    EXPECT_EQ(s.WordRecords[13].NumberKey, 1);
    EXPECT_EQ(s.WordRecords[14].NumberKey, 10);

    HandOverLists lists;
    WriteClueLists(s, lists);
    EXPECT_EQ(lists.WBank1, (std::vector<std::string>{" 1) meaning 13"}));
    ASSERT_EQ(lists.WBank2.size(), 12u);
    EXPECT_EQ(lists.WBank2[0], " 1) meaning 12");
    EXPECT_EQ(lists.WBank2[8], " 9) meaning 4");
    EXPECT_EQ(lists.WBank2[9], "10) meaning 3");
    EXPECT_EQ(lists.WBank2[11], "12) meaning 1");

    // "-----" never gets a clue; numbers past 99 stay in order.
    s.Definitions[13] = "-----";
    s.WordRecords[1].NumberKey = 100;
    s.WordRecords[2].NumberKey = 99;
    HandOverLists more;
    WriteClueLists(s, more);
    EXPECT_TRUE(more.WBank1.empty());
    EXPECT_EQ(more.WBank2[more.WBank2.size() - 2], "99) meaning 2");
    EXPECT_EQ(more.WBank2.back(), "100) meaning 1");
}

TEST(CrosswordNumbering, MoreThanAHundredStartSquaresAreAllNumbered) {
    // Short words cross almost anywhere and bring start squares of their own;
    // one-letter words share squares.
    const WordPairs& vocab = Vocabulary();
    int most = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        ActivityState s;
        WordPairs pairs(vocab.begin(), vocab.begin() + 300);
        for (int i = 0; i < 650; ++i)
            pairs.push_back(
                {std::string{static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26)},
                 "pair " + std::to_string(i)});
        for (int i = 0; i < 50; ++i)
            pairs.push_back(
                {std::string(1, static_cast<char>('a' + i % 26)), "letter " + std::to_string(i)});
        LoadWords(s, pairs);
        std::vector<int> all(1000);
        for (int i = 0; i < 1000; ++i)
            all[i] = i + 1;
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = 200;
        HandOverLists lists;
        Random random(seed);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        CheckLayout(s, lists);
        for (const auto& row : s.CrossNumbers)
            for (const auto n : row)
                most = std::max<int>(most, n);
    }
    EXPECT_GT(most, 100);
}

TEST(CrosswordBuild, SameSeedGivesTheSameLayout) {
    const WordPairs& vocab = Vocabulary();
    auto layoutHash = [](const ActivityState& s, const HandOverLists& lists) {
        std::vector<std::string> rows;
        for (int r = 1; r <= 25; ++r) {
            std::string row;
            for (int c = 1; c <= 25; ++c)
                row += (s.CrossLetters[r][c].empty() ? "." : s.CrossLetters[r][c]) +
                       std::to_string(s.CrossNumbers[r][c]);
            rows.push_back(row);
        }
        return HashTexts(lists.WBank2, HashTexts(lists.WBank1, HashTexts(rows)));
    };
    {
        Random pick(77);
        ActivityState s = ChooseState(vocab, PickEntries(pick, 1000, 30), 120);
        HandOverLists lists;
        Random random(4242);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        EXPECT_EQ(s.AttemptCount, 51);
        EXPECT_EQ(layoutHash(s, lists), 5670424376110024508ull);
    }
    {
        ActivityState s;
        LoadWords(s, vocab);
        std::vector<int> all(1000);
        for (int i = 0; i < 1000; ++i)
            all[i] = i + 1;
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = 200;
        HandOverLists lists;
        Random random(4242);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        EXPECT_EQ(PlacedCount(s), 69);
        EXPECT_EQ(layoutHash(s, lists), 5567784507435834880ull);
    }
}

// The acceptance rule of choose mode, case by case: a first word, words that
// cross it only (linked) and words that share no letter (left over, then
// standing alone). Q and A are chosen at the edges of the rule.
TEST(CrosswordBuild, ChooseModeAcceptanceAtTheEdgesOfTheRule) {
    const std::vector<std::string> linkedWords = {"aq", "cr", "es", "gt", "iu", "kv", "mw", "ox"};
    const std::vector<std::string> unlinkedWords = {"!!!", "###", "$$$", "%%%"};
    struct Case {
        int q, a;
        int linked;   // words crossing the first one
        int unlinked; // words crossing nothing
        AttemptOutcome outcome;
        int leftovers;
    };
    const Case cases[] = {
        // A miss restarts at once while 3A <= Q, also when 3A equals Q.
        {120, 40, 2, 1, AttemptOutcome::Restart, 0},
        {21, 7, 2, 1, AttemptOutcome::Restart, 0},
        {120, 41, 2, 1, AttemptOutcome::Restart, 1}, // leftovers now; 3 of 4 linked is too few
        // The window opens after int(Q/3 - 1): a fully linked layout passes there,
        // and the first attempt inside the window needs more than every word.
        {120, 39, 3, 0, AttemptOutcome::Accepted, 0},
        {20, 5, 3, 0, AttemptOutcome::Accepted, 0},
        {120, 40, 3, 0, AttemptOutcome::Restart, 0},
        {21, 6, 3, 0, AttemptOutcome::Accepted, 0},
        {21, 7, 3, 0, AttemptOutcome::Restart, 0},
        // Q = 120, A = 61: 89 percent of 10 words, so 9 linked are enough, 8 are not.
        {120, 61, 8, 1, AttemptOutcome::Accepted, 1},
        {120, 61, 7, 2, AttemptOutcome::Restart, 2},
        // A = 95: more than int(0.72 x 10) linked; from A = 96 (0.8 Q) anything goes.
        {120, 95, 7, 2, AttemptOutcome::Accepted, 2},
        {120, 95, 6, 3, AttemptOutcome::Restart, 3},
        {120, 96, 0, 3, AttemptOutcome::Accepted, 3},
    };
    for (const auto& c : cases) {
        WordPairs pairs = {{"abcdefghijklmnop", "first"}};
        for (int i = 0; i < c.linked; ++i)
            pairs.push_back({linkedWords[i], "linked"});
        for (int i = 0; i < c.unlinked; ++i)
            pairs.push_back({unlinkedWords[i], "alone"});
        const int m = static_cast<int>(pairs.size());
        std::vector<int> all(m);
        for (int i = 0; i < m; ++i)
            all[i] = i + 1;
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("Q " + std::to_string(c.q) + ", A " + std::to_string(c.a) + ", linked " +
                         std::to_string(c.linked) + ", unlinked " + std::to_string(c.unlinked) +
                         ", seed " + std::to_string(seed));
            ActivityState s = ChooseState(pairs, all, c.q);
            for (int p = 1; p <= m; ++p)
                s.PlacementOrder[p] = static_cast<std::int16_t>(p);
            s.LayoutLimit = m;
            s.AttemptCount = static_cast<std::int16_t>(c.a);
            Random random(seed);
            EXPECT_EQ(LayOutCrossword(s, random), c.outcome);
            EXPECT_EQ(s.LeftoverCount, c.leftovers);
            if (c.leftovers > 0) {
                EXPECT_EQ(s.UnlinkedCount, c.unlinked);
                EXPECT_EQ(PlacedCount(s), m);
            }
        }
    }
}

// ------------------------------------------------------------------------
// The rule checker, the best attempt of a give-up and its improvement.

// The words spelled in the grid: each run of two letters or more, across
// and down (the rules keep words from touching end to end or side by side).
std::vector<std::string> GridWords(const ActivityState& s) {
    std::vector<std::string> words;
    for (const bool down : {false, true})
        for (int line = 1; line <= 25; ++line) {
            std::string run;
            for (int along = 1; along <= 26; ++along) {
                const std::string& cell =
                    down ? s.CrossLetters[along][line] : s.CrossLetters[line][along];
                if (!cell.empty()) {
                    run += cell;
                    continue;
                }
                if (run.size() >= 2)
                    words.push_back(run);
                run.clear();
            }
        }
    return words;
}

namespace best {

std::string Violations(const ActivityState& s) {
    std::string all;
    for (const auto& v : CrosswordRuleViolations(s))
        all += v + "\n";
    return all;
}

// 50 words drawn from the whole list, as the benchmark draws them.
ActivityState FiftyOf(int seed, int q) {
    Random pick(static_cast<std::uint64_t>(seed));
    ActivityState s;
    LoadWords(s, Vocabulary());
    Mark(s, PickEntries(pick, 1000, 50));
    s.BestPuzzle = 0;
    s.CrosswordQuality = static_cast<std::int16_t>(q);
    return s;
}

// The ranking worked out from the letters alone: a square is shared when it
// has letters on both axes (the rules allow no other way).
struct Rank {
    int placed = 0, freeStanding = 0, crossings = 0;
    bool operator==(const Rank&) const = default;
};
Rank RankOf(const ActivityState& s) {
    auto letter = [&](int r, int c) { return !s.CrossLetters[r][c].empty(); };
    auto shared = [&](int r, int c) {
        return letter(r, c) && (letter(r, c - 1) || letter(r, c + 1)) &&
               (letter(r - 1, c) || letter(r + 1, c));
    };
    Rank rank;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 25; ++c)
            rank.crossings += shared(r, c);
    for (int p = 1; p <= s.MarkedCount; ++p) {
        const WordRecord& rec = s.WordRecords[p];
        if (rec.NumberKey == 0)
            continue;
        ++rank.placed;
        int row = 0, col = 0;
        for (int r = 1; r <= 25 && row == 0; ++r)
            for (int c = 1; c <= 25; ++c)
                if (s.CrossNumbers[r][c] == rec.NumberKey) {
                    row = r, col = c;
                    break;
                }
        bool crossed = false;
        const int len = static_cast<int>(s.Words[s.PlacementOrder[p]].size());
        for (int i = 0; i < len; ++i)
            crossed =
                crossed || shared(row + i * (rec.Direction == 1), col + i * (rec.Direction == 2));
        rank.freeStanding += !crossed;
    }
    return rank;
}

bool Outranks(const Rank& a, const Rank& b) {
    if (a.placed != b.placed)
        return a.placed > b.placed;
    if (a.freeStanding != b.freeStanding)
        return a.freeStanding < b.freeStanding;
    return a.crossings > b.crossings;
}

} // namespace best

TEST(CrosswordRules, TheDefinedBuilderKeepsEveryRule) {
    const WordPairs& vocab = Vocabulary();
    HandOverLists lists;
    int checked = 0;
    for (int seed = 1; seed <= 120; ++seed) {
        Random pick(seed);
        const int count = 2 + pick.Draw(48);
        ActivityState s =
            ChooseState(vocab, PickEntries(pick, 1000, count), 20 + 10 * pick.Draw(18));
        Random random(seed);
        if (!BuildCrossword(s, lists, random).Success)
            continue;
        ++checked;
        EXPECT_EQ(best::Violations(s), "") << "seed " << seed;
    }
    EXPECT_GT(checked, 60);
    // Best-puzzle mode, free-standing words of long lists included.
    for (int seed = 1; seed <= 4; ++seed) {
        ActivityState s;
        LoadWords(s, vocab);
        std::vector<int> all(1000);
        for (int i = 0; i < 1000; ++i)
            all[i] = i + 1;
        Mark(s, all);
        s.BestPuzzle = 1;
        s.CrosswordQuality = static_cast<std::int16_t>(50 * seed);
        Random random(seed);
        ASSERT_TRUE(BuildCrossword(s, lists, random).Success);
        EXPECT_EQ(best::Violations(s), "") << "best-puzzle seed " << seed;
    }
}

TEST(CrosswordRules, EachBrokenRuleIsFound) {
    // "abcde" across at (12, 11); "xbz" down through its "b" at (12, 12).
    auto sound = [] {
        ActivityState s;
        LoadWords(s, {{"abcde", "1"}, {"xbz", "2"}, {"q", "3"}});
        s.MarkedCount = 3;
        for (int p = 1; p <= 3; ++p)
            s.PlacementOrder[p] = static_cast<std::int16_t>(p);
        for (int i = 0; i < 5; ++i)
            s.CrossLetters[12][11 + i] = std::string(1, "abcde"[i]);
        s.CrossLetters[11][12] = "x";
        s.CrossLetters[13][12] = "z";
        s.CrossNumbers[12][11] = 1;
        s.CrossNumbers[11][12] = 2;
        s.WordRecords[1] = {1, 2};
        s.WordRecords[2] = {2, 1};
        return s;
    };
    ASSERT_EQ(best::Violations(sound()), "");
    struct Case {
        const char* name;
        std::function<void(ActivityState&)> breakIt;
        const char* found;
    };
    const Case cases[] = {
        {"crossing letters differ", [](ActivityState& s) { s.CrossLetters[12][12] = "y"; },
         "differs"},
        {"a word alongside", [](ActivityState& s) { s.CrossLetters[13][14] = "k"; }, "alongside"},
        {"the square after a word",
         [](ActivityState& s) {
             s.CrossLetters[14][12] = "q";
             s.CrossNumbers[14][12] = 3;
             s.WordRecords[3] = {3, 1};
         },
         "after"},
        {"the square before a word", [](ActivityState& s) { s.CrossLetters[12][10] = "q"; },
         "before"},
        {"a down word ending in row 25",
         [](ActivityState& s) {
             s.CrossLetters[23][3] = "x", s.CrossLetters[24][3] = "b", s.CrossLetters[25][3] = "z";
             s.CrossLetters[11][12].clear(), s.CrossLetters[13][12].clear();
             s.CrossNumbers[11][12] = 0, s.CrossNumbers[23][3] = 2;
         },
         "bounds"},
        {"a letter on the ring", [](ActivityState& s) { s.CrossLetters[0][5] = "q"; }, "ring"},
        {"a letter of no word", [](ActivityState& s) { s.CrossLetters[2][2] = "q"; }, "no word"},
        {"a number without a word", [](ActivityState& s) { s.CrossNumbers[3][3] = 3; },
         "no word starts"},
        {"a word of the same direction on its squares",
         [](ActivityState& s) {
             LoadWords(s, {{"abcde", "1"}, {"xbz", "2"}, {"cde", "3"}});
             s.CrossNumbers[12][13] = 3;
             s.WordRecords[3] = {3, 2};
         },
         "its direction"},
    };
    for (const auto& c : cases) {
        ActivityState s = sound();
        c.breakIt(s);
        EXPECT_NE(best::Violations(s).find(c.found), std::string::npos)
            << c.name << ": " << best::Violations(s);
    }
}

TEST(CrosswordBestLayout, AGiveUpCarriesItsBestAttempt) {
    // A build's first attempt is the same whatever the number of attempts
    // allowed: its draws come first, and it ends at its first word that
    // crosses nowhere either way. So a build allowed one attempt carries that
    // attempt, and one allowed many carries it or, by the ranking worked out
    // from the letters, a better one: an equal one came later and loses.
    int giveUps = 0, better = 0;
    for (int seed = 1; seed <= 40 && giveUps < 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ActivityState built = best::FiftyOf(seed, 20 + 5 * (seed % 3));
        ActivityState once = best::FiftyOf(seed, 1);
        HandOverLists lists;
        Random random(1000 + seed), first(1000 + seed);
        const BuildResult result = BuildCrossword(built, lists, random);
        if (result.Success) {
            EXPECT_EQ(result.BestLayout, nullptr);
            continue;
        }
        ++giveUps;
        const BuildResult single = BuildCrossword(once, lists, first);
        ASSERT_FALSE(single.Success);
        ASSERT_NE(result.BestLayout, nullptr);
        ASSERT_NE(single.BestLayout, nullptr);
        // Each kept whole: the layout as it stood, every rule kept, its
        // ranking the one its letters give.
        const auto rankOf = [&](const CrosswordLayout& layout) {
            ActivityState s = built;
            RestoreLayout(s, layout);
            EXPECT_EQ(best::Violations(s), "");
            const best::Rank rank = best::RankOf(s);
            EXPECT_EQ(layout.Placed, rank.placed);
            EXPECT_EQ(layout.FreeStanding, rank.freeStanding);
            EXPECT_EQ(layout.Crossings, rank.crossings);
            return rank;
        };
        const best::Rank kept = rankOf(*result.BestLayout);
        const best::Rank firstRank = rankOf(*single.BestLayout);
        if (result.BestLayout->Letters == single.BestLayout->Letters) {
            EXPECT_TRUE(kept == firstRank);
        } else {
            EXPECT_TRUE(best::Outranks(kept, firstRank))
                << kept.placed << "/" << kept.freeStanding << "/" << kept.crossings << " against "
                << firstRank.placed << "/" << firstRank.freeStanding << "/" << firstRank.crossings;
            ++better;
        }
    }
    EXPECT_GE(giveUps, 3);
    EXPECT_GE(better, 1) << "no later attempt was ever kept";
}

TEST(CrosswordBestLayout, TheImprovedLayoutKeepsTheRulesAndIsNumberedAsAnyOther) {
    int giveUps = 0, improved = 0, everyWord = 0, alone = 0;
    for (int seed = 1; seed <= 60 && giveUps < 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ActivityState s = best::FiftyOf(seed, seed % 2 ? 120 : 200);
        HandOverLists lists;
        Random random(seed);
        const BuildResult result = BuildCrossword(s, lists, random);
        if (result.Success)
            continue;
        ++giveUps;
        ASSERT_NE(result.BestLayout, nullptr);
        const CrosswordLayout& bestLayout = *result.BestLayout;

        ActivityState again = s;
        ActivityState before = s;
        RestoreLayout(before, bestLayout);
        UseBestLayout(s, lists, bestLayout);
        EXPECT_EQ(best::Violations(s), "");
        // Never worse than the best attempt: more words, fewer alone, more crossings.
        const best::Rank rank = best::RankOf(s);
        EXPECT_FALSE(best::Outranks(best::RankOf(before), rank));
        everyWord += rank.placed == 50;
        alone += rank.freeStanding;
        CheckLayout(s, lists); // numbers in reading order, clue lists of the words placed
        const int placed = PlacedCount(s);
        EXPECT_GE(placed, bestLayout.Placed);
        improved += placed > bestLayout.Placed;
        // The words left out are the marked words of the list less those
        // spelled in the grid.
        std::multiset<std::string> out;
        for (int i = 1; i <= s.WordCount; ++i)
            if (s.WordMarks[i] == 1)
                out.insert(s.Words[i]);
        const std::vector<std::string> inGrid = GridWords(s);
        for (const std::string& word : inGrid) {
            const auto at = out.find(word);
            ASSERT_NE(at, out.end()) << word << " is no word of the list";
            out.erase(at);
        }
        const std::vector<std::string> leftOut = LeftOutWords(s);
        EXPECT_EQ(std::multiset<std::string>(leftOut.begin(), leftOut.end()), out);
        EXPECT_EQ(placed, static_cast<int>(inGrid.size()));

        // No clock: the same layout gives the same result.
        HandOverLists listsAgain;
        UseBestLayout(again, listsAgain, bestLayout);
        EXPECT_EQ(again.CrossLetters, s.CrossLetters);
        EXPECT_EQ(again.CrossNumbers, s.CrossNumbers);
        EXPECT_EQ(listsAgain.WBank1, lists.WBank1);
        EXPECT_EQ(listsAgain.WBank2, lists.WBank2);
    }
    EXPECT_GE(giveUps, 8);
    EXPECT_GT(improved, 1);
    // The search mostly finds room for every word, most of them crossing.
    std::printf("every word in %d of %d, %d alone\n", everyWord, giveUps, alone);
    EXPECT_GE(everyWord, giveUps - 2);
    EXPECT_LE(alone, 5 * giveUps);
}

TEST(CrosswordBestLayout, WordsSharingNoLetterStandAloneWhereThereIsRoom) {
    // 30 words of 12 letters that share no letter: more than the grid holds.
    ActivityState s = ChooseState(
        Unshared(30, 12),
        [] {
            std::vector<int> all(30);
            for (int i = 0; i < 30; ++i)
                all[i] = i + 1;
            return all;
        }(),
        20);
    HandOverLists lists;
    Random random(5);
    const BuildResult result = BuildCrossword(s, lists, random);
    ASSERT_FALSE(result.Success);
    ASSERT_NE(result.BestLayout, nullptr);
    EXPECT_EQ(result.BestLayout->Crossings, 0);
    EXPECT_EQ(result.BestLayout->FreeStanding, result.BestLayout->Placed);
    UseBestLayout(s, lists, *result.BestLayout);
    EXPECT_EQ(best::Violations(s), "");
    CheckLayout(s, lists);
    EXPECT_GE(PlacedCount(s), result.BestLayout->Placed);
    EXPECT_LT(PlacedCount(s), 30);
    EXPECT_EQ(LeftOutWords(s).size(), static_cast<std::size_t>(30 - PlacedCount(s)));
}

} // namespace
} // namespace lq
