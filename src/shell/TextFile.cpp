/*
 * Moves text files between disk and memory as raw bytes, and turns those bytes into lines and
 * back. Reading passes ReadFileBytes' result to SplitLines; writing passes JoinLines' result to
 * WriteFileAtomic, which goes through a temporary file. Failures come back as a Status whose
 * message names the path. A read followed by a write is not always byte for byte the same: a lone
 * CR becomes CR LF, and an unended last line gains an end.
 */
#include "shell/TextFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lq {

Lines SplitLines(const std::string& bytes) {
    Lines lines;
    std::string current;
    bool open = false; // a line has started and not yet ended
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            lines.push_back(std::move(current));
            current.clear();
            open = false;
            // Taking the LF together with its CR keeps one line end from counting as two:
            // "a\r\n\r\nb" gives "a", "" and "b".
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
            open = true;
        }
    }
    // Text after the last CR is the final line; "a\r\n" leaves none over, and empty input gives no
    // lines.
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

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return Status::Fail("The file \"" + path.string() + "\" was not found.");
    if (std::filesystem::is_directory(path, ec))
        return Status::Fail("\"" + path.string() + "\" is a folder, not a file.");
    // Binary mode matters on Windows, where text mode would turn CR LF into LF, which SplitLines
    // does not take as a line end.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Status::Fail("The file \"" + path.string() + "\" could not be opened.");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Status::Fail("The file \"" + path.string() + "\" could not be read.");
    return bytes;
}

Result<Lines> ReadLines(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes.status();
    return SplitLines(*bytes);
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp~";
    return temp;
}

Status WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes) {
    const auto failure = [&] {
        return Status::Fail("The file \"" + path.string() + "\" could not be written.");
    };
    const std::filesystem::path temp = TempPathFor(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return failure();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes; a full disk may only show here.
        out.close();
        if (out.fail()) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return failure();
        }
    }
    std::error_code ec;
    // The stream is closed and checked by now, so only a completely written file takes the place
    // of `path`.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return failure();
    }
    return Status::Ok();
}

Status WriteLines(const std::filesystem::path& path, const Lines& lines) {
    return WriteFileAtomic(path, JoinLines(lines));
}

} // namespace lq
