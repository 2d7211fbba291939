/*
 * Runs the settings functions against real files, then checks the clean-up of the temp folder and
 * the decisions behind the display warnings. The settings tests write raw bytes, call ReadSettings
 * or RewriteSettingsLine on the folder, and compare the whole file afterwards, so a changed line
 * end or accented byte fails as surely as a wrong path. The later tests need no settings file.
 */
#include "base/Settings.h"
#include "base/Display.h"
#include "base/WorkingFolder.h"
#include "core/TestFolder.h"

#include <gtest/gtest.h>

namespace lq {
namespace {

using testing::TestFolder;

// GoogleTest builds a new fixture for each test, so every settings test starts with its own folder
// and no settings file in it; the missing-file checks rely on that.
class SettingsTest : public ::testing::Test {
  protected:
    TestFolder app;
    // Built from app, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = app / "qlmdata.dat";
    ActivityState state;

    void Put(const std::string& bytes) { TestFolder::Write(file, bytes); }
    std::string Bytes() const { return TestFolder::Read(file); }
};

TEST_F(SettingsTest, ListFilePathFollowsLineFour) {
    const std::string here = (app.path() / "TheLists.dat").string();
    struct Case {
        std::string bytes;
        std::string path;
    };
    // Only the exact lower-case word listpath selects the program's folder. Other text goes
    // straight before the file name with no slash added, so "Listpath" gives
    // "ListpathTheLists.dat" and a trailing space is kept. A lone CR ends a line just as CR LF
    // does.
    const Case cases[] = {
        {"a\r\nb\r\n*****\r\nlistpath\r\n", here},
        {"a\r\nb\r\n*****\r\n/data/lists/\r\n", "/data/lists/TheLists.dat"},
        {"a\r\nb\r\n*****\r\nListpath\r\n", "ListpathTheLists.dat"},
        {"a\r\nb\r\n*****\r\nlistpath \r\n", "listpath TheLists.dat"},
        {"a\rb\r*****\rlistpath", here},
        {"a\r\nb\r\n*****\r\n", here}, // short file: lists beside the program
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        ReadSettings(state, app.path());
        EXPECT_EQ(state.ListFilePath, c.path) << c.bytes;
    }
}

TEST_F(SettingsTest, FirstStartConvertsLineThreeOnce) {
    // The bytes E9 and A9 stand alone here, which is not valid UTF-8, so the conversion has to
    // carry lines through as raw bytes.
    const std::string rest = "\r\n/srv/lists/\r\nextra \xE9\r\n";
    Put("reserved \xA9 one\r\n\r\n+++++" + rest);
    ReadSettings(state, app.path());
    EXPECT_EQ(Bytes(), "reserved \xA9 one\r\n\r\n*****" + rest);
    EXPECT_EQ(state.ListFilePath, "/srv/lists/TheLists.dat");

    // Without the marker the file is not written: its lone CR and missing
    // final line end would not survive a rewrite.
    const std::string later = "x\ry\r*****\rlistpath";
    Put(later);
    ReadSettings(state, app.path());
    EXPECT_EQ(Bytes(), later);
}

TEST_F(SettingsTest, MissingOrShortFileIsLeftAlone) {
    ReadSettings(state, app.path());
    EXPECT_EQ(state.ListFilePath, (app.path() / "TheLists.dat").string());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(SettingsLine(app.path(), 3), "");

    // The last case has the +++++ marker on line two, where it must stay as it is: only line three
    // is converted.
    for (const std::string shortFile : {"", "one\r\n", "one\r\n+++++\r\n"}) {
        Put(shortFile);
        ReadSettings(state, app.path());
        EXPECT_EQ(Bytes(), shortFile);
        EXPECT_EQ(state.ListFilePath, (app.path() / "TheLists.dat").string());
    }
}

TEST_F(SettingsTest, RewriteChangesOneLineOnly) {
    Put("r1 \xE9\r\nr2\r\n*****\r\nlistpath\r\nfive\r\n");
    ASSERT_TRUE(RewriteSettingsLine(app.path(), 3, "/home/t/Activities"));
    EXPECT_EQ(Bytes(), "r1 \xE9\r\nr2\r\n/home/t/Activities\r\nlistpath\r\nfive\r\n");
    EXPECT_EQ(SettingsLine(app.path(), 3), "/home/t/Activities");
    EXPECT_EQ(SettingsLine(app.path(), 9), "");

    // Writing line four of a two-line file fills line three with ***** and gives every line a CR
    // LF, including the last one, which had none.
    Put("r1\r\nr2");
    ASSERT_TRUE(RewriteSettingsLine(app.path(), 4, "/lists/"));
    EXPECT_EQ(Bytes(), "r1\r\nr2\r\n*****\r\n/lists/\r\n");
}

TEST_F(SettingsTest, RewriteFailuresChangeNothing) {
    EXPECT_FALSE(RewriteSettingsLine(app.path(), 3, "x").ok());
    EXPECT_FALSE(std::filesystem::exists(file)); // never created

    const std::string before = "a\r\nb\r\n*****\r\nlistpath\r\n";
    Put(before);
    // A value holding a line break would become two lines and shift those after it, so it is
    // refused. Lines count from 1, which rules out 0.
    EXPECT_FALSE(RewriteSettingsLine(app.path(), 4, "/a\r\n/b/").ok());
    EXPECT_FALSE(RewriteSettingsLine(app.path(), 0, "x").ok());
    {
        // The new text would need 20 bytes against a limit of 8, so the write cannot finish. The
        // old content must survive that, and the block ends the limit before the file is read
        // back.
        const testing::FileSizeLimit full(8);
        EXPECT_FALSE(RewriteSettingsLine(app.path(), 3, "/x").ok());
    }
    EXPECT_EQ(Bytes(), before);
}

TEST(WorkingFolder, EmptiesTempButKeepsSubfolders) {
    TestFolder app;
    PrepareWorkingFolder(app.path());
    ASSERT_TRUE(std::filesystem::is_directory(app / "temp"));

    TestFolder outside;
    TestFolder::Write(outside / "keep.txt", "kept");
    TestFolder::Write(app / "temp/temp.htm", "old page");
    TestFolder::Write(app / "temp/pageback.jpg", "picture");
    std::filesystem::create_directory(app / "temp/sub");
    TestFolder::Write(app / "temp/sub/inner.txt", "inner");
    // The link itself must go, while the file it points to, in another folder, keeps its text.
    std::filesystem::create_symlink(outside / "keep.txt", app / "temp/link.txt");

    PrepareWorkingFolder(app.path());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(app / "temp"))
        left.push_back(e.path().filename().string());
    // Directory order is unspecified, but with one entry expected the comparison does not depend
    // on it.
    EXPECT_EQ(left, std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::exists(app / "temp/sub/inner.txt"));
    EXPECT_EQ(TestFolder::Read(outside / "keep.txt"), "kept");

