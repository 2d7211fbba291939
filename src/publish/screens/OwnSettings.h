#pragma once
// Choices of our own that the defined settings file has no line for. They
// live in an INI file of their own in the application folder, so the defined
// file stays exactly as other copies of the program expect it.
#include <QPageSize>

#include <filesystem>
#include <optional>

namespace lq {

inline constexpr const char* kOwnSettingsFile = "lexiquill.ini";

// What the Save screen writes beside the defined files.
struct SaveExtras {
    bool playPage = false;     // the interactive page, play.htm
    bool playTimer = false;    // the interactive page shows a timer
    bool scormPackage = false; // a package for a learning platform
    int passMark = 80;         // per cent, 1..100
};

SaveExtras LoadSaveExtras(const std::filesystem::path& appFolder);
void StoreSaveExtras(const std::filesystem::path& appFolder, const SaveExtras& extras);

// The paper last chosen for printing; none until the teacher chose one.
std::optional<QPageSize> LoadPrintPaper(const std::filesystem::path& appFolder);
void StorePrintPaper(const std::filesystem::path& appFolder, const QPageSize& paper);

} // namespace lq
