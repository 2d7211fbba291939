#pragma once
#include <string>
#include <vector>

namespace lq {

// Where the word-search builder put one word: its first letter (0-based row
// and column of the grid) and the step from one letter to the next.
struct WordPlace {
    int Row = 0;
    int Col = 0;
    int RowStep = 0;
    int ColStep = 0;
    int Length = 0;
};

// The four ordered text lists of the results screen, filled by the producers
// of an activity and read by the page writers at every preview and save.
struct HandOverLists {
    std::vector<std::string> WBank1;
    std::vector<std::string> WBank2;
    std::vector<std::string> AnswerList;
    std::vector<std::string> PuzzleList;
    // Word search only: one place per word, in word order. Not a list of
    // the pages; the interactive page outlines the words with it.
    std::vector<WordPlace> WordPlaces;

    void Clear() {
        WBank1.clear();
        WBank2.clear();
        AnswerList.clear();
        PuzzleList.clear();
        WordPlaces.clear();
    }
};

} // namespace lq
