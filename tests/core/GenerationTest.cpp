/*
 * Checks the default page format of each activity kind and the drawing of marked words into the
 * quiz lists. The format tests work on real folders under the system's temporary directory,
 * because setting the defaults also copies the background picture from images to temp. The quiz
 * tests need only a state in memory and a seeded Random. Drawing uses up the marks, so each quiz
 * case starts from a newly built state.
 */
#include "wizard/Generation.h"
#include "base/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace lq;

namespace {

// The process id keeps test runs at the same time apart, and leftovers under the same name are
// cleared first. Only images is created: the test for a missing picture relies on temp not being
// there yet.
fs::path FreshAppFolder(const char* name) {
    const fs::path p = fs::temp_directory_path() /
                       (std::string("lq_gen_") + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p / "images");
    return p;
}

TEST(GenerationDefaults, HeadingAndFormatPerKind) {
    const fs::path app = FreshAppFolder("kinds");
    // Indexed by activity kind, so the order must follow the kind numbers 0 to 5. The last kind
    // takes the bare list name.
    const char* headings[] = {"Weather Word Search", "Weather Crossword",    "Weather Scramble",
                              "Weather Study Guide", "Weather Fill-In Quiz", "Weather"};
    for (std::int16_t kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        auto s = std::make_unique<ActivityState>();
        s->ListName = "Weather";
        s->ActivityKind = kind;
        // These fields start with values that differ from the defaults, so a field that is not
        // reset shows up below.
        s->ClipArtTag = "<img src =\"x.gif\">";
        s->PageFontAttr = "color=\"#FF0000\"";
        s->HeadingColorAttr = "color=\"#FF0000\" ";
        s->LinkUrl = "http://a.example/";
        s->LinkText = "A";
        // A marker that no default produces: it survives for the kinds that have no puzzle table.
        s->PuzzleTableTag = "<table kept>";
        SetDefaultPageFormat(*s, app);
        EXPECT_EQ(s->HeadingText, headings[kind]);
        EXPECT_EQ(s->BodyTag, "<Body background=\"pageback.jpg\">");
        EXPECT_EQ(s->HeadingSizeTags, "<big><big><big>");
        EXPECT_EQ(s->HeadingFontAttr, "face=\"Times New Roman\" ");
        EXPECT_EQ(s->HeadingStyleTags, "<u><strong><strong><u>");
        EXPECT_EQ(s->HeadingColorAttr, "");
        EXPECT_EQ(s->ClipArtTag, "");
        EXPECT_EQ(s->PageFontAttr, "");
        EXPECT_EQ(s->LinkUrl, "http://a.example/"); // the link outlives the activity
        // A switched-on flag is stored as -1, not 1.
        EXPECT_EQ(s->HeadingBold, -1);
        EXPECT_EQ(s->HeadingUnderline, -1);
        EXPECT_EQ(s->HeadingSize, "4");
        const bool cross = kind == kCrossword;
        // 16777215 is 0xFFFFFF and goes with the text white, so number and text have to change
        // together.
        EXPECT_EQ(s->PuzzleBackColor, cross ? 16777215 : 1);
        EXPECT_EQ(s->BorderColorText, cross ? "#000000" : "");
        EXPECT_EQ(s->PuzzleBackColorText, cross ? "white" : "");
        // The default crossword tag has border="1", while PuzzleTableTagFor gives 2 once a border
        // colour is set, so the default is not what that function would return.
        if (kind == kWordSearch)
            EXPECT_EQ(s->PuzzleTableTag,
                      "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >");
        else if (cross)
            EXPECT_EQ(s->PuzzleTableTag,
                      "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
                      "height=\"20\" bordercolor=\"#000000\" bgcolor=\"white\" >");
        else
            EXPECT_EQ(s->PuzzleTableTag, "<table kept>");
    }
    fs::remove_all(app);
}

TEST(GenerationDefaults, CopiesBackgroundPictureAndSurvivesItsAbsence) {
    const fs::path app = FreshAppFolder("picture");
    auto s = std::make_unique<ActivityState>();
    SetDefaultPageFormat(*s, app); // no picture, no temp folder yet: nothing stops
    EXPECT_FALSE(fs::exists(app / "temp" / "pageback.jpg"));
    ASSERT_TRUE(WriteFileAtomic(app / "images" / "pageback.jpg", "JPEG1").ok());
    // An older copy is put in place so that the next call has to replace it, not merely find a
    // file there.
    ASSERT_TRUE(WriteFileAtomic(app / "temp" / "pageback.jpg", "older").ok());
    SetDefaultPageFormat(*s, app);
    EXPECT_EQ(*ReadFileBytes(app / "temp" / "pageback.jpg"), "JPEG1");
    // The stored path points to the copy in temp, not to the original in images.
    EXPECT_EQ(s->BackgroundPicturePath, (app / "temp" / "pageback.jpg").string());
    fs::remove_all(app);
}

// Entries count from 1, and item texts carry their index, as in w7 and d7, so a test can tell from
// a text which word it belongs to and whether it is a word or a meaning.
std::unique_ptr<ActivityState> FortyWordsTenMarked() {
    auto s = std::make_unique<ActivityState>();
    s->WordCount = 40;
    for (int i = 1; i <= 40; ++i) {
        s->Words[i] = "w" + std::to_string(i);
        s->Definitions[i] = "d" + std::to_string(i);
    }
    // Marks 3, 7, 11 and so on up to 39, which is (39 - 3) / 4 + 1 = 10 words, the number stored
    // in MarkedCount.
    for (int i = 3; i <= 39; i += 4)
        s->WordState[i] = 1;
    s->MarkedCount = 10;
    return s;
}

TEST(GenerationQuiz, DrawsEveryMarkedWordOnceAndUsesUpMarks) {
    auto s = FortyWordsTenMarked();
    s->MarkedCount = 25; // a count above the marks must not make the draw wait
    Random r(11);
    auto order = DrawQuizWords(*s, r);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorting removes the shuffle, so equality shows that each marked word came exactly once and
    // no unmarked one did.
    EXPECT_EQ(sorted, (std::vector<int>{3, 7, 11, 15, 19, 23, 27, 31, 35, 39}));
    EXPECT_NE(order, sorted); // seed 11 gives a shuffled order
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(s->WordState[i], 0);
}

TEST(GenerationQuiz, BanksFollowQuizKind) {
    struct Row {
        std::int16_t Kind, Give;
        char Bank1, Bank2, Answer; // 'w' words, 'd' meanings, '-' empty
    };
    // For multiple choice, -1 puts the meanings in the first bank and the words in the second, and
    // 0 swaps them. The fill-in quiz puts its words in AnswerList and leaves the second bank
    // empty.
    const Row rows[] = {{kFillInQuiz, 0, 'd', '-', 'w'},
                        {kMultipleChoice, -1, 'd', 'w', '-'},
                        {kMultipleChoice, 0, 'w', 'd', '-'}};
    for (const auto& row : rows) {
        auto s = FortyWordsTenMarked();
        s->ActivityKind = row.Kind;
        s->GiveDefinition = row.Give;
        HandOverLists l;
        // Entries from an earlier activity must not survive, even in a list that this kind leaves
        // empty.
        l.WBank2 = {"stale"};
        l.AnswerList = {"stale"};
        Random r(5);
        FillQuizLists(*s, l, r);
        const auto check = [&](const std::vector<std::string>& list, char what) {
            if (what == '-') {
                EXPECT_TRUE(list.empty());
                return;
            }
            ASSERT_EQ(list.size(), 10u);
            for (const auto& item : list)
                EXPECT_EQ(item[0], what);
        };
        check(l.WBank1, row.Bank1);
        check(l.WBank2, row.Bank2);
        check(l.AnswerList, row.Answer);
        // item k of each list belongs to the same word
        const auto& answers = row.Kind == kFillInQuiz ? l.AnswerList : l.WBank2;
        // Without its first letter only the word number is left, so d7 and w7 both give 7 and
        // match.
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_EQ(l.WBank1[k].substr(1), answers[k].substr(1));
    }
}

} // namespace
