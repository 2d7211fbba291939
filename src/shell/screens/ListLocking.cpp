#include "shell/screens/ListLocking.h"

#include "platform/Platform.h"
#include "shell/FileLock.h"

#include <QLockFile>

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

} // namespace lq
