#pragma once
// The results screen asks before any close it did not start itself; a test
// that leaves it open closes it as the program does, before the fixture
// closes every window.
#include "ScreenFixture.h"

#include "publish/screens/FormatForm.h"

namespace lq::test {

inline void CloseResultsQuietly() {
    if (auto* form = dynamic_cast<FormatForm*>(FindScreen("FormatForm")))
        form->CloseQuietly();
    CloseAllWindows();
}

} // namespace lq::test
