/*
 * Checks the page-writing code, both through WritePages, which puts temp.htm and tempanswer.htm on
 * disk, and through single page writers that fill a PageSet in memory. A disk test makes a scratch
 * folder, fills an ActivityState and HandOverLists, runs WritePages with a seeded Random, then
 * reads back the files, the returned status or the changed lists. The in-memory tests look at
 * exact line positions in PageSet, so a line added to a page's opening shifts what they read. The
 * lists are input and output at once: a multiple-choice run replaces AnswerList with the letters
 * of the right choices.
 */
#include "base/TextFile.h"
#include "core/ChoiceLines.h"
#include "core/PageSampleCases.h"
#include "pages/PageParts.h"
#include "pages/WritePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace lq;
using lq::testing::Choices;

namespace {

// Owns a scratch folder for the length of one test and deletes it with its contents on leaving
// scope, also when an ASSERT returns early.
class TempDir {
  public:
    TempDir() {
        static int n = 0;
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // run apart. Process ids get reused, so a folder left by a run that died is removed before
        // the new one is made.
        path_ = fs::temp_directory_path() /
                ("lq_pagewriter_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

TEST(PageHeadingLine, FontTagOnlyWithFaceOrColour) {
    struct Row {
        const char* Face;
        const char* Color;
        const char* Clip;
        const char* Text;
        const char* Expected;
    };
    // The rows cover no font attribute, colour alone, and face with colour; the font tag is
    // expected from the second row on. The clip art tag is expected twice, once before the style
    // tags and once after the heading text. With empty text the two spaces that surround it meet,
    // hence the double space before the second image.
    const Row rows[] = {
        {"", "", "", "Weather", "<p align=\"center\"><u><strong><big> Weather </big></u></strong>"},
        {"", "color=\"#0000FF\" ", "", "Weather",
         "<p align=\"center\"><u><strong><big><font color=\"#0000FF\" > Weather "
         "</font></big></u></strong>"},
        {"face=\"Arial\" ", "color=\"#0000FF\" ", "<img src =\"a.gif\">", "",
         "<p align=\"center\"><img src =\"a.gif\"><u><strong><big><font face=\"Arial\" "
         "color=\"#0000FF\" >  <img src =\"a.gif\"></font></big></u></strong>"},
    };
    for (const auto& r : rows) {
        PageFormat f;
        f.HeadingStyleTags = "<u><strong>";
        f.HeadingSizeTags = "<big>";
        f.HeadingFontAttr = r.Face;
        f.HeadingColorAttr = r.Color;
        f.ClipArtTag = r.Clip;
        f.HeadingText = r.Text;
        EXPECT_EQ(HeadingLine(f), r.Expected);
    }
    EXPECT_EQ(CloseTags("<big><big><big>"), "</big></big></big>");
}

// The three cases share one folder, so a file planted at the start must outlast the runs. The
// study guide comes first: a case that writes its own key would replace "old key" before the
// comparison.
TEST(PageWriter, StudyGuideLeavesAnswerKeyAndQuizDoneAlone) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "tempanswer.htm", "old key").ok());
    ASSERT_TRUE(WriteFileAtomic(dir.path() / "quizdone.htm", "old thanks").ok());
    for (auto name : {"studyguide_styled", "fillin_print", "mc_print_words"}) {
        SCOPED_TRACE(name);
        for (const auto& pc : samples::PageCases()) {
            if (pc.Name != name)
                continue;
            auto state = std::make_unique<ActivityState>();
            HandOverLists lists;
            // One generator serves both the setup and the writing, so WritePages continues from
            // the draws the setup has already used.
            Random random(pc.Seed);
            pc.Setup(*state, lists, random);
            ASSERT_TRUE(WritePages(*state, lists, random, dir.path()).ok());
            if (state->ActivityKind == kStudyGuide)
                EXPECT_EQ(*ReadFileBytes(dir.path() / "tempanswer.htm"), "old key");
        }
    }
    // A printed quiz neither writes nor removes the confirmation page.
    EXPECT_EQ(*ReadFileBytes(dir.path() / "quizdone.htm"), "old thanks");
}

TEST(PageWriter, UnknownKindWritesNothing) {
    TempDir dir;
    auto state = std::make_unique<ActivityState>();
    // A kind without a page is no error: the call succeeds and leaves the folder empty.
    state->ActivityKind = 6;
    HandOverLists lists;
    Random random(1);
    EXPECT_TRUE(WritePages(*state, lists, random, dir.path()).ok());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(PageWriter, UnwritableFileStopsTheRunAndIsNamed) {
    TempDir dir;
    auto state = std::make_unique<ActivityState>();
    state->ActivityKind = kScramble;
    HandOverLists lists;
    lists.WBank1 = {"tac"};
    lists.AnswerList = {"cat"};
    Random random(1);

    // The subfolder "missing" is never created, so the first write fails. The message must name
    // temp.htm, which shows the main page is tried before the key and the run stops there. The
    // search can't match by accident, since "tempanswer.htm" does not contain "temp.htm".
    auto s = WritePages(*state, lists, random, dir.path() / "missing");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("temp.htm"), std::string::npos) << s.message();

    fs::create_directory(dir.path() / "tempanswer.htm"); // a folder in the key's place
    s = WritePages(*state, lists, random, dir.path());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("tempanswer.htm"), std::string::npos) << s.message();
}

