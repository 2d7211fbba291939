/*
 * Checks one output path in stages and returns at the first problem found: its name, what stands
 * there now, whether it is the list file or lies in an own folder, and last the permissions. It
 * only queries the file system and creates or changes nothing.
 */
#include "base/OutputTarget.h"

#include "base/TextFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lq {
namespace fs = std::filesystem;

std::string OutputTargetProblem(const fs::path& target, const std::vector<fs::path>& ownFolders,
                                const fs::path& listFile) {
    const std::string shown = "\"" + target.string() + "\"";
    const std::string folderRefusal = shown + " is a folder. Choose a file name.";
    const fs::path name = target.filename();
    if (name.empty() || name == "." || name == "..")
        return folderRefusal;
    // lstat looks at the link itself, so a link is refused even when it leads to a regular file;
    // stat would follow it.
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode))
        return "The file " + shown + " is a link to another place. Choose another name.";
    if (exists && S_ISDIR(info.st_mode))
        return folderRefusal;
    if (exists && !S_ISREG(info.st_mode))
        return NotAFileMessage(shown, info.st_mode) + " Choose another name.";

    // Resolves links in the part of the path that exists, so two spellings of one place compare
    // equal; on an error the path is only tidied as text.
    const auto canonical = [](const fs::path& p) {
        std::error_code e;
        fs::path c = fs::weakly_canonical(fs::absolute(p, e), e);
        return e ? p.lexically_normal() : c;
    };
    const fs::path file = canonical(target);
    if (!listFile.empty() && file == canonical(listFile))
        return "The file " + shown + " is the list file itself. Choose another name.";
    const fs::path folder = file.parent_path();
    for (const fs::path& own : ownFolders) {
        if (own.empty())
            continue;
        const fs::path c = canonical(own);
        const auto rel = folder.lexically_relative(c);
        // A relative path that does not begin with ".." stays inside: against /a/own, /a/own/x
        // gives "x" and is refused, while /a/other gives "../other" and passes.
        if (folder == c || (!rel.empty() && *rel.begin() != ".."))
            return "The file " + shown +
                   " lies in one of Lexiquill's own folders. Choose another folder.";
    }

    // Said before any work: a missing folder, one that cannot be written in.
    const auto unwritable = [&](int error) {
        return "The file " + shown + " could not be written: " + std::strerror(error) + ".";
    };
    const fs::path parent = fs::absolute(target).parent_path();
    struct stat place {};
    if (::stat(parent.c_str(), &place) != 0)
        return unwritable(errno);
    if (!S_ISDIR(place.st_mode))
        return unwritable(ENOTDIR);
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        return unwritable(errno);
    if (exists && ::access(target.c_str(), W_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS))
        return "The file " + shown + " was not changed: you do not have permission to write it.";
    return {};
}

} // namespace lq
