#pragma once
// The list lock every list change holds, taken with a lock file (QLockFile)
// beside the list file, and the lock a save holds beside its target folder;
// here, above both the platform and the core's lock interface.

namespace lq {

// Makes every list change take the list lock beside the list file, waiting up
// to `waitMs` for another copy to finish its change; longer, and the change is
// refused with "another copy of Lexiquill is changing the lists".
void InstallListLocking(int waitMs = 3000);

// Makes every save of a folder take the lock beside it, waiting up to
// `waitMs` for another copy saving into the same folder (it may be asking
// whether to clean it out); longer, and the save is refused.
void InstallSaveLocking(int waitMs = 3000);

} // namespace lq
