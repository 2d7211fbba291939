#pragma once
// One run of the page writer for state.ActivityKind into `folder`:
// "temp.htm", "tempanswer.htm" (not for a study guide) and, for an e-mailed
// quiz, "quizdone.htm"; Windows-1252, every line ended by CR LF.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Random.h"
#include "base/Result.h"

#include <filesystem>
#include <string>

namespace lq {

// The directions line of the main page as plain text, "" for the
// activities whose page has none.
std::string PageDirections(const ActivityState& state);

// Fails (before writing anything, where it can be known) with a message for
// the teacher, e.g. a multiple-choice list without enough distinct choices,
// or a file that cannot be written (the message names it).
Status WritePages(const ActivityState& state, HandOverLists& lists, Random& random,
                  const std::filesystem::path& folder, PageDraws* draws = nullptr);

} // namespace lq
