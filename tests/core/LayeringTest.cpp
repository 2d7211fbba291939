// The floors of the source: the layer over the window system and the shared
// Windows-1252 text serve every subsystem, so they include nothing from one.
// Below them lie only the window-free file and text helpers of shell/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every `#include "..."` of the files in `folder`, as "file: included".
std::vector<std::string> Includes(const fs::path& folder) {
    std::vector<std::string> found;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include))
                found.push_back(entry.path().filename().string() + ": " + m[1].str());
    }
    return found;
}

bool Allowed(const std::string& included, const std::vector<std::string>& floors) {
    for (const auto& floor : floors)
        if (included.rfind(floor, 0) == 0 && included.find("/screens/") == std::string::npos)
            return true;
    return false;
}

TEST(Layering, BottomFloorsIncludeNothingFromAbove) {
    const fs::path src = fs::path(LEXIQUILL_TEST_DATA) / ".." / ".." / "src";
    const struct {
        const char* folder;
        std::vector<std::string> floors; // what it may include
    } rules[] = {
        {"platform", {"platform/", "text/", "shell/"}},
        {"text", {"text/", "shell/"}},
    };
    for (const auto& r : rules) {
        const auto includes = Includes(src / r.folder);
        EXPECT_FALSE(includes.empty()) << r.folder;
        for (const auto& i : includes)
            EXPECT_TRUE(Allowed(i.substr(i.find(": ") + 2), r.floors)) << r.folder << "/" << i;
    }
}

} // namespace
