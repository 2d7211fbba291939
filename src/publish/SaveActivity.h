#pragma once
// Saving a finished activity: every file of the temp folder is copied into a
// new folder that the teacher names inside a directory of their choice, and
// that directory may be remembered as line 3 of the settings file.
#include "shell/Result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lq {

inline constexpr const char* kHowToPublishFile = "howtopublish.htm";
inline constexpr const char* kDefaultFolderName = "LexiquillPage";
inline constexpr const char* kSaveSucceeded = "The folder was successfully saved!";
inline constexpr const char* kSaveFailed = "File save error.";

// The message refusing a folder name, or "" when the name can be used. A name
// must be a single folder: not empty, no "/" or "\", not "." or "..", so a
// save never cleans out or writes into any folder but the new one.
std::string FolderNameProblem(const std::string& name);

// Names of the ordinary files of `folder`, sorted: no folders, no hidden
// (dot) files. A folder that cannot be listed gives the files found so far.
std::vector<std::string> ListOrdinaryFiles(const std::filesystem::path& folder);

// The default save directory stored in the settings file, or "" when none is
// set (line 3 "*****", the first-start marker, or no such line).
std::string StoredSaveDirectory(const std::filesystem::path& appFolder);

// Rewrites line 3 of the settings file: `directory`, or "*****" when it is
// empty. Every other line is kept.
Status StoreSaveDirectory(const std::filesystem::path& appFolder, const std::string& directory);

struct SaveRequest {
    std::filesystem::path tempFolder;
    std::vector<std::string> tempFiles; // read when the save screen opened
    std::filesystem::path saveDirectory;
    std::string folderName;
};

enum class SaveOutcome {
    Saved,            // every temp file copied
    Refused,          // bad folder name: nothing was touched
    CleanOutDeclined, // the teacher kept the folder's files: nothing copied
    Failed,           // a copy failed: kSaveFailed
};

struct SaveReport {
    SaveOutcome outcome = SaveOutcome::Failed;
    std::string message; // for Refused and Failed
    std::filesystem::path folder;
};

// Asked when the target folder already holds files; true to delete them.
using ConfirmCleanOut = std::function<bool(const std::filesystem::path& folder)>;

// Makes the target folder (an existing one is used), asks before deleting
// the files it holds (subfolders and hidden files stay; a deletion failure
// stops the clean-out and the copy goes ahead), then copies each temp file
// over any file of the same name. The settings file is not touched here.
SaveReport SaveActivityFolder(const SaveRequest& request, const ConfirmCleanOut& confirm);

} // namespace lq
