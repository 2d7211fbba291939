#pragma once
// The one record through which the screens hand work to each other.
// Field names follow the system's own names; shorts are int16_t, flags hold
// -1 for yes and 0 for no, word tables have entries 1..1000 (0 unused).
#include "base/CrosswordWork.h"

#include <array>
#include <cstdint>
#include <string>

namespace lq {

constexpr int kMaxWords = 1000;

template <typename T> using WordTable = std::array<T, kMaxWords + 1>;

// How the pages look: ready-made HTML fragments ("" = not set) and the
// formatting dialogs' remembered choices.
struct PageFormat {
    std::string HeadingText;
    std::string HeadingSizeTags;
    std::string HeadingFontAttr;
    std::string HeadingStyleTags;
    std::string HeadingColorAttr;
    std::string BodyTag;
    std::string ClipArtTag;
    std::string LinkUrl;
    std::string LinkText;
    std::string PageFontAttr;
    std::string PuzzleTableTag;

    // Heading dialog
    std::string HeadingSize; // "1".."10"
    std::string HeadingFontName;
    std::int16_t HeadingBold = 0;
    std::int16_t HeadingItalic = 0;
    std::int16_t HeadingUnderline = 0;
    std::int32_t HeadingColor = 0; // colour number

    // Background and clip-art dialogs
    std::string BackgroundPicturePath;
    std::int16_t BackgroundIsColor = 0;
    std::int32_t BackgroundColor = 0;
    std::string ClipArtPath;

    // Puzzle area dialog
    std::int32_t LettersColor = 0;
    std::string LettersColorText;
    std::string LettersFontName;
    std::int32_t BorderColor = 0;
    std::string BorderColorText;
    std::int32_t PuzzleBackColor = 0;
    std::string PuzzleBackColorText;
    std::int16_t PuzzlePictureChosen = 0;
    std::string PuzzlePictureName;
};

struct ActivityState : PageFormat, CrosswordWork {
    // List file and chosen list
    std::string ListFilePath;
    std::string ListName;

    // The activity being built
    std::int16_t ActivityKind = 0; // 0 word search .. 5 multiple choice
    std::int16_t WordCount = 0;
    WordTable<std::string> Words{};
    WordTable<std::string> Definitions{};
    WordTable<std::int16_t> WordState{};
    WordTable<std::int16_t> WordMarks{};
    std::int16_t MarkedCount = 0;
    std::int16_t GiveDefinition = 0;
    std::int16_t WordBankKind = 0; // 1 words, 2 meanings
    std::int16_t EasyPuzzle = 0;
    std::int16_t GridAcross = 0;
    std::int16_t GridDown = 0;
    std::int16_t CrosswordQuality = 0;
    std::int16_t BestPuzzle = 0;
    std::string EmailAddress;
    std::string ConfirmMessage;

    // List editor
    std::string EditorListName;
    std::string NewListName;
    std::string PendingWord;
    std::string PendingMeaning;
    std::int16_t AddPending = 0;
    std::int16_t EditPending = 0;
    std::int16_t SelectedWordIndex = 0;
};

enum ActivityKindCode : std::int16_t {
    kWordSearch = 0,
    kCrossword = 1,
    kScramble = 2,
    kStudyGuide = 3,
    kFillInQuiz = 4,
    kMultipleChoice = 5,
};

} // namespace lq
