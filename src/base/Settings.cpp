/*
 * Reads and rewrites the settings file as a list of lines, opening it afresh on each call, so no
 * copy is kept in between. The same defaults serve when the list path is formed and when a short
 * file is padded.
 */
#include "base/Settings.h"

#include "base/TextFile.h"

namespace lq {
namespace {

std::filesystem::path SettingsFile(const std::filesystem::path& appFolder) {
    return appFolder / kSettingsFileName;
}

// What a missing line stands for: no default save folder, lists beside the
// program.
std::string DefaultLine(int n) {
    if (n == 3)
        return kNoSaveDirectory;
    if (n == 4)
        return kListPathHere;
    return "";
}

} // namespace

void ReadSettings(ActivityState& state, const std::filesystem::path& appFolder) {
    auto read = ReadLines(SettingsFile(appFolder));
    Lines lines = read ? std::move(*read) : Lines{};

    const std::string listFolder = lines.size() >= 4 ? lines[3] : DefaultLine(4);
    // A stored folder is joined as plain text, so it must end in its own separator: "/home/a/"
    // gives "/home/a/TheLists.dat".
    if (listFolder == kListPathHere)
        state.ListFilePath = (appFolder / kListFileName).string();
    else
        state.ListFilePath = listFolder + kListFileName;

    // A file that could not be read has no lines here, so the conversion never writes over it.
    if (lines.size() >= 3 && lines[2] == kFirstStartMarker) {
        lines[2] = kNoSaveDirectory;
        // A failed write only means the conversion is tried again next time.
        (void)WriteLines(SettingsFile(appFolder), lines);
    }
}

std::string SettingsFileRefusal(const std::filesystem::path& appFolder) {
    const auto file = SettingsFile(appFolder);
    if (!IsNoRegularFile(file))
        return "";
    return ReadLines(file).message() + " Its settings were not read: Lexiquill uses its own.";
}

std::string SettingsLine(const std::filesystem::path& appFolder, int n) {
    auto lines = ReadLines(SettingsFile(appFolder));
    // The test for n below 1 comes before the cast, which would turn a negative number into a huge
    // one.
    if (!lines || n < 1 || static_cast<std::size_t>(n) > lines->size())
        return "";
    return (*lines)[static_cast<std::size_t>(n - 1)];
}

Status RewriteSettingsLine(const std::filesystem::path& appFolder, int n,
                           const std::string& text) {
    if (n < 1)
        return Status::Fail("There is no settings line " + std::to_string(n) + ".");
    // A line break would shift every later line.
    if (text.find_first_of("\r\n") != std::string::npos)
        return Status::Fail("The setting \"" + text + "\" cannot be stored.");
    const auto file = SettingsFile(appFolder);
    auto lines = ReadLines(file);
    if (!lines)
        return lines.status();
    for (int k = static_cast<int>(lines->size()) + 1; k <= n; ++k)
        lines->push_back(DefaultLine(k));
    (*lines)[static_cast<std::size_t>(n - 1)] = text;
    return WriteLines(file, *lines);
}

} // namespace lq
