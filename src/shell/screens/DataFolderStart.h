#pragma once
// Which folder is the application folder of this run.
#include <filesystem>

namespace lq {

// Run from its build folder (no shared data beside the program's folder),
// the folder of the program file. Installed, the teacher's data folder
// (QStandardPaths::AppDataLocation), seeded from the shared data.
std::filesystem::path StartingAppFolder();

// Seeds `data` from `shared` and returns `data`. A seeding that failed is
// told to the teacher; the program goes on with what is there, and the next
// start finishes the seeding.
std::filesystem::path StartInDataFolder(const std::filesystem::path& shared,
                                        const std::filesystem::path& data);

} // namespace lq
