#pragma once
// Windows-1252 text files, one byte a character.
#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lq {

using Lines = std::vector<std::string>;

// Splits bytes into lines: a line ends at CR LF or at a lone CR; a last line
// without an end is still a line; nothing follows a final line end. A lone
// LF is part of the line's text, unless the bytes hold no CR at all: then LF
// ends a line.
Lines SplitLines(const std::string& bytes);

// Joins lines, each followed by CR LF.
std::string JoinLines(const Lines& lines);

// An open file descriptor, closed when it goes.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// A regular file open for reading.
struct OpenedFile {
    FileHandle handle;
    std::uintmax_t size = 0; // when it was opened
    unsigned mode = 0;       // permission bits
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
};

// The refusal of something that is no regular file, saying what it is:
// "\"x\" is a folder, not a file.", or a FIFO, a socket, a device. `mode` is
// a stat mode; "" for a regular file.
std::string NotAFileMessage(const std::string& shown, unsigned mode);

// True when something stands at `path` (links followed) that is no regular
// file: a folder, a FIFO, a socket, a device.
bool IsNoRegularFile(const std::filesystem::path& path);

// Opens a regular file for reading. The open never waits (a FIFO without a
// writer would hold it forever), and whatever is no regular file (a folder, a
// FIFO, a socket, a device) is refused with NotAFileMessage before it is read.
// Fails too when the file is missing or cannot be opened. The messages name
// the file as `shown`, by default its path in quotes.
Result<OpenedFile> OpenRegularFile(const std::filesystem::path& path,
                                   const std::string& shown = std::string());

// Reads a whole file as bytes, opened as OpenRegularFile does. Fails when it
// is missing, unreadable or no regular file, or larger than `maxBytes`
// (checked before anything is read).
Result<std::string> ReadFileBytes(const std::filesystem::path& path,
                                  std::uintmax_t maxBytes = UINTMAX_MAX);

// Reads a whole file and splits it into lines.
Result<Lines> ReadLines(const std::filesystem::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);

// The file a write of `path` really changes: a symlink at `path` is followed
// (through a chain of links) to its target, even one that does not exist yet.
std::filesystem::path RealTarget(const std::filesystem::path& path);

// True for the name of a temporary file WriteFileAtomic makes for a file
// named `fileName`.
bool IsRewriteTemporaryOf(const std::string& name, const std::string& fileName);

// Removes the temporary files that rewrites of `file` left behind when the
// program stopped in the middle of one. Only call it while no other copy of
// the program can be rewriting `file`.
void RemoveStaleRewrites(const std::filesystem::path& file);

// Writes bytes to a uniquely named temporary file in the folder of the real
// target (see RealTarget), gives it the target's mode and group (and, for an
// administrator, its owner), flushes file and folder and renames it over the
// target. Refuses, with a message naming the file, a target the user may not
// write in place (as access(W_OK) says) and one whose group the new copy
// cannot keep. A failure leaves the old file as it was and removes the
// temporary file; two writers never share one.
Status WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes);

// The first half of WriteFileAtomic, for outputs that are put in place
// together or not at all: Write leaves the bytes, flushed and with the
// target's mode and group, under a temporary name beside the real target;
// Commit renames that over the target. A staged file never committed is
// removed when it goes.
class StagedFile {
  public:
    StagedFile() = default;
    StagedFile(StagedFile&& other) noexcept { *this = std::move(other); }
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() { Discard(); }

    // Checks and writes as WriteFileAtomic does, with the same messages.
    static Result<StagedFile> Write(const std::filesystem::path& path, const std::string& bytes);
    // Puts the file in place; fails with a message naming the file and why.
    Status Commit();
    // Removes the temporary file now, leaving the target as it was.
    void Discard();

  private:
    std::filesystem::path temp_;   // "" once committed or discarded
    std::filesystem::path target_; // the real target
    std::string shown_;            // the path as asked for
};

// WriteFileAtomic of JoinLines(lines).
Status WriteLines(const std::filesystem::path& path, const Lines& lines);

// Writes the whole buffer to an open file, retrying short writes and
// interruptions.
bool WriteAll(int fd, const std::string& bytes);

} // namespace lq
