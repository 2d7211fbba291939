#pragma once
#include <filesystem>

namespace lq {

// Creates appFolder/temp when missing and deletes its files (not its
// subfolders). Failures are ignored: start-up goes on.
void PrepareWorkingFolder(const std::filesystem::path& appFolder);

} // namespace lq
