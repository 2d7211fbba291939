#include "app/ListLocking.h"

#include "base/FileLock.h"
#include "platform/Platform.h"

#include <QLockFile>

#include <cerrno>
#include <cstring>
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

// Why the folder of `lockFile` takes no lock file: the system's words for
// what stops it ("Permission denied"), or "" when nothing seems to.
std::string FolderProblem(const std::filesystem::path& lockFile) {
    const std::filesystem::path folder = lockFile.parent_path();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0)
        return {};
    return std::strerror(errno);
}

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

void InstallSaveLocking(int waitMs) {
    SetSaveLockTaker(
        [waitMs](const std::filesystem::path& lockFile) -> Result<std::unique_ptr<HeldLock>> {
            auto held = std::make_unique<HeldLockFile>(lockFile);
            // Held while the teacher answers the clean-out question, however
            // long: only a copy that is no longer running leaves a stale lock.
            held->Lock().setStaleLockTime(0);
            if (held->Lock().tryLock(waitMs))
                return std::unique_ptr<HeldLock>(std::move(held));
            if (const std::string why = FolderProblem(lockFile); !why.empty())
                return Status::Fail("its lock file could not be made in \"" +
                                    lockFile.parent_path().string() + "\" (" + why + ").");
            if (held->Lock().error() == QLockFile::LockFailedError)
                return Status::Fail("another copy of Lexiquill is saving into it. Please try "
                                    "again in a moment.");
            return Status::Fail("its lock file \"" + lockFile.string() + "\" could not be made.");
        });
}

} // namespace lq
