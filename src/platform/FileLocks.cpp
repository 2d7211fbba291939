#include "platform/FileLocks.h"

#include "platform/Platform.h"
#include "shell/FileLock.h"

namespace lq {
namespace {

class HeldLockFile : public HeldLock {
  public:
    explicit HeldLockFile(const std::filesystem::path& file) : lock_(PathToQString(file)) {}
    QLockFile& Lock() { return lock_; }

  private:
    QLockFile lock_;
};

} // namespace

void InstallListLocking(int waitMs) {
    SetListLockTaker(
        [waitMs](const std::filesystem::path& lockFile) -> Result<std::unique_ptr<HeldLock>> {
            auto held = std::make_unique<HeldLockFile>(lockFile);
            // A change takes well under a second; a lock older than the default
            // stale time, or left by a copy that ended, is removed.
            if (held->Lock().tryLock(waitMs))
                return std::unique_ptr<HeldLock>(std::move(held));
            if (held->Lock().error() == QLockFile::LockFailedError)
                return Status::Fail("The lists were not changed: another copy of Lexiquill is "
                                    "changing the lists. Please try again in a moment.");
            return Status::Fail("The lists were not changed: the lock file \"" + lockFile.string() +
                                "\" could not be made beside the list file.");
        });
}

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
