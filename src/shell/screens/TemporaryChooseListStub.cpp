// Stands in for the choose-list screen until the wizard's screens are in
// the tree; compiles to nothing once they are. Delete this file then.
#if !__has_include("wizard/screens/ChooseList.cpp")
#include "shell/screens/Screens.h"

namespace lq {
__attribute__((weak)) void OpenChooseList() {}
} // namespace lq
#endif