    // A file where the folder should be: nothing to do, no throw.
    TestFolder other;
    TestFolder::Write(other / "temp", "not a folder");
    EXPECT_NO_THROW(PrepareWorkingFolder(other.path()));
    EXPECT_EQ(TestFolder::Read(other / "temp"), "not a folder");
}

TEST(DisplayChecks, ColourAndWidthDecisions) {
    struct Colour {
        int planes, bits;
        bool warn;
    };
    // The product of planes and bits decides: 2 x 4 warns like 1 x 8, both 256 colours, while 16
    // colours and 65536 or more do not.
    for (const Colour c : {Colour{1, 8, true}, Colour{1, 4, false}, Colour{4, 1, false},
                           Colour{1, 16, false}, Colour{1, 32, false}, Colour{2, 4, true}})
        EXPECT_EQ(NeedsColorWarning(ScreenColorCount(c.planes, c.bits)), c.warn)
            << c.planes << "x" << c.bits;
    EXPECT_EQ(ScreenColorCount(1, 16), 65536.0);
    EXPECT_EQ(ScreenColorCount(1, 32), 4294967296.0);

    // Widths on both sides of 12000 warn, so the check is not just a minimum.
    EXPECT_FALSE(NeedsResolutionWarning(12000));
    EXPECT_TRUE(NeedsResolutionWarning(15360));
    EXPECT_TRUE(NeedsResolutionWarning(9600));
    // A number that is not negative, zero included, gets a space where the minus would stand.
    EXPECT_EQ(NumberWithSign(15360), " 15360");
    EXPECT_EQ(NumberWithSign(0), " 0");
    EXPECT_EQ(NumberWithSign(-7), "-7");
}

} // namespace
} // namespace lq
