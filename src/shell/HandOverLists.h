#pragma once
#include <string>
#include <vector>

namespace lq {

// The four ordered text lists of the results screen, filled by the producers
// of an activity and read by the page writers at every preview and save.
struct HandOverLists {
    std::vector<std::string> WBank1;
    std::vector<std::string> WBank2;
    std::vector<std::string> AnswerList;
    std::vector<std::string> PuzzleList;

    void Clear() {
        WBank1.clear();
        WBank2.clear();
        AnswerList.clear();
        PuzzleList.clear();
    }
};

} // namespace lq