// Goes from 0 to 9 words to reach both sides of the row ends at 4 and 8. Four words must give
// "rcccc/" with no second row opened, five give "rcccc/rc/", and none gives an empty shape.
TEST(PageWordBank, FourColumnsCloseEveryRowAndOpenNoEmptyOne) {
    for (int n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        auto state = std::make_unique<ActivityState>();
        state->WordBankKind = 1;
        HandOverLists lists;
        for (int i = 1; i <= n; ++i)
            lists.WBank1.push_back("W" + std::to_string(i));
        PageSet pages;
        WriteWordSearchPage(*state, lists, pages);
        const auto start =
            std::find(pages.Main.begin(), pages.Main.end(), "<div align=\"center\"><center>");
        ASSERT_NE(start, pages.Main.end());
        std::string shape; // r = <tr>, / = </tr>, c = cell, up to </table>
        // Skips the opening div line and the two lines after it, so that the walk starts at the
        // first row or, with no words, at the closing table tag.
        for (auto it = start + 3; *it != "</table>"; ++it)
            shape += *it == "<tr>" ? "r" : *it == "</tr>" ? "/" : "c";
        std::string want;
        // A row opens at words 1, 5 and 9 and closes after words 4 and 8 or after the last word,
        // whichever comes first.
        for (int i = 1; i <= n; ++i) {
            if (i % 4 == 1)
                want += "r";
            want += "c";
            if (i % 4 == 0 || i == n)
                want += "/";
        }
        EXPECT_EQ(shape, want);
    }
}

// Runs both directions, with -1 offering words as choices and 0 offering meanings. Forty seeds
// vary the draw, since a repeated choice or a wrong key letter may show up in only some of them.
TEST(PageMultipleChoice, DuplicatesNeverRepeatAndKeyMatchesRadio) {
    TempDir dir;
    for (const std::int16_t give : {std::int16_t{-1}, std::int16_t{0}}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(seed);
            auto state = std::make_unique<ActivityState>();
            state->ActivityKind = kMultipleChoice;
            state->GiveDefinition = give;
            // "moon" and its meaning stand twice; one meaning is empty.
            const char* pairs[][2] = {{"sun", "a star"},
                                      {"moon", "a satellite"},
                                      {"moon", "a satellite"},
                                      {"rain", "water falling"},
                                      {"snow", ""},
                                      {"wind", "moving air"},
                                      {"hail", "ice falling"}};
            // The seven pairs hold six different words but just five different meanings that
            // aren't empty, which is the minimum the writer accepts. Words and Definitions are
            // filled from index 1.
            state->WordCount = 7;
            for (int i = 1; i <= 7; ++i) {
                state->Words[i] = pairs[i - 1][0];
                state->Definitions[i] = pairs[i - 1][1];
            }
            HandOverLists lists;
            // Entries 2 and 3 are the two "moon" pairs, so two questions share the same right
            // answer. WBank1 receives what the question shows and WBank2 the right choice for it.
            for (int i : {2, 1, 3, 7}) {
                lists.WBank1.push_back(give == -1 ? state->Definitions[i] : state->Words[i]);
                lists.WBank2.push_back(give == -1 ? state->Words[i] : state->Definitions[i]);
            }
            Random random(seed);
            ASSERT_TRUE(WritePages(*state, lists, random, dir.path()).ok());
            const auto choices = Choices(*ReadFileBytes(dir.path() / "temp.htm"));
            ASSERT_EQ(choices.size(), 4u);
            ASSERT_EQ(lists.AnswerList.size(), 4u);
            const auto key = SplitLines(*ReadFileBytes(dir.path() / "tempanswer.htm"));
            for (int q = 1; q <= 4; ++q) {
                const auto& slots = choices.at(q);
                ASSERT_EQ(slots.size(), 4u);
                std::set<std::string> texts;
                for (const auto& [letter, text] : slots) {
                    EXPECT_FALSE(text.empty());
                    texts.insert(text);
                }
                EXPECT_EQ(texts.size(), 4u) << "a choice offered twice in question " << q;
                // WritePages has filled AnswerList with letters. Questions count from 1 and the
                // lists from 0, hence q - 1. The letter has to lead to the right text on the page
                // and also appear beside the same number in the key.
                const std::string letter = lists.AnswerList[q - 1];
                EXPECT_EQ(slots.at(letter), lists.WBank2[q - 1]);
                EXPECT_NE(
                    std::find(key.begin(), key.end(),
                              std::to_string(q) + ")     <strong>" + letter + "</strong><br><br>"),
                    key.end());
            }
        }
    }
}

