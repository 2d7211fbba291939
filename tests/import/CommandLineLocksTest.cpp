// Imports from the command line while other copies change the same list
// file: real processes, as teachers on one machine or one shared drive start
// them.
#include "ProgramCopy.h"

#include <QLockFile>

#include <gtest/gtest.h>


namespace {

using namespace lq::test;

// A list file large enough that one change takes a while, so imports started
// together are all between their reading and their writing at once.
std::string BigLists() {
    std::string lists = "Big\r\n";
    const std::string word(3000, 'w');
    for (int i = 0; i < 1000; ++i)
        lists += word + std::to_string(i) + "\r\nmeaning " + std::to_string(i) + "\r\n";
    return lists;
}

int Count(const std::string& listOutput, const std::string& line) {
    int n = 0;
    for (std::size_t at = 0; (at = listOutput.find(line, at)) != std::string::npos; ++at)
        n += (at == 0 || listOutput[at - 1] == '\n') ? 1 : 0;
    return n;
}

// Two copies in one folder and one in another folder linked to it through its
// settings file import at the same moment: every list lands, once, and a
// temporary file that a killed copy left behind is cleared.
TEST(CommandLineImportLocks, ImportsAtOnceLoseNothing) {
    ProgramCopy first(BigLists());
    ProgramCopy linked("Own\r\n");
    WriteBytes(linked / "qlmdata.dat", "Lexiquill settings\r\nversion 1.0\r\n*****\r\n" +
                                           first.Folder().string() + "/\r\n");
    WriteBytes(first / "words.txt", "Katze\tcat\nHund\tdog\n");
    WriteBytes(first / ".TheLists.dat.Ab12Cd.tmp~", std::string(100000, 'x'));

    std::vector<std::string> names;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const ProgramCopy* copy : {&first, &first, &linked}) {
            names.push_back("Pets " + std::to_string(names.size()));
            running.push_back(copy->Launch({"--import", Path(first / "words.txt"), "--name",
                                            QString::fromStdString(names.back())}));
        }
        for (std::size_t i = 0; i < running.size(); ++i) {
            const auto run = ProgramCopy::Finish(*running[i]);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("Imported"), std::string::npos) << run.out;
        }
    }
    const auto listed = first.Start({"--list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(Count(listed.out, "Big\t1000 words\n"), 1) << listed.out;
    for (const std::string& name : names)
        EXPECT_EQ(Count(listed.out, name + "\t2 words\n"), 1) << name << " in\n" << listed.out;
    EXPECT_EQ(ReadBytes(linked.ListFile()), "Own\r\n") << "the link is followed";
    EXPECT_FALSE(fs::exists(first / ".TheLists.dat.Ab12Cd.tmp~"));
}

// Two imports of one new name at once: one stores it, the other is refused
// for the name, and the list is there once.
TEST(CommandLineImportLocks, TwoImportsOfOneNameStoreItOnce) {
    ProgramCopy program(BigLists());
    WriteBytes(program / "words.txt", "Katze\tcat\n");
    for (const QString name : {"Pets", "Animals"}) {
        auto one = program.Launch({"--import", Path(program / "words.txt"), "--name", name});
        auto two = program.Launch({"--import", Path(program / "words.txt"), "--name", name});
        const ProgramCopy::Run runs[] = {ProgramCopy::Finish(*one), ProgramCopy::Finish(*two)};
        int stored = 0;
        for (const auto& run : runs) {
            if (run.exitCode == 0) {
                ++stored;
                continue;
            }
            EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Nothing was imported."), std::string::npos) << run.err;
        }
        EXPECT_EQ(stored, 1) << name.toStdString();
        const auto listed = program.Start({"--list"});
        EXPECT_EQ(Count(listed.out, name.toStdString() + "\t1 word\n"), 1) << listed.out;
    }
}

// A copy on the screens that is changing the lists holds the list lock; the
// command line waits for it and, when it keeps it, changes nothing.
TEST(CommandLineImportLocks, AnImportWaitsForTheListLockOfAnotherCopy) {
    const std::string lists = "Animals\r\nHund\r\ndog\r\n";
    ProgramCopy program(lists);
    WriteBytes(program / "words.txt", "Katze\tcat\n");
    QLockFile screens(Path(program / "TheLists.dat.lock"));
    ASSERT_TRUE(screens.tryLock(0));
    auto run = program.Start({"--import", Path(program / "words.txt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("another copy of Lexiquill is changing the lists"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(program.ListFile()), lists);
    screens.unlock();
    run = program.Start({"--import", Path(program / "words.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(program.ListFile()), lists + "<New List>\r\nwords\r\nKatze\r\ncat\r\n");
}

} // namespace
