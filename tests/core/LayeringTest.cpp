// The floors of the source, bottom to top. A file includes only its own floor
// and those below, so the ground never depends on the roof:
//   1 base/                       what everything uses; nothing else of src/
//   2 the window-free cores       puzzles, format, pages, lists, wizard, publish
//   3 text/                       Windows-1252 text as Qt's strings
//   4 the cores with Qt's core    lists/import, interactive, print, scorm
//   5 platform/                   the desktop seam, the run's shared context
//   6 */screens/                  the windows
//   7 app/                        start-up, the command line, --make
// The first two floors include no Qt header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floor of a path below src/ ("lists/import/ListImport.h", or a folder
// such as "lists/screens/"); 0 for a place no floor names.
int Floor(const std::string& path) {
    const auto starts = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    if (starts("app/"))
        return 7;
    const auto slash = path.find('/');
    if (slash != std::string::npos && path.compare(slash, 9, "/screens/") == 0)
        return 6;
    if (starts("platform/"))
        return 5;
    if (starts("lists/import/") || starts("interactive/") || starts("print/") ||
        starts("scorm/"))
        return 4;
    if (starts("text/"))
        return 3;
    for (const char* core : {"puzzles/", "format/", "pages/", "lists/", "wizard/", "publish/"})
        if (starts(core))
            return 2;
    if (starts("base/"))
        return 1;
    return 0;
}

// What is wrong with `file` (a path below src/) including `included` (a
// quoted include when `quoted`, else an angle-bracket one); "" when nothing.
std::string Violation(const std::string& file, const std::string& included, bool quoted) {
    const int own = Floor(file);
    if (own == 0)
        return "lies in no floor";
    if (!quoted) {
        if (own <= 2 && included.rfind("Q", 0) == 0)
            return "includes a Qt header below text/";
        return "";
    }
    const int theirs = Floor(included);
    if (theirs == 0)
        return "includes a file of no floor";
    if (theirs > own)
        return "includes from floor " + std::to_string(theirs) + " on floor " +
               std::to_string(own);
    if (own == 1 && theirs != 1)
        return "base/ includes outside itself";
    return "";
}

TEST(Layering, RulesCatchWhatTheyClaim) {
    const struct {
        const char* file;
        const char* included;
        bool quoted;
        bool wrong;
    } cases[] = {
        {"pages/PageFrame.cpp", "base/Result.h", true, false},
        {"pages/PageFrame.cpp", "puzzles/Builders.h", true, false},
        {"pages/PageFrame.cpp", "text/Cp1252Text.h", true, true},
        {"pages/PageFrame.cpp", "QString", false, true},
        {"base/Settings.h", "pages/WritePages.h", true, true},
        {"base/Settings.h", "vector", false, false},
        {"lists/ListStore.cpp", "lists/import/ListImport.h", true, true},
        {"lists/import/ListCommands.cpp", "app/CommandLine.h", true, true},
        {"lists/import/ListCommands.cpp", "QString", false, false},
        {"print/PrintSheet.cpp", "format/screens/FormatDialog.h", true, true},
        {"platform/AppContext.h", "pages/WritePages.h", true, false},
        {"platform/Windows.cpp", "wizard/screens/PickWords.h", true, true},
        {"wizard/screens/PickWords.cpp", "publish/screens/SaveSteps.h", true, false},
        {"wizard/screens/PickWords.cpp", "app/ListLocking.h", true, true},
        {"app/MakeCommand.cpp", "scorm/ScormPackage.h", true, false},
        {"newfolder/X.cpp", "base/Result.h", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Violation(c.file, c.included, c.quoted).empty(), c.wrong)
            << c.file << " -> " << c.included;
}

TEST(Layering, EveryFileIncludesOnlyItsFloorAndBelow) {
    const fs::path src = fs::path(LEXIQUILL_TEST_DATA) / ".." / ".." / "src";
    const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
    int files = 0;
    std::vector<std::string> floorsSeen(8);
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        ++files;
        floorsSeen[Floor(file)] = file;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) {
                const std::string why = Violation(file, m[2].str(), m[1].str() == "\"");
                EXPECT_TRUE(why.empty()) << file << ": " << m[2].str() << ": " << why;
            }
    }
    EXPECT_GT(files, 100);
    // Every floor holds files: a floor renamed away would pass unchecked.
    for (int floor = 1; floor <= 7; ++floor)
        EXPECT_FALSE(floorsSeen[floor].empty()) << "floor " << floor;
    EXPECT_TRUE(floorsSeen[0].empty()) << floorsSeen[0] << " lies in no floor";
}

} // namespace
