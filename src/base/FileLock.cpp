/*
 * Keeps two process-wide lock takers, one for list changes and one for saves, each an empty
 * function until its setter is called.
 */
#include "base/FileLock.h"

namespace lq {
namespace {
LockTaker& Taker() {
    static LockTaker taker;
    return taker;
}
LockTaker& SaveTaker() {
    static LockTaker taker;
    return taker;
}
} // namespace

void SetListLockTaker(LockTaker taker) {
    Taker() = std::move(taker);
}
const LockTaker& ListLockTaker() {
    return Taker();
}
void SetSaveLockTaker(LockTaker taker) {
    SaveTaker() = std::move(taker);
}
const LockTaker& SaveLockTaker() {
    return SaveTaker();
}

} // namespace lq
