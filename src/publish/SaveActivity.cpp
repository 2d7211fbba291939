#include "publish/SaveActivity.h"

#include "base/FileLock.h"
#include "base/Settings.h"
#include "base/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

namespace lq {
namespace fs = std::filesystem;

std::string FolderNameProblem(const std::string& name) {
    if (name.empty())
        return "Please type in a name for your new folder.";
    // With separators refused, the folder is a direct child of the save directory. A name starting
    // with / would otherwise replace that directory when the two paths are joined.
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
    // A missing folder gives an empty list, and an error on the way ends it with the names read so
    // far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // Names starting with a dot are left out, so a clean-out neither shows nor deletes them.
        // is_regular_file() follows links, so a link to a file is listed.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string CleanOutListing(const std::vector<std::string>& names) {
    std::string text;
    const std::size_t shown = std::min(names.size(), kCleanOutNamesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            text += "\n";
        text += names[i];
    }
    // With three names more than kCleanOutNamesShown, the last line reads "and 3 more".
    if (names.size() > shown)
        text += "\nand " + std::to_string(names.size() - shown) + " more";
    return text;
}

std::string StoredSaveDirectory(const fs::path& appFolder) {
    const std::string line = SettingsLine(appFolder, 3);
    // Both markers mean that no directory has been chosen, which callers see as "".
    if (line == kNoSaveDirectory || line == kFirstStartMarker)
        return {};
    return line;
}

Status StoreSaveDirectory(const fs::path& appFolder, const std::string& directory) {
    // An empty directory is stored as the marker that StoredSaveDirectory() turns back into "".
    const std::string line = directory.empty() ? kNoSaveDirectory : directory;
    const fs::path file = appFolder / kSettingsFileName;
    std::error_code ec;
    // symlink_status() looks at the link itself, so a settings file that is a dangling link does
    // not count as gone and is not made anew here. When the file is made again, a line break in
    // the value is refused, as it would push the following lines out of their numbered places.
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) {
        // Gone since the program was installed: made again as it was delivered.
        if (line.find_first_of("\r\n") != std::string::npos)
            return Status::Fail("The setting \"" + line + "\" cannot be stored.");
        return WriteLines(file, {"Lexiquill settings", "version 1.0", line, kListPathHere});
    }
    return RewriteSettingsLine(appFolder, 3, line);
}

namespace {

// The path with every link and "." or ".." resolved, as far as it exists.
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        absolute = path;
    // When links cannot be resolved the path is still tidied as text, so the caller gets something
    // to compare in any case.
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    if (ec)
        canonical = absolute.lexically_normal();
    return canonical;
}

// True when `inner` is `outer` or lies somewhere below it.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path parts, not characters: /a/bc is not inside /a/b, though its text begins
    // the same. An `outer` without parts would hold every path, so callers have to pass over unset
    // folders first.
    auto in = inner.begin();
    for (const fs::path& part : outer) {
        if (part.empty())
            continue; // a trailing separator
        while (in != inner.end() && in->empty())
            ++in;
        if (in == inner.end() || *in != part)
            return false;
        ++in;
    }
    return true;
}

bool SamePath(const fs::path& a, const fs::path& b) {
    return IsSameOrInside(a, b) && IsSameOrInside(b, a);
}

std::string Refusal(const fs::path& target, const std::string& why) {
    return "The folder \"" + target.string() + "\" " + why + " Choose another name or directory.";
}

bool IsUnfinished(const std::string& name) {
    const std::string ending = kUnfinishedFileEnding;
    return name.size() >= ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// Makes a new, uniquely named hidden folder inside `folder`; empty on failure.
fs::path MakeStagingFolder(const fs::path& folder) {
    std::random_device seed;
    std::mt19937 draw(seed());
    // A taken name costs one more try. A real error, such as a folder that cannot be written to,
    // ends the search at once, since another name would not help.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(draw()));
        const fs::path staging = folder / (std::string(kStagingPrefix) + suffix);
        std::error_code ec;
        // false without an error: the name is taken, so another is drawn.
        if (fs::create_directory(staging, ec))
            return staging;
        if (ec)
            return {};
    }
    return {};
}

