#pragma once
// Lock files (QLockFile) that keep two copies of the program apart: the lock
// one running copy holds on its application folder for its whole run (the
// list lock is installed by app/ListLocking.h).
#include <QLockFile>

#include <filesystem>
#include <memory>

namespace lq {

// The lock file of the temp folder of `appFolder`: hidden and beside temp/,
// so emptying temp/ never removes it and a save never publishes it.
std::filesystem::path TempFolderLockFile(const std::filesystem::path& appFolder);

enum class FolderLockFailure { None, OtherCopy, NotWritable };

// Takes the lock a running copy holds on `appFolder` for its whole run (a lock
// left by a copy that is no longer running is removed); nothing when another
// running copy holds it or the lock file cannot be made (a folder the user
// may not write), and `why` (when given) says which.
std::unique_ptr<QLockFile> LockTempFolder(const std::filesystem::path& appFolder,
                                          FolderLockFailure* why = nullptr);

} // namespace lq
