#pragma once
// Which folder is the application folder of this run, and the one copy of the
// program that may work in it.
#include <filesystem>
#include <optional>

namespace lq {

// The application folder of a run and, when the program runs installed, the
// shared data it is seeded from.
struct AppFolderChoice {
    std::filesystem::path Folder;
    std::optional<std::filesystem::path> Shared;
};

// Run from its build folder (no shared data beside the program's folder),
// the folder of the program file. Installed, the teacher's data folder
// (QStandardPaths::AppDataLocation), seeded from the shared data.
AppFolderChoice ChooseAppFolder();

// Takes the application folder for this run: holds the lock on its temp
// folder until the program ends (or ReleaseAppFolder), then seeds an
// installed data folder and removes temporary files an interrupted run left.
// When another running copy holds the folder, says that Lexiquill is already
// open and returns false without touching anything there; when the lock
// cannot be made there (a folder the user may not write), says that the
// folder cannot be written and returns false.
bool TakeAppFolder(const AppFolderChoice& choice);
void ReleaseAppFolder();

// Seeds `data` from `shared` and returns `data`. A seeding that failed is
// told to the teacher; the program goes on with what is there, and the next
// start finishes the seeding.
std::filesystem::path StartInDataFolder(const std::filesystem::path& shared,
                                        const std::filesystem::path& data);

} // namespace lq
