#pragma once
// The settings file qlmdata.dat in the application folder: line 3 the default
// save folder, line 4 the list folder. Every rewrite keeps the other lines
// byte for byte.
#include "base/ActivityState.h"
#include "base/Result.h"

#include <filesystem>
#include <string>

namespace lq {

inline constexpr const char* kSettingsFileName = "qlmdata.dat";
inline constexpr const char* kListFileName = "TheLists.dat";
inline constexpr const char* kFirstStartMarker = "+++++";
inline constexpr const char* kNoSaveDirectory = "*****";
inline constexpr const char* kListPathHere = "listpath";

// Forms ListFilePath from line 4 and converts a first-start line 3 once.
// A missing, unreadable or short file never stops the program: missing
// lines count as "*****" and "listpath", and the file is then left alone.
void ReadSettings(ActivityState& state, const std::filesystem::path& appFolder);

// When the settings file is there but is no file (a folder, a FIFO, a
// socket, a device), what the teacher is told: ReadSettings then used the
// defaults. "" otherwise.
std::string SettingsFileRefusal(const std::filesystem::path& appFolder);

// Line n (1-based) of the settings file; "" when the file or line is missing.
std::string SettingsLine(const std::filesystem::path& appFolder, int n);

// Rewrites line n (1-based), keeping every other line byte for byte; a short
// file is padded with what its missing lines stand for ("" for lines 1 and 2,
// "*****", "listpath", "" after). Fails, changing nothing, when the file is
// missing, cannot be read or written, or the text holds a line break.
Status RewriteSettingsLine(const std::filesystem::path& appFolder, int n,
                           const std::string& text);

} // namespace lq