// Works on a copy of the report, so what was already filled in, such as the folder, still reaches
// the caller.
SaveReport Fail(SaveReport report, std::string message) {
    report.outcome = SaveOutcome::Failed;
    report.message = std::move(message);
    return report;
}

} // namespace

fs::path SaveLockFile(const fs::path& target) {
    // FNV-1a: the same name gives the same lock file in every copy of the
    // program, whichever build it is.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    // Only the last part of the path is hashed, since the lock file's own place already tells the
    // parent. unsigned char keeps bytes above 0x7F from being sign-extended, which would change
    // the digest where char is signed.
    for (const unsigned char c : target.filename().string()) {
        digest ^= c;
        digest *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    // The lock lies beside the target, not in it: it can be taken before the folder exists, and
    // cleaning out does not touch it.
    return target.parent_path() / (std::string(kSaveLockPrefix) + hex + ".lock");
}

std::string TargetFolderProblem(const fs::path& target, const OwnFolders& own) {
    std::error_code ec;
    // The link test has to look at the target as given, because Canonical() below would resolve
    // the link away.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_symlink(status))
        return Refusal(target, "is a link to another place.");

    // One folder the target must neither be nor hold. With nothingInside set, the target may not
    // lie below it either: a new folder under the pictures folder is refused, while one directly
    // under the program's own folder is not refused on that folder's account.
    struct Own {
        const fs::path& folder;
        const char* what;
        bool nothingInside;
    };
    const Own folders[] = {
        {own.appFolder, "the program's own folder", false},
        {own.imagesFolder, "the program's pictures folder", true},
        {own.tempFolder, "the program's working folder", true},
        {own.listFolder, "the folder of the vocabulary list file", false},
        {own.programFolder, "the folder of the program file", false},
        {own.sharedDataFolder, "the program's installed data folder", true},
    };
    // Both sides are resolved before comparing, so a protected folder is recognised even when the
    // save directory reaches it through a link.
    const fs::path canonicalTarget = Canonical(target);
    for (const Own& o : folders) {
        if (o.folder.empty())
            continue;
        const fs::path canonical = Canonical(o.folder);
        // Equality is tested first because equal folders also pass the two tests below, which
        // would give a less exact message.
        if (SamePath(canonicalTarget, canonical))
            return Refusal(target, std::string("is ") + o.what + ".");
        if (IsSameOrInside(canonical, canonicalTarget))
            return Refusal(target,
                           std::string("holds ") + o.what + ", \"" + o.folder.string() + "\".");
        if (o.nothingInside && IsSameOrInside(canonicalTarget, canonical))
            return Refusal(target, std::string("lies inside ") + o.what + ".");
    }

    if (status.type() == fs::file_type::not_found)
        return {};
    if (!fs::is_directory(status))
        return Refusal(target, "is a file, not a folder.");
    // Looks at the folder's direct entries, hidden ones included, but not into its subfolders.
    // typeError is separate from ec so that one entry of unknown type does not end the loop.
    fs::directory_iterator it(target, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_symlink(typeError))
            return Refusal(target, "holds a link to another place, \"" +
                                       it->path().filename().string() + "\".");
    }
    // An error ends the loop early, so a folder that could not be read to its end is refused
    // rather than taken to hold no links.
    if (ec)
        return Refusal(target, "cannot be read.");
    return {};
}

