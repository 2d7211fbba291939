// --make ... --play: the interactive page written from the same run as the
// pages, UTF-8, and nothing at all when its target is refused.
#include "ProgramCopy.h"

#include "interactive/PageJson.h"
#include "interactive/PlayPage.h"
#include "lists/ListStore.h"
#include "wizard/MakeActivity.h"

#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lq::test;

// Runs the program as its own process with --make and --play, then judges it by exit code, error
// text and the files it leaves. The first test repeats the run in-process with the same seed and
// choices and expects the same bytes, so both ways must take the same draws. The others cover
// pictures carried inside the page, the timer flag in its data and refusals that must leave
// nothing behind. The list's last pair holds a single-byte accented letter and character
// references, which have to reach the page as UTF-8 letters.
const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "elephant\r\ntrunk\r\n"
                           "Caf\xe9 Owl\r\nnight &amp; day &eacute;l&egrave;ve\r\n";

TEST(MakePlay, WritesTheInteractivePageOfTheRunAsUtf8) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "quiz.htm";
    const fs::path folder = fs::path(elsewhere.path().toStdString()) / "quiz";
    const auto run =
        program.Start({"--make", "Animals", "--activity", "multiplechoice", "--direction",
                       "meanings", "--seed", "11", "--play", Path(file), "--save", Path(folder)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string bytes = ReadBytes(file);
    // Assigning the result to a QString is what makes the decoder run, so hasError() has an answer
    // only after the next line. The list's bare byte E9 followed by a space would be an invalid
    // sequence in UTF-8, so a page that copied the list's bytes unchanged fails here.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(QByteArray::fromStdString(bytes));
    EXPECT_FALSE(utf8.hasError());
    // The saved folder holds the defined pages only.
    EXPECT_FALSE(fs::exists(folder / lq::kPlayPageName));

    // The same run in the program itself: its page, its choices.
    const auto list = lq::ListStore(program.ListFile()).LoadList("Animals");
    ASSERT_TRUE(list.ok());
    // These choices and the seed 11 below mirror the command line above; change one side and the
    // byte comparison fails.
    lq::MakeChoices choices;
    choices.kind = lq::kMultipleChoice;
    choices.chooseMeanings = true;
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    lq::Random random(11);
    QTemporaryDir pages;
    const lq::MakeOutcome made =
        lq::MakeActivity("Animals", *list, choices, *state, lists, random,
                         program.Folder() / "images", fs::path(pages.path().toStdString()));
    ASSERT_EQ(made.refusal, "");
    // One question for each of the six pairs in kLists.
    ASSERT_EQ(made.draws.Choices.size(), 6u);
    const fs::path pagesFolder(pages.path().toStdString());
    EXPECT_EQ(bytes, lq::FillPlayTemplate(lq::LoadPlayTemplate(lq::kMultipleChoice), *state, lists,
                                          made.draws, pagesFolder));
    const std::string data = lq::PageJson(
        lq::WithPicturesInside(lq::PlayPageData(*state, lists, made.draws), pagesFolder));
    EXPECT_NE(data.find("night \\u0026 day \xC3\xA9l\xC3\xA8ve"), std::string::npos) << data;
    // Checked because the comparison above has both sides filled from the same template, so it
    // would not notice an empty one.
    ASSERT_FALSE(lq::LoadPlayTemplate(lq::kMultipleChoice).Html.empty()) << "no template";
    EXPECT_NE(bytes.find(data), std::string::npos);
}

// The page is one file: written anywhere, it shows its pictures from inside
// itself, as they are, and loads nothing from beside it.
TEST(MakePlay, ThePagesPicturesAreInsideIt) {
    ProgramCopy program(kLists);
    fs::create_directory(program / "images");
    WriteBytes(program / "images" / "pageback.jpg", std::string("\xFF\xD8\xFF\xE0 back", 9));
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "quiz.htm";
    const auto run = program.Start(
        {"--make", "Animals", "--activity", "fillin", "--seed", "3", "--play", Path(file)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadBytes(file);
    // The nine picture bytes make twelve base64 characters without padding: FF D8 FF gives /9j/,
    // E0 20 62 gives 4CBi and 61 63 6B gives YWNr.
    EXPECT_NE(page.find("\"picture\":\"data:image/jpeg;base64,"
                        "/9j/4CBiYWNr\""),
              std::string::npos)
        << page.substr(0, 2000);
    EXPECT_EQ(page.find("pageback.jpg"), std::string::npos);
    // Nothing but the page was written.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"quiz.htm"});
}

// --timer puts the timer into the page's data, by --play or by --with-play;
// without a page to put it in, it is refused and nothing is written.
TEST(MakePlay, TheTimerGoesIntoThePageItIsAskedFor) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    struct Case {
        QStringList args;
        fs::path page; // "" when refused
        bool timer;
    };
    const std::vector<Case> cases{
        {{"--play", Path(base / "a.htm"), "--timer"}, base / "a.htm", true},
        {{"--play", Path(base / "b.htm")}, base / "b.htm", false},
        {{"--save", Path(base / "c"), "--with-play", "--timer"}, base / "c" / lq::kPlayPageName,
         true},
        {{"--save", Path(base / "d"), "--timer"}, {}, false},
    };
    for (const Case& c : cases) {
        const QStringList args =
            QStringList{"--make", "Animals", "--activity", "scramble"} + c.args;
        const auto run = program.Start(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        // An empty page path marks the refused case, the one that saves into d, so d is the folder
        // that must not appear.
        if (c.page.empty()) {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find("--timer goes with --play or --with-play."), std::string::npos)
                << run.err;
            EXPECT_FALSE(fs::exists(base / "d"));
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The data names the timer in both cases, so a page without one must say false and not
        // merely lack the field.
        EXPECT_NE(ReadBytes(c.page).find(c.timer ? "\"timer\":true" : "\"timer\":false"),
                  std::string::npos);
    }
}

TEST(MakePlay, ARefusedTargetWritesNothing) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    // The target's folder exists, so a missing folder cannot be what refuses the page.
    fs::create_directory(program.Folder() / "images");
    const fs::path file = program.Folder() / "images" / "play.htm";
    const fs::path folder = fs::path(elsewhere.path().toStdString()) / "quiz";
    const auto run = program.Start({"--make", "Animals", "--activity", "studyguide", "--play",
                                    Path(file), "--save", Path(folder)});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err, "");
    EXPECT_FALSE(fs::exists(file));
    // The save folder is a fresh place outside the program, yet the refused page has to stop it as
    // well.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(program.Folder() / "temp"));

    const auto none = program.Start({"--make", "Animals", "--activity", "studyguide"});
    EXPECT_NE(none.exitCode, 0);
    EXPECT_NE(none.err.find("--play <file>"), std::string::npos) << none.err;
}

} // namespace
