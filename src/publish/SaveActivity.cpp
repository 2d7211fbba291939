#include "publish/SaveActivity.h"

#include "shell/Settings.h"

#include <algorithm>
#include <system_error>

namespace lq {
namespace fs = std::filesystem;

std::string FolderNameProblem(const std::string& name) {
    if (name.empty())
        return "Please type in a name for your new folder.";
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return "The folder name \"" + name +
               "\" cannot be used. Type in a name without / or \\ that is not \".\" or "
               "\"..\".";
    return {};
}

std::vector<std::string> ListOrdinaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.empty() || name[0] == '.' || !it->is_regular_file(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string StoredSaveDirectory(const fs::path& appFolder) {
    const std::string line = SettingsLine(appFolder, 3);
    if (line == kNoSaveDirectory || line == kFirstStartMarker)
        return {};
    return line;
}

Status StoreSaveDirectory(const fs::path& appFolder, const std::string& directory) {
    return RewriteSettingsLine(appFolder, 3, directory.empty() ? kNoSaveDirectory : directory);
}

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

} // namespace

SaveReport SaveActivityFolder(const SaveRequest& request, const ConfirmCleanOut& confirm) {
    SaveReport report;
    if (std::string problem = FolderNameProblem(request.folderName); !problem.empty()) {
        report.outcome = SaveOutcome::Refused;
        report.message = std::move(problem);
        return report;
    }
    report.folder = request.saveDirectory / request.folderName;
    // Cleaning out the temp folder would destroy the very files to be saved.
    if (SameFolder(report.folder, request.tempFolder)) {
        report.outcome = SaveOutcome::Refused;
        report.message = "The folder \"" + report.folder.string() +
                         "\" is the program's working folder. Choose another name or directory.";
        return report;
    }

    std::error_code ec;
    fs::create_directory(report.folder, ec); // an existing folder is used as it is

    const std::vector<std::string> existing = ListOrdinaryFiles(report.folder);
    if (!existing.empty()) {
        if (!confirm || !confirm(report.folder)) {
            report.outcome = SaveOutcome::CleanOutDeclined;
            return report;
        }
        for (const auto& name : existing) {
            if (!fs::remove(report.folder / name, ec) || ec)
                break;
        }
    }

    for (const auto& name : request.tempFiles) {
        fs::copy_file(request.tempFolder / name, report.folder / name,
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
            report.outcome = SaveOutcome::Failed;
            report.message = kSaveFailed;
            return report;
        }
    }
    report.outcome = SaveOutcome::Saved;
    return report;
}

} // namespace lq
