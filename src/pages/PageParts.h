#pragma once
// The pieces of one page-writer run. A run builds every page in memory first
// and writes the files only when all of them are complete, so a refused quiz
// writes nothing and a failed write is reported with the file's name.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Random.h"
#include "base/Result.h"
#include "base/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lq {

inline constexpr const char* kMainPageName = "temp.htm";
inline constexpr const char* kKeyPageName = "tempanswer.htm";
inline constexpr const char* kQuizDoneName = "quizdone.htm";

// Every page says how its bytes are encoded, so no browser has to guess and
// accented words show the same everywhere.
inline constexpr const char* kCharsetLine =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";

// Item i of a hand-over list, or "" past its end: a short list never reads
// out of bounds.
inline const std::string& Item(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// WordCount kept within the word tables.
inline int UsableCount(const ActivityState& state) {
    return std::clamp<int>(state.WordCount, 0, kMaxWords);
}

struct PageSet {
    Lines Main;           // temp.htm
    Lines Key;            // tempanswer.htm
    Lines Done;           // quizdone.htm
    bool HasKey = false;  // no key for a study guide
    bool HasDone = false; // only for an e-mailed quiz
};

// "/" after every "<": <u><strong> gives </u></strong> (same order, not reversed).
std::string CloseTags(const std::string& openTags);
// The centred heading paragraph with the clip art on both sides of the text.
std::string HeadingLine(const PageFormat& format);
// The link paragraph; "" when LinkUrl is empty or an address a page may not
// carry (see IsSafeLinkAddress). Texts go through HtmlText.
std::string LinkLine(const PageFormat& format);
// Appends "<font " + PageFontAttr + ">" when PageFontAttr is set.
void AddPageFontLine(const PageFormat& format, Lines& lines);

void WritePageHeader(const ActivityState& state, PageSet& pages);
void WritePageFooter(const ActivityState& state, PageSet& pages);

void WriteStudyGuidePage(const ActivityState& state, const HandOverLists& lists, PageSet& pages);
void WriteScramblePage(const ActivityState& state, const HandOverLists& lists, PageSet& pages);
void WriteFillInPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages);
// Fails, changing nothing, when some question cannot get four candidates
// the choice pool may offer beside its right answer (ChoicePool).
Status CheckMultipleChoiceChoices(const ActivityState& state, const HandOverLists& lists);
// Draws the choices anew and rebuilds AnswerList with the letters of the
// right answers. Call CheckMultipleChoiceChoices first; a question that still
// lacks candidates keeps empty slots rather than drawing forever.
void WriteMultipleChoicePage(const ActivityState& state, HandOverLists& lists, Random& random,
                             PageSet& pages, PageDraws* draws = nullptr);
void WriteWordSearchPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages);
void WriteCrosswordPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages);

// Writes the pages of the set into `folder`; stops at the first file that
// cannot be written and names it.
Status SavePageSet(const PageSet& pages, const std::filesystem::path& folder);

} // namespace lq
