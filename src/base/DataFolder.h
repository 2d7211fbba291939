#pragma once
// Where the program keeps the teacher's lists, settings, pictures and temp
// folder. Run from its build folder that is the folder of the program file;
// installed, it is the teacher's own data folder, filled on the first start
// from the read-only shared data the installation delivered.
#include "base/Result.h"

#include <filesystem>
#include <optional>

namespace lq {

// The shared data of an installed program, from the folder of its program
// file: "../share/lexiquill" for <prefix>/bin/lexiquill.
std::filesystem::path SharedDataBeside(const std::filesystem::path& programFolder);

// The program runs installed when that shared-data folder exists; returns it
// then, and nothing when the program runs from its build folder.
std::optional<std::filesystem::path>
InstalledSharedData(const std::filesystem::path& programFolder);

// Copies into `data` (created when missing) every file of `shared`, folders
// included, that `data` lacks. Each file is written under a temporary name
// beside its place and renamed into place, so a file is either whole or
// absent; a file already there, the teacher's, is never replaced. Temporary
// copies left by an interrupted run are removed and the missing files copied,
// so running it again finishes an interrupted seeding. On a failure it goes on
// with the other files and returns the first failure; `shared` is only read.
Status SeedDataFolder(const std::filesystem::path& shared, const std::filesystem::path& data);

// True for the name of a temporary copy SeedDataFolder makes of `fileName`.
bool IsSeedingCopyOf(const std::string& name, const std::string& fileName);

} // namespace lq
