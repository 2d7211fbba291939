#include "platform/FileLocks.h"

#include "platform/Platform.h"

namespace lq {

std::filesystem::path TempFolderLockFile(const std::filesystem::path& appFolder) {
    return appFolder / ".temp.lock";
}

std::unique_ptr<QLockFile> LockTempFolder(const std::filesystem::path& appFolder) {
    auto lock = std::make_unique<QLockFile>(PathToQString(TempFolderLockFile(appFolder)));
    // Held for the whole run: only a copy that is no longer running leaves a
    // stale lock.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(500))
        return nullptr;
    return lock;
}

} // namespace lq
