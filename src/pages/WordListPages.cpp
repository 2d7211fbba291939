// Study guide and scramble: the banks the word picker fills and their pages.
#include "pages/HtmlText.h"
#include "pages/PageParts.h"
#include "pages/ReferenceText.h"
#include "pages/WordListFills.h"

#include <algorithm>
#include <vector>

namespace lq {

std::string ScrambleWord(const std::string& word, Random& random) {
    // Picking among the positions still free is the same as drawing a
    // position until a free one comes up, without the wasted draws.
    std::vector<std::size_t> free(word.size());
    for (std::size_t i = 0; i < free.size(); ++i)
        free[i] = i;
    std::string result;
    result.reserve(word.size());
    while (!free.empty()) {
        const auto pick = static_cast<std::size_t>(random.Draw(static_cast<int>(free.size())) - 1);
        result.push_back(word[free[pick]]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // A scramble that shows the word hands the student the answer. Swapping
    // the first two different characters mends it without another draw, so
    // every other word of the page keeps its scramble.
    if (!result.empty() && result == word) {
        const auto second = result.find_first_not_of(result[0]);
        if (second != std::string::npos)
            std::swap(result[0], result[second]);
    }
    return result;
}

void FillStudyGuide(const ActivityState& state, HandOverLists& lists) {
    const int n = UsableCount(state);
    for (int k = 1; k <= n; ++k) {
        if (state.WordState[k] == 1) {
            lists.WBank1.push_back(state.Words[k]);
            lists.WBank2.push_back(state.Definitions[k]);
        }
    }
}

void FillScramble(ActivityState& state, HandOverLists& lists, Random& random) {
    const int n = UsableCount(state);
    std::vector<int> marked;
    for (int k = 1; k <= n; ++k)
        if (state.WordState[k] == 1)
            marked.push_back(k);
    // Each marked word once, in random order; the marks are used up.
    std::string decoded;
    while (!marked.empty()) {
        const auto pick =
            static_cast<std::size_t>(random.Draw(static_cast<int>(marked.size())) - 1);
        const int k = marked[pick];
        marked.erase(marked.begin() + static_cast<std::ptrdiff_t>(pick));
        state.WordState[k] = 0;
        lists.WBank2.push_back(state.Definitions[k]);
        lists.AnswerList.push_back(state.Words[k]);
        // One scrambled position for each character a reference stands for.
        DecodeCp1252References(state.Words[k], decoded);
        lists.WBank1.push_back(ScrambleWord(decoded, random));
    }
}

void WriteStudyGuidePage(const ActivityState& state, const HandOverLists& lists, PageSet& pages) {
    AddPageFontLine(state, pages.Main);
    pages.Main.push_back("<br>");
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        pages.Main.push_back(std::to_string(i + 1) + ")     <strong><u>" +
                             HtmlText(lists.WBank1[i]) + "</u>:  </strong>" +
                             HtmlText(Item(lists.WBank2, i)) + "<br><br>");
}

void WriteScramblePage(const ActivityState& state, const HandOverLists& lists, PageSet& pages) {
    pages.Main.push_back("<p>&nbsp;</p>");
    AddPageFontLine(state, pages.Main);
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        pages.Main.push_back(std::to_string(i + 1) + ")     <strong>" + HtmlText(lists.WBank1[i]) +
                             "</strong><br>");
        if (state.GiveDefinition == -1)
            pages.Main.push_back("          <em>(Definition: " + HtmlText(Item(lists.WBank2, i)) +
                                 ")</em><br>");
        pages.Main.push_back("<br>");
    }
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        pages.Key.push_back(std::to_string(i + 1) + ")     <strong>" +
                            HtmlText(Item(lists.AnswerList, i)) + "</strong><br><br>");
}

} // namespace lq
