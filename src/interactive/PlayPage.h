#pragma once
// The interactive page, play.htm: one self-contained UTF-8 file, pictures
// included, in which a student plays the activity and sees it marked. It is made from the lists
// and draws of the run that wrote the defined pages, beside them.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Result.h"

#include <QJsonObject>

#include <cstdint>
#include <filesystem>
#include <string>

namespace lq {

inline constexpr const char* kPlayPageName = "play.htm";

// What the teacher chose for the page beyond the activity itself.
struct PlayOptions {
    bool timer = false; // a clock counting up while the student plays
};

// The page's data: what the student plays, with every text decoded.
QJsonObject PlayPageData(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const PlayOptions& options = {});

// The page's template: the skeleton with its placeholders, the style sheet
// and the scripts (common, the activity's, SCORM's) one after the other.
struct PlayTemplate {
    std::string Html;
    std::string Style;
    std::string Script;
};

// The template compiled into the program; a missing file is empty.
PlayTemplate LoadPlayTemplate(std::int16_t activityKind);

// `data` with its pictures (clip art, background picture), named in it as
// files of `picturesFolder`, put in as data: addresses of their bytes as they
// are, so that the page is one file that can be mailed or uploaded alone. A
// picture missing there, or a name that is not a bare file name, is left out,
// as a missing picture shows nothing on the page either.
QJsonObject WithPicturesInside(QJsonObject data, const std::filesystem::path& picturesFolder);

// The whole page, UTF-8: each placeholder of the skeleton replaced once, the
// pictures taken from `picturesFolder` into the page.
std::string FillPlayTemplate(const PlayTemplate& page, const ActivityState& state,
                             const HandOverLists& lists, const PageDraws& draws,
                             const std::filesystem::path& picturesFolder,
                             const PlayOptions& options = {});

// Writes the interactive page of state.ActivityKind, its pictures taken from
// `picturesFolder` (where the run wrote its pages), to `file` (through a
// temporary file renamed into place); fails with a message naming the file.
Status WritePlayPage(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder,
                     const std::filesystem::path& file, const PlayOptions& options = {});

} // namespace lq
