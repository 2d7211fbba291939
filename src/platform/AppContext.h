#pragma once
// What every screen reaches for the run: the activity state, the results
// screen's hand-over lists, the random source and the application folder.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Random.h"

#include <filesystem>

namespace lq {

ActivityState& State();
HandOverLists& Lists();
// What the latest page-writing run drew beside the lists (the multiple-choice
// choices), for the outputs made from the same run.
PageDraws& Draws();
Random& Rng();

// The folder of the program file (tests may point it elsewhere).
const std::filesystem::path& AppFolder();
void SetAppFolder(const std::filesystem::path& folder);
std::filesystem::path ImagesFolder(); // AppFolder()/images
std::filesystem::path TempFolder();   // AppFolder()/temp

// Whether the program runs installed (its application folder is then the
// teacher's data folder) rather than from its build folder.
bool RunsInstalled();
void SetRunsInstalled(bool installed);

// Forgets everything of the run (tests start from a fresh program).
void ResetRun();

} // namespace lq
