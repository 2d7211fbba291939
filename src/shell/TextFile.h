#pragma once
// Windows-1252 text files, one byte a character.
#include "shell/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lq {

using Lines = std::vector<std::string>;

// Splits bytes into lines: a line ends at CR LF or at a lone CR; a last line
// without an end is still a line; nothing follows a final line end.
// A lone LF is kept as part of the line's text.
Lines SplitLines(const std::string& bytes);

// Joins lines, each followed by CR LF.
std::string JoinLines(const Lines& lines);

// Reads a whole file as bytes. Fails when it is missing or unreadable.
Result<std::string> ReadFileBytes(const std::filesystem::path& path);

// Reads a whole file and splits it into lines.
Result<Lines> ReadLines(const std::filesystem::path& path);

// The temporary file a rewrite of `path` goes through, beside it.
std::filesystem::path TempPathFor(const std::filesystem::path& path);

// Writes bytes to a temporary file in the same folder and renames it over
// `path`, so a failure leaves the old file as it was.
Status WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes);

// WriteFileAtomic of JoinLines(lines).
Status WriteLines(const std::filesystem::path& path, const Lines& lines);

} // namespace lq
