/*
 * Prepares an activity's state and hand-over lists between the choice of words and the writing of
 * pages. SetDefaultPageFormat sets the look, HandOverMarks passes on the marks of the crossword,
 * scramble and study guide, and FillQuizLists does the quizzes by way of DrawQuizWords.
 * ActivityKind steers them all and must be set first. Words are numbered from 1 in the state's
 * arrays, while the hand-over lists are filled by appending.
 */
#include "wizard/Generation.h"

#include "pages/WordListFills.h"

#include <algorithm>
#include <system_error>

namespace lq {

void SetDefaultPageFormat(ActivityState& state, const std::filesystem::path& appFolder) {
    SetDefaultPageFormat(state, appFolder / "images", appFolder / "temp");
}

void SetDefaultPageFormat(ActivityState& state, const std::filesystem::path& imagesFolder,
                          const std::filesystem::path& pagesFolder) {
    namespace fs = std::filesystem;
    const bool crossword = state.ActivityKind == kCrossword;

    state.BodyTag = "<Body background=\"pageback.jpg\">";
    // The page and the saved folder need the picture beside the page. Without
    // it the page simply shows no background picture.
    std::error_code ec;
    const fs::path& temp = pagesFolder;
    // The error code keeps a missing picture or folder from throwing, and its value is not looked
    // at. The picture's path is stored below even when the copy failed.
    fs::create_directories(temp, ec);
    fs::copy_file(imagesFolder / "pageback.jpg", temp / "pageback.jpg",
                  fs::copy_options::overwrite_existing, ec);
    state.BackgroundPicturePath = (temp / "pageback.jpg").string();
    state.BackgroundIsColor = 0;
    state.BackgroundColor = 1;

    state.ClipArtPath.clear();
    state.ClipArtTag.clear();

    static const char* const kNames[] = {" Word Search", " Crossword",    " Scramble",
                                         " Study Guide", " Fill-In Quiz", ""};
    state.HeadingText = state.ListName;
    // ActivityKind is the index into kNames, so the names must stay in the order of the kind
    // numbers. Kind 5 adds an empty text, and a kind outside 0 to 5 leaves the list name alone as
    // the heading.
    if (state.ActivityKind >= 0 && state.ActivityKind <= 5)
        state.HeadingText += kNames[state.ActivityKind];
    state.HeadingSizeTags = "<big><big><big>";
    state.HeadingFontAttr = "face=\"Times New Roman\" ";
    state.HeadingStyleTags = "<u><strong><strong><u>";
    state.HeadingColorAttr.clear();

    state.HeadingBold = -1;
    state.HeadingItalic = 0;
    state.HeadingUnderline = -1;
    state.HeadingFontName = "Times New Roman";
    state.HeadingColor = 0;
    state.HeadingSize = "4";

    if (state.ActivityKind == kWordSearch)
        state.PuzzleTableTag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
    else if (crossword)
        state.PuzzleTableTag = "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                               "width=\"100%\" height=\"20\" bordercolor=\"#000000\" "
                               "bgcolor=\"white\" >";

    state.PageFontAttr.clear();

    state.LettersColor = 1;
    state.LettersColorText.clear();
    state.LettersFontName = "Times New Roman";
    state.BorderColor = 1;
    state.BorderColorText = crossword ? "#000000" : "";
    // Number and text describe the same colour and must change together: 16777215 is 0xFFFFFF,
    // white.
    state.PuzzleBackColor = crossword ? 16777215 : 1;
    state.PuzzleBackColorText = crossword ? "white" : "";
    state.PuzzlePictureName.clear();
    state.PuzzlePictureChosen = 0;
}

void HandOverMarks(ActivityState& state, HandOverLists& lists, Random& random) {
    switch (state.ActivityKind) {
    case kCrossword: // read in choose mode only
        // Each entry is written, 0 included, so marks from an earlier crossword do not linger
        // among these words.
        for (int i = 1; i <= state.WordCount; ++i)
            state.WordMarks[i] = state.WordState[i] == 1 ? 1 : 0;
        break;
    case kScramble:
        lists.Clear();
        FillScramble(state, lists, random);
        break;
    case kStudyGuide:
        lists.Clear();
        FillStudyGuide(state, lists);
        break;
    default:
        break;
    }
}

// The marks are cleared as words are drawn, so a second call returns an empty order until words
// are marked again.
std::vector<int> DrawQuizWords(ActivityState& state, Random& random) {
    // The pool is every marked word actually present; MarkedCount is not
    // trusted, so a count above the marks cannot make the draw wait forever.
    std::vector<int> pool;
    // The clamp keeps the loop within kMaxWords, and a negative count gives an empty pool.
    const int n = std::clamp<int>(state.WordCount, 0, kMaxWords);
    for (int k = 1; k <= n; ++k)
        if (state.WordState[k] == 1)
            pool.push_back(k);
    std::vector<int> order;
    order.reserve(pool.size());
    while (!pool.empty()) {
        // Uniform among the words not yet drawn, as redrawing until an
        // unused one comes up would be.
        const auto pick = static_cast<std::size_t>(random.Draw(static_cast<int>(pool.size())) - 1);
        // Draw counts from 1, hence the minus one above. With words 2, 5 and 7 marked, a draw of 2
        // picks index 1, word 5, and leaves 2 and 7 for the next round.
        const int k = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        state.WordState[k] = 0;
        order.push_back(k);
    }
    return order;
}

void FillQuizLists(ActivityState& state, HandOverLists& lists, Random& random) {
    // This return comes before the clearing on purpose: MakeActivity also calls here for the
    // scramble and the study guide, whose lists HandOverMarks has already filled.
    if (state.ActivityKind != kFillInQuiz && state.ActivityKind != kMultipleChoice)
        return;
    lists.Clear();
    // The lists run in parallel: the entries appended in one round belong to the same word, so
    // none may be sorted or shortened alone.
    for (const int k : DrawQuizWords(state, random)) {
        if (state.ActivityKind == kFillInQuiz) {
            lists.WBank1.push_back(state.Definitions[k]);
            lists.AnswerList.push_back(state.Words[k]);
        } else if (state.GiveDefinition == -1) {
            lists.WBank1.push_back(state.Definitions[k]);
            lists.WBank2.push_back(state.Words[k]);
        } else {
            lists.WBank1.push_back(state.Words[k]);
            lists.WBank2.push_back(state.Definitions[k]);
        }
    }
}

} // namespace lq
