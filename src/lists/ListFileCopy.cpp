#include "lists/ListFileCopy.h"

#include "lists/ListStore.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"

namespace lq {

std::filesystem::path BackupPathFor(const std::filesystem::path& listFile) {
    std::string path = listFile.string();
    if (path.size() >= 3)
        path.replace(path.size() - 3, 3, "bak");
    return path;
}

namespace {

CopyFailure CopyLines(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string* notAFile) {
    auto lines = ReadLines(from);
    if (!lines) {
        // The reader refused it for what it is; the screens say so.
        if (!IsNoRegularFile(from))
            return CopyFailure::Read;
        if (notAFile)
            *notAFile = lines.message();
        return CopyFailure::NotAFile;
    }
    if (!WriteLines(to, *lines))
        return CopyFailure::Write;
    return CopyFailure::None;
}

} // namespace

CopyFailure BackupListFile(const std::filesystem::path& listFile, std::string* notAFile) {
    return CopyLines(listFile, BackupPathFor(listFile), notAFile);
}

CopyFailure RestoreListFile(const std::filesystem::path& listFile, std::string* notAFile) {
    const std::filesystem::path backup = BackupPathFor(listFile);
    auto lines = ReadLines(backup);
    if (!lines) {
        // The reader refused it for what it is; the screens say so.
        if (!IsNoRegularFile(backup))
            return CopyFailure::Read;
        if (notAFile)
            *notAFile = lines.message();
        return CopyFailure::NotAFile;
    }
    // A change of the lists like any other: under the list lock.
    if (!ListStore(listFile).WriteWholeFile(*lines))
        return CopyFailure::Write;
    return CopyFailure::None;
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
