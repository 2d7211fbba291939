#pragma once
// One run of the page writer for state.ActivityKind into `folder`:
// "temp.htm", "tempanswer.htm" (not for a study guide) and, for an e-mailed
// quiz, "quizdone.htm"; Windows-1252, every line ended by CR LF.
#include "shell/ActivityState.h"
#include "shell/HandOverLists.h"
#include "shell/Random.h"
#include "shell/Result.h"

#include <filesystem>

namespace lq {

// Fails (before writing anything, where it can be known) with a message for
// the teacher, e.g. a multiple-choice list without enough distinct choices,
// or a file that cannot be written (the message names it).
Status WritePages(const ActivityState& state, HandOverLists& lists, Random& random,
                  const std::filesystem::path& folder);

} // namespace lq
