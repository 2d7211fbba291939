#include "app/ListLocking.h"

#include "base/FileLock.h"
#include "platform/Platform.h"

#include <QLockFile>

#include <unistd.h>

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
            // Where the lock cannot be made, even a stale one cannot be
            // removed: no sign of another copy.
            const std::filesystem::path folder = lockFile.parent_path();
            if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
                return Status::Fail("The lists were not changed: the folder \"" + folder.string() +
                                    "\" of the list file cannot be written, so its lock file "
                                    "could not be made.");
            if (held->Lock().error() == QLockFile::LockFailedError)
                return Status::Fail("The lists were not changed: another copy of Lexiquill is "
                                    "changing the lists. Please try again in a moment.");
            return Status::Fail("The lists were not changed: the lock file \"" + lockFile.string() +
                                "\" could not be made beside the list file.");
        });
}

} // namespace lq
