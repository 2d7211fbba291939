#pragma once
// The list lock every list change holds, taken with a lock file (QLockFile)
// beside the list file; here, above both the platform and the core's lock
// interface.

namespace lq {

// Makes every list change take the list lock beside the list file, waiting up
// to `waitMs` for another copy to finish its change; longer, and the change is
// refused with "another copy of Lexiquill is changing the lists".
void InstallListLocking(int waitMs = 3000);

} // namespace lq
