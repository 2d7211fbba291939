#include "base/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lq {
namespace {
namespace fs = std::filesystem;

constexpr const char* kTempEnding = ".tmp~";
constexpr std::size_t kTempUniqueLength = 6; // mkstemps' XXXXXX

std::string SizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t MB = 1024 * 1024;
    if (bytes % MB == 0)
        return std::to_string(bytes / MB) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Makes a rename in `folder` (or the temporary file's name in it) last
// through a power cut. File systems that cannot flush a folder say EINVAL.
bool SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// The temporary file's name holds the target's name, cut so that the whole
// stays within the longest name a file system takes (at a UTF-8 character's
// start): a target of a 255-byte name is written too.
std::string RewriteStart(const std::string& fileName) {
    constexpr std::size_t kNameMax = 255;
    const std::size_t room = kNameMax - 2 - kTempUniqueLength - std::strlen(kTempEnding);
    std::size_t cut = std::min(fileName.size(), room);
    while (cut > 0 && cut < fileName.size() &&
           (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80)
        --cut;
    return "." + fileName.substr(0, cut) + ".";
}

mode_t NewFileMode() {
    // umask can only be read by setting it; set it straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Lines SplitLines(const std::string& bytes) {
    const char end = bytes.find('\r') == std::string::npos ? '\n' : '\r';
    Lines lines;
    std::string current;
    bool open = false; // a line has started and not yet ended
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == end) {
            lines.push_back(std::move(current));
            current.clear();
            open = false;
            if (end == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
            open = true;
        }
    }
    if (open)
        lines.push_back(std::move(current));
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::string out;
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string NotAFileMessage(const std::string& shown, unsigned mode) {
    const mode_t m = static_cast<mode_t>(mode);
    if (S_ISREG(m))
        return {};
    const char* what = S_ISDIR(m)                 ? "a folder"
                       : S_ISFIFO(m)              ? "a FIFO (named pipe)"
                       : S_ISSOCK(m)              ? "a socket"
                       : S_ISCHR(m) || S_ISBLK(m) ? "a device"
                                                  : "no regular file";
    return shown + " is " + what + ", not a file.";
}

bool IsNoRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

Result<OpenedFile> OpenRegularFile(const fs::path& path, const std::string& name) {
    const std::string shown = name.empty() ? "\"" + path.string() + "\"" : name;
    // Looked at before the open: opening a device or a FIFO can itself have
    // effects, or wait. The descriptor's own fstat below is what counts.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Status::Fail(NotAFileMessage(shown, info.st_mode));
    OpenedFile file;
    file.handle = FileHandle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.handle.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Status::Fail("The file " + shown + " was not found.");
        return Status::Fail("The file " + shown + " could not be opened.");
    }
    if (::fstat(file.handle.get(), &info) != 0)
        return Status::Fail("The file " + shown + " could not be read.");
    if (!S_ISREG(info.st_mode))
        return Status::Fail(NotAFileMessage(shown, info.st_mode));
    file.size = static_cast<std::uintmax_t>(info.st_size);
    file.mode = static_cast<unsigned>(info.st_mode & 07777);
    file.device = static_cast<std::uintmax_t>(info.st_dev);
    file.inode = static_cast<std::uintmax_t>(info.st_ino);
    return file;
}

Result<std::string> ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
    const std::string shown = "\"" + path.string() + "\"";
    auto opened = OpenRegularFile(path, shown);
    if (!opened)
        return opened.status();
    const int fd = opened->handle.get();
    const auto tooLarge = [&] {
        return Status::Fail("The file " + shown + " is larger than " + SizeText(maxBytes) +
                            ", the most Lexiquill can read; it was not opened.");
    };
    if (opened->size > maxBytes)
        return tooLarge();
    // One allocation of the file's size, with room for a closing line end.
    std::string bytes;
    const auto expected = static_cast<std::size_t>(opened->size);
    bytes.reserve(expected + 1);
    bytes.resize(expected);
    std::size_t done = 0;
    char more[4096]; // beyond the expected size: the file grew, or tells no size (/proc)
    for (;;) {
        const bool full = done == bytes.size();
        const ssize_t n = full ? ::read(fd, more, sizeof more)
                               : ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::Fail("The file " + shown + " could not be read.");
        if (n == 0)
            break;
        if (full) {
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return tooLarge();
            bytes.append(more, static_cast<std::size_t>(n));
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    if (done > maxBytes)
        return tooLarge();
    return bytes;
}

Result<Lines> ReadLines(const fs::path& path, std::uintmax_t maxBytes) {
    auto bytes = ReadFileBytes(path, maxBytes);
    if (!bytes)
        return bytes.status();
    return SplitLines(*bytes);
}

fs::path RealTarget(const fs::path& path) {
    fs::path p = path;
    // Forty links deep is the kernel's own limit too.
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            break;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.lexically_normal();
}

bool IsRewriteTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string start = RewriteStart(fileName);
    const std::string end = kTempEnding;
    return name.size() == start.size() + kTempUniqueLength + end.size() &&
           name.compare(0, start.size(), start) == 0 &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

void RemoveStaleRewrites(const fs::path& file) {
    const fs::path real = RealTarget(file);
    const std::string fileName = real.filename().string();
    std::error_code ec;
    fs::directory_iterator it(real.parent_path().empty() ? "." : real.parent_path(), ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code entryEc;
        const std::string name = it->path().filename().string();
        if (IsRewriteTemporaryOf(name, fileName) && !it->is_directory(entryEc))
            fs::remove(it->path(), entryEc);
    }
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        temp_ = std::exchange(other.temp_, fs::path());
        target_ = std::exchange(other.target_, fs::path());
        shown_ = std::exchange(other.shown_, std::string());
    }
    return *this;
}

void StagedFile::Discard() {
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

Result<StagedFile> StagedFile::Write(const fs::path& path, const std::string& bytes) {
    const auto failure = [&](int error) {
        std::string message = "The file \"" + path.string() + "\" could not be written";
        if (error != 0)
            message += std::string(": ") + std::strerror(error);
        return Status::Fail(message + ".");
    };
    const fs::path target = RealTarget(path);
    const fs::path folder = target.parent_path();
    const std::string named =
        "\"" + path.string() + "\"" + (target == path ? "" : " (\"" + target.string() + "\")");
    // The rename needs only the folder's permission; a file the user could
    // not write in place is not replaced behind its owner's back.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && ::access(target.c_str(), W_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS))
        return Status::Fail("The file " + named +
                            " was not changed: you do not have permission to write it.");
    // A rename would put a plain file where a device, a FIFO or a folder
    // stands (as an administrator, even over /dev/null through a link).
    if (exists && !S_ISREG(old.st_mode))
        return Status::Fail(NotAFileMessage(named, old.st_mode) + " It was not changed.");
    std::string temp = (folder / RewriteStart(target.filename().string())).string() +
                       std::string(kTempUniqueLength, 'X') + kTempEnding;
    const int fd = ::mkstemps(temp.data(), static_cast<int>(std::strlen(kTempEnding)));
    if (fd < 0)
        return failure(errno);
    StagedFile staged;
    staged.temp_ = temp;
    staged.target_ = target;
    staged.shown_ = path.string();

    const bool existed = exists && S_ISREG(old.st_mode);
    bool ok = WriteAll(fd, bytes);
    int error = ok ? 0 : errno;
    if (ok && existed) {
        // The group shares the file with others, so it is kept or nothing
        // changes; only an administrator can keep another user's ownership.
        // Owner and group first: a change of them may clear the set-id bits.
        struct stat made {};
        const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
        if (::fstat(fd, &made) == 0 && (made.st_gid != old.st_gid || made.st_uid != old.st_uid) &&
            ::fchown(fd, owner, old.st_gid) != 0) {
            ::close(fd);
            const std::string group = std::to_string(old.st_gid);
            return Status::Fail("The file " + named + " was not changed: its new copy could " +
                                "not keep the file's group (" + group +
                                "), which may share it with others.");
        }
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    } else if (ok) {
        ok = ::fchmod(fd, NewFileMode()) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok && error == 0)
        error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !SyncFolder(folder)) {
        ok = false;
        error = errno;
    }
    if (!ok)
        return failure(error);
    return Result<StagedFile>(std::move(staged));
}

Status StagedFile::Commit() {
    if (temp_.empty())
        return Status::Fail("The file \"" + shown_ + "\" could not be written.");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        return Status::Fail("The file \"" + shown_ +
                            "\" could not be written: " + std::strerror(error) + ".");
    }
    temp_.clear();
    // The new file is in place; a failed flush of the rename only risks it
    // in a power cut, which a second write would not help.
    (void)SyncFolder(target_.parent_path());
    return Status::Ok();
}

Status WriteFileAtomic(const fs::path& path, const std::string& bytes) {
    Result<StagedFile> staged = StagedFile::Write(path, bytes);
    if (!staged)
        return staged.status();
    return staged->Commit();
}

Status WriteLines(const fs::path& path, const Lines& lines) {
    return WriteFileAtomic(path, JoinLines(lines));
}

} // namespace lq
