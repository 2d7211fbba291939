#pragma once
// Locks that keep two copies of the program from changing the same file at
// once. The core only asks for one; the program supplies how it is taken
// (a lock file the desktop library manages), so the core stays free of it.
#include "base/Result.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace lq {

// Held while it lives.
class HeldLock {
  public:
    virtual ~HeldLock() = default;
};

// Takes the lock file `lockFile`, removing a stale one and waiting a short
// while when another copy holds it; fails with a message for the teacher.
using LockTaker =
    std::function<Result<std::unique_ptr<HeldLock>>(const std::filesystem::path& lockFile)>;

// The taker list changes use. Without one (the core on its own, as in its
// tests) changes are not locked against other processes.
void SetListLockTaker(LockTaker taker);
const LockTaker& ListLockTaker();

// The taker a save uses for the lock beside the folder it writes, so two runs
// never fill one folder. Its failure message is the reason alone ("another
// copy of Lexiquill is saving into it. ..."), which the save puts after the
// folder's name. Without one, saves are not locked against other processes.
void SetSaveLockTaker(LockTaker taker);
const LockTaker& SaveLockTaker();

} // namespace lq
