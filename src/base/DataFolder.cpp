/*
 * Copies the delivered files and folders into the data folder without replacing files already
 * there. SeedDataFolder creates the target, then SeedFolder walks the source tree, in each folder
 * first clearing temporary copies of an interrupted run and then handing the files to SeedFile. A
 * copy is written under a temporary name and gets its final name only when complete. A file that
 * fails does not stop the others; the first error text is what the caller gets.
 */
#include "base/DataFolder.h"

#include "base/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

// Set by the build from the install layout; a build that lost it would look
// for the delivered files in the wrong place once installed.
#ifndef LEXIQUILL_SHARED_DATA_FROM_BIN
#error "LEXIQUILL_SHARED_DATA_FROM_BIN must come from the build"
#endif

namespace lq {
namespace {
namespace fs = std::filesystem;

// SeedFile builds temporary names with this mark and IsSeedingCopyOf recognises them by it, so
// copies left under a different mark would not be cleared away.
constexpr const char* kSeedMark = ".seed-";
constexpr std::size_t kSeedSuffixLength = 6; // mkstemp's XXXXXX

std::string Describe(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// False with `error` set when the file is missing, unreadable or no regular
// file.
bool ReadAll(const fs::path& path, std::string& bytes, mode_t& mode, std::string& error) {
    auto opened = OpenRegularFile(path);
    if (!opened) {
        error = opened.message();
        return false;
    }
    mode = static_cast<mode_t>(opened->mode & 0777);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(opened->handle.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Describe(path, errno);
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Moves `from` to `to` unless `to` exists; sets `existed` when it did.
bool RenameNoReplace(const fs::path& from, const fs::path& to, bool& existed) {
    existed = false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        existed = true;
        return false;
    }
    // These two errors point to a missing rename flag; after any other, errno stays as it is for
    // SeedFile to report.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link also refuses
    // an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        existed = errno == EEXIST;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// One file into place; false with `error` set on a failure.
bool SeedFile(const fs::path& source, const fs::path& target, std::string& error) {
    std::error_code ec;
    // symlink_status does not follow links, so even a link whose target is gone counts as present
    // and stays.
    if (fs::exists(fs::symlink_status(target, ec)))
        return true; // the teacher's own
    std::string bytes;
    mode_t mode = 0644;
    if (!ReadAll(source, bytes, mode, error))
        return false;
    // Placed beside the target so the rename stays within one folder. For list.txt the template is
    // .list.txt.seed-XXXXXX, whose last six characters mkstemp replaces in the string itself.
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + kSeedMark)).string() +
        std::string(kSeedSuffixLength, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Describe(target, errno);
        return false;
    }
    // Adding 0600 turns a read-only 0444 source into a 0644 copy that its owner can edit. The
    // fsync comes before the rename, so that a crash does not leave the final name on unwritten
    // contents.
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode | 0600) == 0 && ::fsync(fd) == 0;
    // close may change errno, so the earlier error is kept first.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    bool existed = false;
    if (ok && !RenameNoReplace(temp, target, existed)) {
        ok = existed; // made meanwhile by someone else: theirs stays
        saved = errno;
    }
    if (!ok || existed)
        ::unlink(temp.c_str());
    if (!ok)
        error = Describe(target, saved);
    return ok;
}

// Removes the temporary copies an interrupted seeding left in `data` of
// the files of `shared`.
void RemoveLeftovers(const fs::path& data, const std::set<std::string>& sharedFiles) {
    std::error_code ec;
    // Paths are gathered first and removed afterwards, so the folder does not change while it is
    // being listed.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& file : sharedFiles)
            if (IsSeedingCopyOf(name, file) && it->is_regular_file(ec) && !it->is_symlink(ec))
                leftovers.push_back(it->path());
    }
    for (const fs::path& path : leftovers)
        fs::remove(path, ec);
}

void SeedFolder(const fs::path& shared, const fs::path& data, std::string& firstError) {
    auto fail = [&firstError](std::string error) {
        if (firstError.empty())
            firstError = std::move(error);
    };
    std::error_code ec;
    if (!fs::is_directory(data, ec)) {
        fs::create_directory(data, ec);
        if (ec || !fs::is_directory(data, ec)) {
            fail(data.string() + ": " + (ec ? ec.message() : "not a folder"));
            return;
        }
    }
    std::set<std::string> files;
    std::vector<std::string> folders;
    for (fs::directory_iterator it(shared, ec), end; !ec && it != end; it.increment(ec)) {
        // With its own error code, an entry whose type cannot be read is skipped and does not end
        // the loop through ec.
        std::error_code typeEc;
        const std::string name = it->path().filename().string();
        if (it->is_directory(typeEc))
            folders.push_back(name);
        else if (it->is_regular_file(typeEc))
            files.insert(name);
    }
    // A listing that broke off may be incomplete, so nothing from this folder is copied.
    if (ec) {
        fail(shared.string() + ": " + ec.message());
        return;
    }
    RemoveLeftovers(data, files);
    for (const std::string& name : files) {
        std::string error;
        if (!SeedFile(shared / name, data / name, error))
            fail(error);
    }
    for (const std::string& name : folders)
        SeedFolder(shared / name, data / name, firstError);
}

} // namespace

fs::path SharedDataBeside(const fs::path& programFolder) {
    return (programFolder / LEXIQUILL_SHARED_DATA_FROM_BIN).lexically_normal();
}

std::optional<fs::path> InstalledSharedData(const fs::path& programFolder) {
    const fs::path shared = SharedDataBeside(programFolder);
    std::error_code ec;
    if (fs::is_directory(shared, ec))
        return shared;
    return std::nullopt;
}

bool IsSeedingCopyOf(const std::string& name, const std::string& fileName) {
    const std::string stem = "." + fileName + kSeedMark;
    // For list.txt the stem .list.txt.seed- has 15 characters, so a match has exactly 21; the last
    // six may be anything.
    return name.size() == stem.size() + kSeedSuffixLength &&
           name.compare(0, stem.size(), stem) == 0;
}

Status SeedDataFolder(const fs::path& shared, const fs::path& data) {
    std::error_code ec;
    if (!fs::is_directory(shared, ec))
        return Status::Fail(shared.string() + ": the shared data folder is missing");
    // The error is not read here, because SeedFolder checks the folder again and reports it if it
    // is still missing.
    fs::create_directories(data, ec);
    std::string firstError;
    SeedFolder(shared, data, firstError);
    if (!firstError.empty())
        return Status::Fail(firstError);
    return Status::Ok();
}

} // namespace lq
