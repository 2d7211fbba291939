/*
 * Holds the single set of run data that the screens share and hands it out by reference, so a
 * change made through one accessor call is seen by the next.
 */
#include "platform/AppContext.h"

#include <memory>

namespace lq {
namespace {
std::unique_ptr<ActivityState> g_state = std::make_unique<ActivityState>();
HandOverLists g_lists;
PageDraws g_draws;
Random g_random;
std::filesystem::path g_appFolder;
bool g_installed = false;
} // namespace

bool g_programEnded = false; // Screens.cpp

ActivityState& State() { return *g_state; }
HandOverLists& Lists() { return g_lists; }
PageDraws& Draws() { return g_draws; }
Random& Rng() { return g_random; }
const std::filesystem::path& AppFolder() { return g_appFolder; }
void SetAppFolder(const std::filesystem::path& folder) { g_appFolder = folder; }
std::filesystem::path ImagesFolder() { return g_appFolder / "images"; }
std::filesystem::path TempFolder() { return g_appFolder / "temp"; }

bool RunsInstalled() { return g_installed; }
void SetRunsInstalled(bool installed) { g_installed = installed; }

void ResetRun() {
    // Replaces the object, so a reference taken from State() earlier must not be used afterwards.
    // The application folder and the random source keep their values.
    g_state = std::make_unique<ActivityState>();
    g_lists.Clear();
    g_draws = {};
    g_programEnded = false;
    g_installed = false;
}

} // namespace lq
