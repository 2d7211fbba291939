#include "lists/ListFileCopy.h"

#include "base/Settings.h"
#include "base/TextFile.h"
#include "lists/ListStore.h"

namespace lq {

std::filesystem::path BackupPathFor(const std::filesystem::path& listFile) {
    std::string path = listFile.string();
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "bak");
    return path;
}

namespace {

// Reads `from` whole and hands its lines to `write`.
template <typename Write>
CopyFailure CopyLines(const std::filesystem::path& from, std::string* why, Write write) {
    auto lines = ReadLines(from);
    if (!lines) {
        // The reader refused it for what it is; the screens say so.
        if (!IsNoRegularFile(from))
            return CopyFailure::Read;
        if (why)
            *why = lines.message();
        return CopyFailure::NotAFile;
    }
    const Status written = write(*lines);
    if (written.ok())
        return CopyFailure::None;
    if (why)
        *why = written.message();
    return CopyFailure::Write;
}

} // namespace

CopyFailure BackupListFile(const std::filesystem::path& listFile, std::string* why) {
    return CopyLines(listFile, why, [&](const Lines& lines) {
        return WriteLines(BackupPathFor(listFile), lines);
    });
}

CopyFailure RestoreListFile(const std::filesystem::path& listFile, std::string* why) {
    // A change of the lists like any other: under the list lock.
    return CopyLines(BackupPathFor(listFile), why,
                     [&](const Lines& lines) { return ListStore(listFile).WriteWholeFile(lines); });
}

Result<std::string> LinkFolderFor(const std::filesystem::path& chosenFile) {
    // The folder as chosen: a symlinked folder (a mounted share) stays as named.
    const std::filesystem::path folder = std::filesystem::absolute(chosenFile).parent_path();
    std::string line = folder.string();
    if (line.empty() || line.back() != '/')
        line += '/';
    if (line.find_first_of("\r\n") != std::string::npos)
        return Status::Fail("The folder of that file cannot be used for the list file.");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / kListFileName, ec))
        return Status::Fail("The folder \"" + line + "\" holds no vocabulary list file named " +
                            kListFileName +
                            ", so Lexiquill cannot use it. The link was not changed.");
    return line;
}

} // namespace lq
