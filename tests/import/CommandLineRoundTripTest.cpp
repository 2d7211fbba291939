// Export and import through the program's command line, as a teacher runs it:
// a copy of the program in a folder of its own, with its own list file.
#include "ProgramCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace lq::test;

// Spaces at both ends, quotes, commas, semicolons, markup characters, an
// empty word and an empty meaning, and Windows-1252 letters beyond ASCII.
const std::string kTricky = "Tricky Words\r\n"
                            " K\xe4se \r\n"
                            "cheese, \"hard\"; old\r\n"
                            "\"quoted\"\r\n"
                            "\r\n"
                            "a<b & c>\r\n"
                            "&amp; stays\r\n"
                            "\x80uro\r\n"
                            "W\xe4hrung \x96 currency\r\n"
                            "\r\n"
                            "no word\r\n";

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, ExportThenImportGivesTheSameListFile) {
    const QString format = GetParam();
    ProgramCopy from(kTricky);
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "out.list";
    const auto exported = from.Start({"--export", "Tricky Words", "--format", format, Path(file)});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("5 pairs"), std::string::npos) << exported.out;

    ProgramCopy to("No Lists\r\n");
    const auto imported = to.Start({"--import", Path(file), "--name", "Tricky Words"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "Imported \"Tricky Words\": 5 pairs.\n");
    EXPECT_EQ(ReadBytes(to.ListFile()), kTricky);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values("tsv", "csv", "kvtml"));

TEST(CommandLineImport, RefusalsWriteNothing) {
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    ProgramCopy program(lists);
    WriteBytes(program / "Animals.txt", "Katze\tcat\nSmile \xe2\x98\xba\thappy\nlonely\n");

    // A name already stored.
    auto run = program.Start({"--import", Path(program / "Animals.txt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("\"Animals (2)\""), std::string::npos) << run.err;
    // A pair that would be lost, without --skip-unstorable.
    run = program.Start({"--import", Path(program / "Animals.txt"), "--name", "Pets"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("(U+263A)"), std::string::npos) << run.err;
    // Not a text file.
    WriteBytes(program / "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    run = program.Start({"--import", Path(program / "picture.png")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("is not a text file"), std::string::npos) << run.err;
    // A word longer than a line of the list file holds.
    WriteBytes(program / "long.txt", std::string(4097, 'w') + "\tmeaning\n");
    run = program.Start({"--import", Path(program / "long.txt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("at most 4096"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(program.ListFile()), lists);

    run = program.Start(
        {"--import", Path(program / "Animals.txt"), "--name", "Pets", "--skip-unstorable"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Imported \"Pets\": 1 pair.\n"
                       "Skipped line 3, no meaning: lonely\n"
                       "Skipped line 2, the character \"\xe2\x98\xba\" (U+263A) cannot be "
                       "stored: Smile \xe2\x98\xba / happy\n");
    EXPECT_EQ(ReadBytes(program.ListFile()), lists + "<New List>\r\nPets\r\nKatze\r\ncat\r\n");

    run = program.Start({"--list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Animals\t1 word\nPets\t1 word\n");
}

TEST(CommandLineExport, RefusesTabsInTabSeparatedTextAndOwnFolders) {
    ProgramCopy program("Tabs\r\na\tb\r\nc\r\n");
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "out.txt";
    auto run = program.Start({"--export", "Tabs", "--format", "tsv", Path(file)});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("holds a tab"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(file));
    run = program.Start({"--export", "Tabs", "--format", "kvtml", Path(file)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(file));
    // The program's own folder is never written into.
    run = program.Start({"--export", "Tabs", "--format", "csv", Path(program / "out.csv")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("own folders"), std::string::npos) << run.err;
    run = program.Start({"--export", "Missing", "--format", "csv", "/tmp/never-written.csv"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("was not found"), std::string::npos) << run.err;
}

} // namespace
