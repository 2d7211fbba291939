#include "platform/FileLocks.h"

#include "platform/Platform.h"

#include <unistd.h>

namespace lq {

std::filesystem::path TempFolderLockFile(const std::filesystem::path& appFolder) {
    return appFolder / ".temp.lock";
}

std::unique_ptr<QLockFile> LockTempFolder(const std::filesystem::path& appFolder,
                                          FolderLockFailure* why) {
    auto lock = std::make_unique<QLockFile>(PathToQString(TempFolderLockFile(appFolder)));
    // Held for the whole run: only a copy that is no longer running leaves a
    // stale lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(500)) {
        if (why)
            *why = FolderLockFailure::None;
        return lock;
    }
    // In a folder the user may not write, even a stale lock cannot be
    // removed: that is no sign of another copy.
    const bool otherCopy = lock->error() == QLockFile::LockFailedError &&
                           ::access(appFolder.c_str(), W_OK | X_OK) == 0;
    if (why)
        *why = otherCopy ? FolderLockFailure::OtherCopy : FolderLockFailure::NotWritable;
    return nullptr;
}

} // namespace lq
