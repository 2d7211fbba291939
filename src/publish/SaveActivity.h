#pragma once
// Saving a finished activity: every file of the temp folder is copied into a
// new folder that the teacher names inside a directory of their choice, and
// that directory may be remembered as line 3 of the settings file.
#include "base/Result.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lq {

inline constexpr const char* kHowToPublishFile = "howtopublish.htm";
inline constexpr const char* kDefaultFolderName = "LexiquillPage";
inline constexpr const char* kSaveSucceeded = "The folder was successfully saved!";
inline constexpr const char* kSaveFailed = "File save error.";
// Pages are written through temporary files ending so; a crash may leave one
// behind, and it is never published.
inline constexpr const char* kUnfinishedFileEnding = ".tmp~";
// The hidden folder a save stages its files in, inside the target folder.
inline constexpr const char* kStagingPrefix = ".lexiquill-staging-";
// The lock file a save holds beside its target folder, from its check of the
// folder to its last rename, so that two runs never fill one folder.
inline constexpr const char* kSaveLockPrefix = ".lexiquill-save-";
// How many names the clean-out question lists before "and N more".
inline constexpr std::size_t kCleanOutNamesShown = 5;

// The message refusing a folder name, or "" when the name can be used. A name
// must be a single folder: not empty, no "/" or "\", not "." or "..", so a
// save never cleans out or writes into any folder but the new one.
std::string FolderNameProblem(const std::string& name);

// Names of the ordinary files of `folder`, sorted: no folders, no hidden
// (dot) files. A folder that cannot be listed gives the files found so far.
std::vector<std::string> ListOrdinaryFiles(const std::filesystem::path& folder);

// The lines added below the clean-out question: the first
// kCleanOutNamesShown names, one a line, then "and N more" for the rest.
std::string CleanOutListing(const std::vector<std::string>& names);

// The default save directory stored in the settings file, or "" when none is
// set (line 3 "*****", the first-start marker, or no such line).
std::string StoredSaveDirectory(const std::filesystem::path& appFolder);

// Rewrites line 3 of the settings file: `directory`, or "*****" when it is
// empty. Every other line is kept. A missing settings file is made afresh
// with its delivered defaults first.
Status StoreSaveDirectory(const std::filesystem::path& appFolder, const std::string& directory);

// The program's own folders, which a save never cleans out or writes into.
// An empty path is not checked.
struct OwnFolders {
    std::filesystem::path appFolder;    // a new folder inside it is allowed
    std::filesystem::path imagesFolder; // nothing inside it either
    std::filesystem::path tempFolder;   // nothing inside it either
    std::filesystem::path listFolder;   // the folder of the list file
    // Installed, the program file and its shared data live apart from the
    // data folder; neither may be cleaned out or written into.
    std::filesystem::path programFolder;    // a new folder inside it is allowed
    std::filesystem::path sharedDataFolder; // nothing inside it either
};

struct SaveRequest {
    std::filesystem::path tempFolder;
    std::vector<std::string> tempFiles; // read when the save screen opened
    // Files made for this save alone (the learning-platform package), saved
    // with the temp files under their own names.
    std::vector<std::filesystem::path> extraFiles;
    std::filesystem::path saveDirectory;
    std::string folderName;
    OwnFolders own;
};

// The message refusing `target` as the folder to save into, or "" when it
// can be used: it must not be, hold, or (for the pictures and working
// folders) lie inside one of `own` (compared as canonical paths), and neither
// it nor any of its entries may be a symbolic link. Links higher up the path
// are fine.
std::string TargetFolderProblem(const std::filesystem::path& target, const OwnFolders& own);

// The lock file beside `target`: hidden, and named by a digest of the folder's
// name, so it fits beside a folder whose name is as long as a name may be.
std::filesystem::path SaveLockFile(const std::filesystem::path& target);

enum class SaveOutcome {
    Saved,            // every temp file is in place
    Refused,          // bad folder name or target, or another run is saving
                      // into it: nothing was touched
    CleanOutDeclined, // the teacher kept the folder's files: nothing copied
    Failed,           // a step failed: `message` says what
};

struct SaveReport {
    SaveOutcome outcome = SaveOutcome::Failed;
    std::string message; // for Refused and Failed
    std::filesystem::path folder;
};

// Asked when the target folder already holds files (`files`, sorted); true
// to delete them.
using ConfirmCleanOut =
    std::function<bool(const std::filesystem::path& folder, const std::vector<std::string>& files)>;

// Checks the name and the target, takes the save lock beside the target
// (SaveLockTaker) and, holding it until the last rename, makes the target
// folder (an existing one is used) and asks before cleaning out the files it
// holds. Then copies every temp file (unfinished "*.tmp~" ones left out) and
// every extra file into a hidden staging folder inside the target; only when
// all are there, deletes the agreed files (subfolders and hidden files stay),
// renames each staged file into place and removes its own staging folder
// (another's is left alone). A failed copy leaves the target as it was. The
// settings file is not touched here.
SaveReport SaveActivityFolder(const SaveRequest& request, const ConfirmCleanOut& confirm);

} // namespace lq
