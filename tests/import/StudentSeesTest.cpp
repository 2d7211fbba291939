// What reaches the class through the outputs beside the defined pages: the
// interactive page and the PDF of a scramble, and the quiz questions for a
// learning platform.
#include "ProgramCopy.h"

#include "interactive/PageJson.h"
#include "interactive/PlayPage.h"
#include "lists/ListStore.h"
#include "wizard/MakeActivity.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lq::test;

std::string PdfText(const fs::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {"-raw", Path(pdf), "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.readAllStandardOutput().toStdString();
}

// The run that printed "tornado" as its own scramble: the page, the
// interactive page and the PDF all show it scrambled now.
TEST(StudentSees, ScrambleOfTheStarterListHidesEveryWordInEveryOutput) {
    ProgramCopy program(ReadBytes(fs::path(LEXIQUILL_RESOURCES) / "TheLists.dat"));
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    const auto run = program.Start({"--make", "Weather", "--activity", "scramble", "--seed", "1",
                                    "--save", Path(base / "saved"), "--play",
                                    Path(base / "play.htm"), "--pdf", Path(base / "sheet.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto list = lq::ListStore(program.ListFile()).LoadList("Weather");
    ASSERT_TRUE(list.ok());
    lq::MakeChoices choices;
    choices.kind = lq::kScramble;
    auto state = std::make_unique<lq::ActivityState>();
    lq::HandOverLists lists;
    lq::Random random(1);
    QTemporaryDir pages;
    const lq::MakeOutcome made =
        lq::MakeActivity("Weather", *list, choices, *state, lists, random,
                         program.Folder() / "images", fs::path(pages.path().toStdString()));
    ASSERT_EQ(made.refusal, "");

    const std::string page = ReadBytes(base / "saved" / "temp.htm");
    const std::string pdf = PdfText(base / "sheet.pdf");
    const std::string sheet = pdf.substr(0, pdf.find("Answer Key"));
    ASSERT_NE(sheet.size(), pdf.size());
    bool tornado = false;
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        const std::string& word = lists.AnswerList[i];
        const std::string& shown = lists.WBank1[i];
        tornado = tornado || word == "tornado";
        EXPECT_NE(shown, word);
        EXPECT_NE(page.find(std::to_string(i + 1) + ")     <strong>" + shown + "</strong><br>"),
                  std::string::npos)
            << shown;
        EXPECT_NE(sheet.find(shown), std::string::npos) << shown;
        // Not on the sheet the student gets, unless inside another text.
        EXPECT_EQ(sheet.find(" " + word + "\n"), std::string::npos) << word;
    }
    EXPECT_TRUE(tornado);
    EXPECT_EQ(ReadBytes(base / "play.htm"),
              lq::FillPlayTemplate(lq::LoadPlayTemplate(lq::kScramble), *state, lists,
                                   made.draws, base / "saved"));
}

std::string ListFile(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string bytes = name + "\r\n";
    for (const auto& [word, meaning] : pairs)
        bytes += word + "\r\n" + meaning + "\r\n";
    return bytes + "<New List>\r\n";
}

struct Exported {
    ProgramCopy::Run run;
    std::string bytes;
};

Exported Export(const ProgramCopy& program, const std::string& name, const char* format,
                const QStringList& extra = {}) {
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "quiz.out";
    const auto run = program.Start(QStringList{"--export", QString::fromStdString(name),
                                               "--format", format, Path(file)} +
                                   extra);
    return {run, ReadBytes(file)};
}

// A short answer's "*" would match anything on the platform.
TEST(StudentSees, StarsInShortAnswersAreTheStarItself) {
    ProgramCopy program(ListFile("Stars", {{"star*", "a shining point"},
                                           {"moon", "night light"},
                                           {"sun", "day light"},
                                           {"comet", "a tail"},
                                           {"planet", "wanders"}}));
    const Exported gift = Export(program, "Stars", "gift", {"--seed", "2"});
    ASSERT_EQ(gift.run.exitCode, 0) << gift.run.err;
    EXPECT_NE(gift.bytes.find("::[plain]a shining point {=star\\*}\n"), std::string::npos)
        << gift.bytes;
    const Exported xml = Export(program, "Stars", "moodle", {"--seed", "2"});
    ASSERT_EQ(xml.run.exitCode, 0) << xml.run.err;
    EXPECT_NE(xml.bytes.find("<text>star\\*</text>"), std::string::npos) << xml.bytes;
    // A multiple-choice answer is no pattern: it stays as it is.
    EXPECT_NE(xml.bytes.find("<text>star*</text>"), std::string::npos) << xml.bytes;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Reversed, a meaning is asked for to the letter only when it is at most
// three words; every pair keeps its multiple-choice question.
TEST(StudentSees, ReversedShortAnswersOnlyForShortMeanings) {
    ProgramCopy program(ListFile("Weather words", {{"fog", "thick mist"},
                                                   {"forecast", "a statement of what the weather "
                                                                "is expected to be"},
                                                   {"gale", "a very strong wind"},
                                                   {"hail", "ice"},
                                                   {"sleet", "rain and snow mixed"},
                                                   {"thaw", "melting"}}));
    for (const char* format : {"gift", "moodle"}) {
        SCOPED_TRACE(format);
        const Exported out = Export(program, "Weather words", format, {"--reverse", "--seed", "4"});
        ASSERT_EQ(out.run.exitCode, 0) << out.run.err;
        EXPECT_EQ(out.run.err, "3 short-answer questions were left out: a meaning of more than 3 "
                               "words is too long to be typed back exactly. Each pair still has "
                               "its multiple-choice question.\n");
        EXPECT_EQ(Count(out.bytes, " short answer"), 3u);
        EXPECT_EQ(Count(out.bytes, " multiple choice"), 6u);
        EXPECT_NE(out.run.out.find(": 9 questions"), std::string::npos) << out.run.out;
    }
    // The other way round every word is asked for.
    const Exported words = Export(program, "Weather words", "gift");
    EXPECT_EQ(words.run.err, "");
    EXPECT_EQ(Count(words.bytes, " short answer"), 6u);
}

// Synonyms: a question is never offered a word that answers it too; when
// that leaves a question short of wrong choices, only short answers are
// written, and the notice says why.
TEST(StudentSees, ExportedChoicesHaveOneRightAnswer) {
    const std::vector<std::pair<std::string, std::string>> synonyms = {
        {"big", "large"}, {"huge", "large"}, {"B&#105;G", "great"}, {"cold", "chilly"},
        {"hot", "warm"},  {"wet", "damp"},
    };
    ProgramCopy program(ListFile("Three", synonyms) +
                        ListFile("Four", [&] {
                            auto more = synonyms;
                            more.push_back({"fast", "quick"});
                            return more;
                        }()));
    const Exported three = Export(program, "Three", "gift");
    ASSERT_EQ(three.run.exitCode, 0) << three.run.err;
    EXPECT_EQ(three.run.err,
              "In the list \"Three\" not every question has three wrong choices once words that "
              "read the same as its answer or answer the same question are set aside, so only "
              "short-answer questions were written.\n");
    EXPECT_EQ(Count(three.bytes, " multiple choice"), 0u);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Exported four = Export(program, "Four", "gift", {"--seed", QString::number(seed)});
        ASSERT_EQ(four.run.exitCode, 0) << four.run.err;
        EXPECT_EQ(four.run.err, "");
        EXPECT_EQ(Count(four.bytes, " multiple choice"), 7u);
        // The questions "large": neither "huge" nor "big" is a wrong choice,
        // and "BiG" reads as "big".
        for (auto at = four.bytes.find("::[plain]large {\n"); at != std::string::npos;
             at = four.bytes.find("::[plain]large {\n", at + 1)) {
            const std::string choices = four.bytes.substr(at, four.bytes.find('}', at) - at);
            EXPECT_EQ(Count(choices, "~huge\n") + Count(choices, "~big\n") +
                          Count(choices, "~BiG\n"),
                      0u)
                << choices;
        }
    }
}

} // namespace
