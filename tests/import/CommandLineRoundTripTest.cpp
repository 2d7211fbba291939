// Export and import through the program's command line, as a teacher runs it:
// a copy of the program in a folder of its own, with its own list file.
#include "ProgramCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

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

// kTricky as an import brings it back: the pair without a meaning and the
// pair without a word are skipped, as the list screens never store them.
const std::string kTrickyImported = "Tricky Words\r\n"
                                    " K\xe4se \r\n"
                                    "cheese, \"hard\"; old\r\n"
                                    "a<b & c>\r\n"
                                    "&amp; stays\r\n"
                                    "\x80uro\r\n"
                                    "W\xe4hrung \x96 currency\r\n";

// The parameter is the name given to --format on export. The import gets no format, and the file
// is called .list in each case, so the import has to recognise the format from the contents.
class RoundTrip : public ::testing::TestWithParam<const char*> {};

// The list goes from one program copy through a file into a second copy, then from there through a
// second file into a third. The first trip loses the two incomplete pairs and the second must lose
// nothing.
TEST_P(RoundTrip, ExportThenImportGivesTheSameListFile) {
    const QString format = GetParam();
    ProgramCopy from(kTricky);
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "out.list";
    const auto exported = from.Start({"--export", "Tricky Words", "--format", format, Path(file)});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The export writes all five pairs, including the one without a meaning and the one without a
    // word; it is the import that drops those two and reports three.
    EXPECT_NE(exported.out.find("5 pairs"), std::string::npos) << exported.out;

    // The list file starts with only this line, and the comparison below expects the imported list
    // alone, so the line must be replaced and not kept above the new list.
    ProgramCopy to("No Lists\r\n");
    const auto imported = to.Start({"--import", Path(file), "--name", "Tricky Words"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // output begins. The line numbers are left open because they depend on the format.
    EXPECT_EQ(imported.out.rfind("Imported \"Tricky Words\": 3 pairs.\nSkipped line ", 0), 0u)
        << imported.out;
    EXPECT_NE(imported.out.find(", empty meaning: \"quoted\"\nSkipped line "), std::string::npos)
        << imported.out;
    EXPECT_NE(imported.out.find(", empty word: no word\n"), std::string::npos) << imported.out;
    EXPECT_EQ(ReadBytes(to.ListFile()), kTrickyImported);

    // Without the pairs it had to skip, the list comes back as it was.
    ProgramCopy again("No Lists\r\n");
    const fs::path second = fs::path(elsewhere.path().toStdString()) / "again.list";
    ASSERT_EQ(to.Start({"--export", "Tricky Words", "--format", format, Path(second)}).exitCode, 0);
    const auto reimported = again.Start({"--import", Path(second), "--name", "Tricky Words"});
    ASSERT_EQ(reimported.exitCode, 0) << reimported.err;
    // The whole output is compared, so a "Skipped line" message would fail here: the second file
    // holds no incomplete pair any more.
    EXPECT_EQ(reimported.out, "Imported \"Tricky Words\": 3 pairs.\n");
    EXPECT_EQ(ReadBytes(again.ListFile()), kTrickyImported);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values("tsv", "csv", "kvtml"));

TEST(CommandLineImport, RefusalsWriteNothing) {
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    ProgramCopy program(lists);
    WriteBytes(program / "Animals.txt", "Katze\tcat\nSmile \xc2\x98\thappy\nlonely\n");

    // A name already stored.
    auto run = program.Start({"--import", Path(program / "Animals.txt")});
    EXPECT_NE(run.exitCode, 0);
    // Without --name the list is named after the file, here "Animals", which is taken; the message
    // offers the next free name.
    EXPECT_NE(run.err.find("\"Animals (2)\""), std::string::npos) << run.err;
    // A pair that would be lost, without --skip-unstorable.
    run = program.Start({"--import", Path(program / "Animals.txt"), "--name", "Pets"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("(U+0098)"), std::string::npos) << run.err;
    // Not a text file.
    WriteBytes(program / "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    run = program.Start({"--import", Path(program / "picture.png")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("is not a text file"), std::string::npos) << run.err;
    // A word longer than a line of the list file holds.
    WriteBytes(program / "long.txt", std::string(4097, 'w') + "\tmeaning\n");
    // The word has 4097 letters, one more than the limit named in the message.
    run = program.Start({"--import", Path(program / "long.txt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("at most 4096"), std::string::npos) << run.err;
    // One comparison after the four refusals is enough, since a write by any of them would still
    // show in the file.
    EXPECT_EQ(ReadBytes(program.ListFile()), lists);

    run = program.Start(
        {"--import", Path(program / "Animals.txt"), "--name", "Pets", "--skip-unstorable"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Imported \"Pets\": 1 pair.\n"
                       "Skipped line 3, no meaning: lonely\n"
                       "Skipped line 2, the character \"\xc2\x98\" (U+0098) cannot be "
                       "stored: Smile \xc2\x98 / happy\n");
    // A new list is appended after a "<New List>" line, with its name, word and meaning on lines
    // of their own; the bytes before it stay unchanged.
    EXPECT_EQ(ReadBytes(program.ListFile()), lists + "<New List>\r\nPets\r\nKatze\r\ncat\r\n");

    run = program.Start({"--list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Animals\t1 word\nPets\t1 word\n");
}

TEST(CommandLineImport, RefusesWhatIsNoFileSayingWhatItIsAndTheListFileItself) {
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    ProgramCopy program(lists);
    fs::create_directory(program / "folder.csv");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so the
    // import has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo((program / "pipe.csv").c_str(), 0644), 0);
    QTemporaryDir elsewhere;
    const fs::path away(elsewhere.path().toStdString());
    fs::create_symlink(program.ListFile(), away / "mine.csv");
    // A hard link has a name and path of its own and nothing that points back, so comparing paths
    // cannot reveal it; the file's identity has to be compared. Creating it throws if the two
    // folders are on different file systems.
    fs::create_hard_link(program.ListFile(), away / "copy.txt");
    const std::string own = " is the list file Lexiquill itself uses; its lists are already "
                            "there. Nothing was imported.\n";
    const struct {
        fs::path file;
        std::string says;
    } rows[] = {
        {program / "folder.csv", "\"folder.csv\" is a folder, not a file. Nothing was imported.\n"},
        {program / "pipe.csv",
         "\"pipe.csv\" is a FIFO (named pipe), not a file. Nothing was imported.\n"},
        {"/dev/null", "\"null\" is a device, not a file. Nothing was imported.\n"},
        {program.ListFile(), "The file \"TheLists.dat\"" + own},
        {program / "folder.csv" / ".." / "TheLists.dat", "The file \"TheLists.dat\"" + own},
        {away / "mine.csv", "The file \"mine.csv\"" + own},
        {away / "copy.txt", "The file \"copy.txt\"" + own},
    };
    // The whole error text is compared. It names the file as the user gave it, so a link appears
    // as "mine.csv" and not as the list file behind it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file.string());
        const auto run = program.Start({"--import", Path(r.file), "--name", "New"});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.err, r.says);
        EXPECT_EQ(ReadBytes(program.ListFile()), lists);
    }
}

// A FIFO where the list file should be, put in place or reached through the
// settings' link: every command says so at once instead of waiting forever.
TEST(CommandLineImport, AFifoAsTheListFileIsRefusedAtOnce) {
    ProgramCopy here("");
    // The copy already has a list file, and mkfifo fails on a path that exists, so the file has to
    // go first.
    fs::remove(here.ListFile());
    ASSERT_EQ(::mkfifo(here.ListFile().c_str(), 0644), 0);
    ProgramCopy linked("");
    // The line after the row of asterisks names the folder whose list file this copy uses, with a
    // slash at the end.
    WriteBytes(linked / "qlmdata.dat", "Lexiquill settings\r\nversion 1.0\r\n*****\r\n" +
                                           here.ListFile().parent_path().string() + "/\r\n");
    WriteBytes(here / "words.txt", "Katze\tcat\n");
    for (const ProgramCopy* program : {&here, &linked})
        for (const QStringList& arguments :
             {QStringList{"--list"}, QStringList{"--import", Path(here / "words.txt")}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const auto run = program->Start(arguments);
            EXPECT_NE(run.exitCode, 0);
            // Both copies must name the FIFO by its real path, so the linked one reports the other
            // folder and not its own.
            EXPECT_EQ(run.err,
                      "\"" + here.ListFile().string() + "\" is a FIFO (named pipe), not a file.\n");
        }
}

// The word itself contains a tab, which is also what separates word and meaning in the tsv format;
// written as it is, the line would split in the wrong place. The kvtml format can hold the same
// list.
TEST(CommandLineExport, RefusesTabsInTabSeparatedTextAndOwnFolders) {
    ProgramCopy program("Tabs\r\na\tb\r\nc\r\n");
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "out.txt";
    auto run = program.Start({"--export", "Tabs", "--format", "tsv", Path(file)});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("holds a tab"), std::string::npos) << run.err;
    // The refusal must come before the output file is created, so that no empty or partial file is
    // left behind.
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
