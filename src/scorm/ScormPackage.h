#pragma once
// A package of the interactive page for a learning platform (SCORM 1.2): one
// zip holding imsmanifest.xml, play.htm and the pictures play.htm shows. The
// platform launches play.htm, whose script reports the score; the manifest
// carries the pass mark as the mastery score, which the platform hands back
// to the page at run time.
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

// What the page's own data (its lq-data script) says: the title, and the
// pictures it shows (clip art, background picture) as bare file names, each
// once. A page without that data gives an empty title and no pictures.
struct PlayPageFacts {
    std::string title;
    std::vector<std::string> pictures;
};
PlayPageFacts ReadPlayPageFacts(const std::string& playPage);

// Writes `zipFile` (through a temporary file renamed into place) from the
// written page `playPage` and the pictures it shows, taken from
// `picturesFolder`; a picture missing there is left out, as a missing
// picture shows nothing on the page either. Fails with a message naming the
// file that could not be read or written.
Status PackagePlayPage(const std::filesystem::path& playPage,
                       const std::filesystem::path& picturesFolder, int passMark,
                       const std::filesystem::path& zipFile);

// Writes the interactive page of the run (its lists and draws) into a
// temporary folder and packages it as PackagePlayPage does.
Status WriteScormPackage(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const std::filesystem::path& picturesFolder,
                         int passMark, const std::filesystem::path& zipFile);

} // namespace lq
