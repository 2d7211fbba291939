// Two --make runs saving into one new folder at the same moment, as two
// teachers on one shared drive start them: real processes, one folder each
// round, and the folder is always one run's whole save.
#include "ProgramCopy.h"

#include "publish/SaveActivity.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace lq::test;

const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "elephant\r\ntrunk\r\n";

// Every entry of `folder`, hidden ones and folders included (a folder reads
// as no bytes).
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        entries[entry.path().filename().string()] =
            entry.is_directory() ? std::string() : ReadBytes(entry.path());
    return entries;
}

QStringList MakeAndSave(const char* activity, const fs::path& folder) {
    return {"--make", "Animals", "--activity", activity, "--seed", "5", "--save", Path(folder)};
}

TEST(MakeSaveLock, TwoRunsIntoOneNewFolderLeaveOneRunsWholeSave) {
    ProgramCopy program(kLists);
    fs::create_directory(program / "images");
    WriteBytes(program / "images" / "pageback.jpg", "jpeg");
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());

    // What each run saves on its own: a study guide has no answer key, a
    // fill-in quiz has one, and their main pages differ.
    const char* const kinds[] = {"studyguide", "fillin"};
    std::map<std::string, std::map<std::string, std::string>> alone;
    fs::create_directory(base / "alone");
    for (const char* kind : kinds) {
        const auto run = program.Start(MakeAndSave(kind, base / "alone" / kind));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        alone[kind] = Entries(base / "alone" / kind);
    }
    ASSERT_NE(alone["studyguide"], alone["fillin"]);

    const fs::path rounds = base / "rounds";
    fs::create_directory(rounds);
    std::map<std::string, int> refusals;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = rounds / ("page" + std::to_string(round));
        // Started in turn first, so neither always has the head start.
        const int first = round % 2;
        auto one = program.Launch(MakeAndSave(kinds[first], folder));
        auto two = program.Launch(MakeAndSave(kinds[1 - first], folder));
        const ProgramCopy::Run runs[] = {ProgramCopy::Finish(*one), ProgramCopy::Finish(*two)};

        std::string winner;
        for (int i = 0; i < 2; ++i) {
            const ProgramCopy::Run& run = runs[i];
            const char* kind = kinds[i == 0 ? first : 1 - first];
            if (run.exitCode == 0) {
                EXPECT_EQ(run.out, std::string(lq::kSaveSucceeded) + "\n");
                EXPECT_EQ(winner, "") << "both runs said they saved the folder";
                winner = kind;
                continue;
            }
            EXPECT_EQ(run.out, "");
            const bool holdsFiles =
                run.err.find("already holds files. Nothing was saved.") != std::string::npos;
            const bool otherCopy =
                run.err.find("another copy of Lexiquill is saving into it") != std::string::npos;
            EXPECT_TRUE(holdsFiles || otherCopy) << run.err;
            ++refusals[holdsFiles ? "holds files" : "other copy"];
        }
        ASSERT_NE(winner, "") << runs[0].err << runs[1].err;
        // The winner's save, whole, with no staging folder of either run.
        EXPECT_EQ(Entries(folder), alone[winner]);
        // The lock file goes with the save.
        std::map<std::string, std::string> beside;
        for (const auto& [name, bytes] : Entries(rounds))
            if (name.rfind("page", 0) != 0)
                beside[name] = bytes;
        EXPECT_TRUE(beside.empty()) << beside.begin()->first;
        if (HasFailure())
            break;
    }
    for (const auto& [why, count] : refusals)
        std::cout << "refused (" << why << "): " << count << "\n";
}

} // namespace
