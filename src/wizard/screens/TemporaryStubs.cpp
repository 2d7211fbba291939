// TEMPORARY: stand-ins for pieces other helpers deliver, so the wizard links
// before they are in main. Delete each one as soon as the real one lands.
#include "pages/WordListFills.h"
#include "puzzles/Builders.h"
#include "shell/screens/Screens.h"
#include "wizard/Generation.h"

#include <QWidget>

namespace lq {

void OpenTitle() {
    auto* w = new QWidget;
    w->setObjectName("Title");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}
void OpenSplashBack() { OpenTitle(); }
void OpenFormatForm() {
    auto* w = new QWidget;
    w->setObjectName("FormatForm");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The backdrop goes only after the form is shown, so a window remains on the screen
    // throughout.
    CloseWizBack();
}
void OpenSaveSteps() {}

BuildResult BuildWordSearch(ActivityState& state, HandOverLists& lists, Random&) {
    // A count of 70 still passes; 71 is refused, and the lists are left untouched.
    if (state.MarkedCount > 70)
        return {false, "Unable to create this puzzle. Try using less words.", "Error!"};
    lists.PuzzleList.push_back(" A");
    return {true, "", ""};
}
// Reports success whatever was marked and adds one fixed line to the word bank.
BuildResult BuildCrossword(ActivityState&, HandOverLists& lists, Random&) {
    lists.WBank1.push_back("1. x");
    return {true, "", ""};
}
// Only the heading is set, from the list's name; the path is ignored.
void SetDefaultPageFormat(ActivityState& state, const std::filesystem::path&) {
    state.HeadingText = state.ListName;
}
std::vector<int> DrawQuizWords(ActivityState&, Random&) { return {}; }
// Adds the definitions of the marked words, in list order. Slots run from 1 to WordCount, as the
// word picker fills them: marks 1, 0, 1 give definitions 1 and 3.
void FillQuizLists(ActivityState& state, HandOverLists& lists, Random&) {
    for (int i = 1; i <= state.WordCount; ++i)
        if (state.WordState[i] == 1)
            lists.WBank1.push_back(state.Definitions[i]);
}
// Walks the same slots as FillQuizLists but adds the words themselves.
void FillStudyGuide(const ActivityState& state, HandOverLists& lists) {
    for (int i = 1; i <= state.WordCount; ++i)
        if (state.WordState[i] == 1)
            lists.WBank1.push_back(state.Words[i]);
}
// Gives the marked words in their plain form and order, by way of FillStudyGuide.
void FillScramble(ActivityState& state, HandOverLists& lists, Random&) {
    FillStudyGuide(state, lists);
}

} // namespace lq
