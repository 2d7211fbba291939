#pragma once
// Back-up, restore and link of the list file. Back-up and restore copy the
// file line by line without reading its lists; both write through a temporary
// file renamed over the target, so a crash halfway leaves the old file whole.
#include "base/Result.h"

#include <filesystem>
#include <string>

namespace lq {

// TheLists.bak beside the list file (the last three characters replaced).
std::filesystem::path BackupPathFor(const std::filesystem::path& listFile);

// NotAFile: the file to read is a folder, a FIFO, a socket or a device; the
// message that says which is put in `why` when given. Write: the message of
// the failed write, which says why, is put there.
enum class CopyFailure { None, Read, NotAFile, Write };

// Copies the list file to its backup, replacing an older one.
CopyFailure BackupListFile(const std::filesystem::path& listFile, std::string* why = nullptr);
// Reads the whole backup first, then replaces the list file with it.
CopyFailure RestoreListFile(const std::filesystem::path& listFile, std::string* why = nullptr);

// The settings line for a list file the teacher chose: its folder, ending in
// a separator, as the settings reader joins it with "TheLists.dat". Fails
// with the teacher's message when that folder holds no file named exactly
// TheLists.dat (names are case-sensitive here) or cannot be a settings line.
Result<std::string> LinkFolderFor(const std::filesystem::path& chosenFile);

} // namespace lq
