// --make ... --scorm: the package for a learning platform, written from the
// same run as the saved folder, with the pass mark asked for.
#include "ProgramCopy.h"
#include "ZipEntries.h"

#include "interactive/PlayPage.h"
#include "lists/ListStore.h"
#include "wizard/MakeActivity.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace lq::test;

// Runs the program with --make and --scorm and opens the zip it writes. The first test goes
// through the run twice, once with a pass mark and once without, and compares the package's page
// and the saved main page with an in-process run. That holds only while the seed, the activity and
// the pictures folder match on both sides. The second test feeds bad pass marks and targets and
// expects the fitting message, no package, no saved folder and an unchanged list file.
const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "elephant\r\ntrunk\r\n";

TEST(MakeScorm, WritesThePackageWithThePassMarkBesideTheSavedFolder) {
    ProgramCopy program(kLists);
    fs::create_directory(program / "images");
    WriteBytes(program / "images" / "pageback.jpg", "jpeg");
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    // A null mark leaves --pass-mark out, and the manifest must then carry 80; with 70 given it
    // carries 70. The stored value also names the zip and the folder, so the two rounds do not
    // share a target.
    for (const auto& [mark, stored] :
         std::vector<std::pair<const char*, const char*>>{{"70", "70"}, {nullptr, "80"}}) {
        SCOPED_TRACE(stored);
        const fs::path zip = base / (std::string("quiz-") + stored + ".zip");
        const fs::path folder = base / (std::string("quiz-") + stored);
        QStringList arguments{"--make", "Animals", "--activity", "fillin", "--seed",
                              "7",      "--scorm", Path(zip),    "--save", Path(folder)};
        if (mark)
            arguments << "--pass-mark" << mark;
        const auto run = program.Start(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto entries = Unzip(zip);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : entries)
            names.push_back(name);
        // The page and its manifest only: the picture is inside the page.
        ASSERT_EQ(names, (std::vector<std::string>{"imsmanifest.xml", "play.htm"})) << zip;
        EXPECT_NE(entries.at("imsmanifest.xml")
                      .find(std::string("<adlcp:masteryscore>") + stored + "</adlcp:masteryscore>"),
                  std::string::npos)
            << entries.at("imsmanifest.xml");
        // The file's four bytes, jpeg, become anBl for the first three and Zw with two padding
        // signs for the last.
        EXPECT_NE(entries.at("play.htm").find("\"data:image/jpeg;base64,anBlZw==\""),
                  std::string::npos);
        EXPECT_EQ(entries.at("play.htm").find("pageback.jpg"), std::string::npos);

        // The same run in the program itself: the saved folder's page and
        // the package's page both come from it.
        const auto list = lq::ListStore(program.ListFile()).LoadList("Animals");
        ASSERT_TRUE(list.ok());
        lq::MakeChoices choices;
        choices.kind = lq::kFillInQuiz;
        auto state = std::make_unique<lq::ActivityState>();
        lq::HandOverLists lists;
        // Built anew in each round, because the program process also starts its draws from seed 7
        // each time.
        lq::Random random(7);
        QTemporaryDir pages;
        const fs::path pagesFolder(pages.path().toStdString());
        const lq::MakeOutcome made = lq::MakeActivity("Animals", *list, choices, *state, lists,
                                                      random, program / "images", pagesFolder);
        ASSERT_EQ(made.refusal, "");
        EXPECT_EQ(ReadBytes(folder / "temp.htm"), ReadBytes(pagesFolder / "temp.htm"));
        ASSERT_FALSE(lq::LoadPlayTemplate(lq::kFillInQuiz).Html.empty()) << "no template";
        // The pictures are taken from the folder the program saved, so this also needs the picture
        // to have been copied there.
        EXPECT_EQ(
            entries.at("play.htm"),
            lq::FillPlayTemplate(lq::LoadPlayTemplate(lq::kFillInQuiz), *state, lists, made.draws,
                                  folder));
    }
}

TEST(MakeScorm, RefusalsComeBeforeAnythingIsWritten) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path zip = fs::path(elsewhere.path().toStdString()) / "out.zip";
    // Each case is one bad request and a part of the message it must bring. 0 lies just under the
    // lowest mark and eighty is no number, yet both get the same sentence.
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"--pass-mark", "70", "--save", Path(zip.parent_path() / "f")},
         "--pass-mark goes with --scorm or --with-scorm."},
        {{"--scorm", Path(zip), "--pass-mark", "0"},
         "Give the pass mark as a whole number from 1 to 100."},
        {{"--scorm", Path(zip), "--pass-mark", "eighty"},
         "Give the pass mark as a whole number from 1 to 100."},
        {{"--scorm", ""}, "Give a name after --scorm."},
        // The program's own list file is never written over.
        {{"--scorm", Path(program.ListFile())}, "TheLists.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run = program.Start(
            QStringList{"--make", "Animals", "--activity", "studyguide"} + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(zip));
        EXPECT_FALSE(fs::exists(zip.parent_path() / "f"));
        // The last case names the list file itself as the package, so its bytes are compared and
        // not just its presence.
        EXPECT_EQ(ReadBytes(program.ListFile()), kLists);
    }
}

} // namespace
