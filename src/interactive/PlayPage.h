#pragma once
// The interactive page, play.htm: one self-contained UTF-8 file in which a
// student plays the activity and sees it marked. It is made from the lists
// and draws of the run that wrote the defined pages, beside them.
#include "pages/WritePages.h"
#include "shell/ActivityState.h"
#include "shell/HandOverLists.h"
#include "shell/Result.h"

#include <filesystem>

namespace lq {

inline constexpr const char* kPlayPageName = "play.htm";

// Writes the interactive page of state.ActivityKind to `file` (through a
// temporary file renamed into place); fails with a message naming the file.
Status WritePlayPage(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& file);

} // namespace lq