SaveReport SaveActivityFolder(const SaveRequest& request, const ConfirmCleanOut& confirm) {
    SaveReport report;
    if (std::string problem = FolderNameProblem(request.folderName); !problem.empty()) {
        report.outcome = SaveOutcome::Refused;
        report.message = std::move(problem);
        return report;
    }
    report.folder = request.saveDirectory / request.folderName;
    OwnFolders own = request.own;
    // Cleaning out the folder the files come from would destroy them.
    if (own.tempFolder.empty())
        own.tempFolder = request.tempFolder;
    if (std::string problem = TargetFolderProblem(report.folder, own); !problem.empty()) {
        report.outcome = SaveOutcome::Refused;
        report.message = std::move(problem);
        return report;
    }

    // From here to the last rename no other run saves into this folder: the
    // check of its files and the copy are one step to them.
    std::unique_ptr<HeldLock> lock;
    // With an empty taker, `lock` stays null and the save goes on without one. It is declared
    // outside this block so that it is held until the function returns.
    if (const LockTaker& take = SaveLockTaker()) {
        Result<std::unique_ptr<HeldLock>> taken = take(SaveLockFile(report.folder));
        if (!taken) {
            report.outcome = SaveOutcome::Refused;
            report.message =
                "The folder \"" + report.folder.string() + "\" was not saved: " + taken.message();
            return report;
        }
        lock = std::move(*taken);
    }

    // The two lists run in step: publish[i] is the name sources[i] gets in the folder, so an entry
    // is added to both or to neither.
    std::vector<std::string> publish;
    std::vector<fs::path> sources;
    for (const auto& name : request.tempFiles)
        if (!IsUnfinished(name)) {
            publish.push_back(name);
            sources.push_back(request.tempFolder / name);
        }
    for (const auto& file : request.extraFiles) {
        publish.push_back(file.filename().string());
        sources.push_back(file);
    }
    // A subfolder under the name of a page would stop that page's move.
    for (const auto& name : publish) {
        std::error_code ec;
        // On a first save the folder is missing, the status is "not found" and every name passes.
        if (fs::is_directory(fs::symlink_status(report.folder / name, ec))) {
            report.outcome = SaveOutcome::Refused;
            report.message = Refusal(report.folder, "holds a folder named \"" + name + "\".");
            return report;
        }
    }

    std::error_code ec;
    fs::create_directory(report.folder, ec); // an existing folder is used as it is
    // What now stands there decides, not the error from creating it. symlink_status() makes a link
    // that has appeared since the check fail here.
    if (!fs::is_directory(fs::symlink_status(report.folder, ec)))
        return Fail(report, kSaveFailed);

    const std::vector<std::string> existing = ListOrdinaryFiles(report.folder);
    // An empty folder is not asked about, and a missing `confirm` counts as a no. The names shown
    // are the ones deleted below, so a file that turns up while the teacher decides is not in the
    // list to delete.
    if (!existing.empty() && (!confirm || !confirm(report.folder, existing))) {
        report.outcome = SaveOutcome::CleanOutDeclined;
        return report;
    }

    // Every file is staged before anything is deleted, so a failed copy or a
    // full disk leaves the folder as it was.
    const fs::path staging = MakeStagingFolder(report.folder);
    if (staging.empty())
        return Fail(report, kSaveFailed);
    for (std::size_t i = 0; i < publish.size(); ++i) {
        fs::copy_file(sources[i], staging / publish[i], fs::copy_options::overwrite_existing, ec);
        if (ec) {
            fs::remove_all(staging, ec);
            return Fail(report, kSaveFailed);
        }
    }

    std::string undeleted;
    for (const auto& name : existing) {
        // remove() gives false without an error when the file is already gone, which is as good as
        // deleted. A real error stops the deleting but not the save: the new files are still moved
        // in.
        if (!fs::remove(report.folder / name, ec) && ec) {
            undeleted = name;
            break;
        }
    }
    // A rename replaces a same-named file, or a link, without writing through it.
    bool moved = true;
    // One failed rename does not stop the others, so as many new files as possible reach the
    // folder.
    for (const auto& name : publish) {
        fs::rename(staging / name, report.folder / name, ec);
        if (ec)
            moved = false;
    }
    // Only this run's own: a staging folder of another is not ours to judge.
    fs::remove_all(staging, ec); // never follows a link inside it
    // A staging folder that could not be removed also counts as a failure.
    if (!moved || fs::exists(fs::symlink_status(staging, ec)))
        return Fail(report, kSaveFailed);
    // Tested after the moves, as the message says that the new files were saved, which holds once
    // all of them were renamed.
    if (!undeleted.empty())
        return Fail(report, "The earlier file \"" + undeleted + "\" could not be deleted from \"" +
                                report.folder.string() +
                                "\". Your new files were saved beside the files that remain.");
    report.outcome = SaveOutcome::Saved;
    return report;
}

} // namespace lq
