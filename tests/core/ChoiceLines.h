#pragma once
// Reads the radio lines of a written multiple-choice page back, so tests see
// the choices as the student does.
#include "base/TextFile.h"

#include <map>
#include <regex>
#include <string>

namespace lq::testing {

// question -> letter -> choice text.
inline std::map<int, std::map<std::string, std::string>> Choices(const std::string& page) {
    std::map<int, std::map<std::string, std::string>> out;
    static const std::regex radio(
        R"re(<input type="radio" name="(\d+)--" value="([A-D])"> [A-D]\)  &nbsp;(.*)<br>)re");
    for (const auto& line : SplitLines(page)) {
        std::smatch m;
        if (std::regex_search(line, m, radio))
            out[std::stoi(m[1])][m[2]] = m[3];
    }
    return out;
}

} // namespace lq::testing