// Multiple choice needs five different texts on the side the choices come from. The rows pair each
// refused set with one that differs in a single entry and passes, so the count of distinct texts
// decides and not the five pairs themselves.
TEST(PageMultipleChoice, TooFewDistinctChoicesIsRefusedBeforeWriting) {
    struct Row {
        std::int16_t Give;
        std::vector<std::pair<std::string, std::string>> Pairs;
        bool Ok;
    };
    const Row rows[] = {
        // five words, but "b" twice: only four different texts
        {-1, {{"a", "1"}, {"b", "2"}, {"b", "3"}, {"c", "4"}, {"d", "5"}}, false},
        {-1, {{"a", "1"}, {"b", "2"}, {"e", "3"}, {"c", "4"}, {"d", "5"}}, true},
        // meanings: an empty one does not count
        {0, {{"a", "1"}, {"b", "2"}, {"c", ""}, {"d", "4"}, {"e", "5"}}, false},
        {0, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}, true},
    };
    for (const auto& r : rows) {
        TempDir dir;
        auto state = std::make_unique<ActivityState>();
        state->ActivityKind = kMultipleChoice;
        state->GiveDefinition = r.Give;
        state->WordCount = static_cast<std::int16_t>(r.Pairs.size());
        for (std::size_t i = 0; i < r.Pairs.size(); ++i) {
            state->Words[i + 1] = r.Pairs[i].first;
            state->Definitions[i + 1] = r.Pairs[i].second;
        }
        HandOverLists lists;
        lists.WBank1 = {r.Give == -1 ? "1" : "a"};
        lists.WBank2 = {r.Give == -1 ? "a" : "1"};
        // A marker that shows whether a refused run got as far as replacing the answers.
        lists.AnswerList = {"untouched"};
        Random random(3);
        const auto s = WritePages(*state, lists, random, dir.path());
        EXPECT_EQ(s.ok(), r.Ok) << s.message();
        if (!r.Ok) {
            EXPECT_TRUE(fs::is_empty(dir.path()));
            EXPECT_EQ(lists.AnswerList, std::vector<std::string>{"untouched"});
            EXPECT_NE(
                s.message().find(r.Give == -1 ? "five different words" : "five different meanings"),
                std::string::npos);
        }
    }
}

} // namespace

namespace {

// The numbers 1, 9, 10 and 11 lie around the step from one digit to two, where padding would show.
TEST(PageNumbering, ItemsCountFromOneWithoutPadding) {
    auto state = std::make_unique<ActivityState>();
    state->GiveDefinition = 0;
    HandOverLists lists;
    for (int i = 1; i <= 11; ++i) {
        lists.WBank1.push_back("s" + std::to_string(i));
        lists.WBank2.push_back("m" + std::to_string(i));
        lists.AnswerList.push_back("w" + std::to_string(i));
    }
    PageSet scramble;
    WriteScramblePage(*state, lists, scramble);
    PageSet guide;
    WriteStudyGuidePage(*state, lists, guide);
    for (int i : {1, 9, 10, 11}) {
        const std::string n = std::to_string(i);
        const std::string s = "s" + n;
        // Scramble items take two lines each after one opening line, so item 11 is at index 21.
        // The key has no opening line and one line per item, and the study guide has one opening
        // line and one line per item.
        EXPECT_EQ(scramble.Main[1 + 2 * (i - 1)], n + ")     <strong>" + s + "</strong><br>");
        EXPECT_EQ(scramble.Key[static_cast<std::size_t>(i - 1)],
                  n + ")     <strong>w" + n + "</strong><br><br>");
        EXPECT_EQ(guide.Main[static_cast<std::size_t>(i)],
                  n + ")     <strong><u>" + s + "</u>:  </strong>m" + n + "<br><br>");
    }
}

} // namespace
