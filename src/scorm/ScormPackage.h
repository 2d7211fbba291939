#pragma once
// A package of the interactive page for a learning platform (SCORM 1.2): one
// zip holding imsmanifest.xml and play.htm, which carries its pictures in
// itself. The platform launches play.htm, whose script reports the score; the
// manifest carries the pass mark as the mastery score, which the platform
// hands back to the page at run time.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lq {

inline constexpr const char* kScormManifestName = "imsmanifest.xml";
inline constexpr int kDefaultPassMark = 80;

// What the manifest says of the page.
struct ScormContent {
    std::string identifier;          // of the manifest; the others derive from it
    std::string title;               // UTF-8
    std::vector<std::string> files;  // names in the zip, the launch file play.htm first
    int passMark = kDefaultPassMark; // per cent, 1..100
};

// The imsmanifest.xml of `content` (UTF-8): one organization with one item,
// whose resource is a SCO launched by play.htm and lists every file.
std::string ScormManifest(const ScormContent& content);

// Writes `zipFile` (through a temporary file renamed into place) holding
// `playPage` (the whole page, UTF-8) as play.htm and its manifest, titled
// `title` (UTF-8; "Activity" when empty). Fails with a message naming the file.
Status PackagePlayPage(const std::string& playPage, const std::string& title, int passMark,
                       const std::filesystem::path& zipFile);

// Packages the interactive page of the run (its lists and draws), its
// pictures taken from `picturesFolder` into the page, as PackagePlayPage does.
Status WriteScormPackage(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const std::filesystem::path& picturesFolder,
                         int passMark, const std::filesystem::path& zipFile);

} // namespace lq
