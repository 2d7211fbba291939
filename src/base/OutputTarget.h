#pragma once
// The one check of every file an output writes (a PDF, an exported list, the
// interactive page, a package), from the screens and the command line alike.
#include <filesystem>
#include <string>
#include <vector>

namespace lq {

// Why `target` may not be written, or "" when it may. The target itself is
// never a link (the folders on its way may be), a folder, a FIFO, a socket
// or a device; never the list file, nor inside one of `ownFolders` (those
// that are set); its folder exists and may be written in, and an existing
// file there may be written. A target that passes is then written through
// WriteFileAtomic, which replaces an existing file whole and keeps its mode.
// Messages name the file as given, in UTF-8.
std::string OutputTargetProblem(const std::filesystem::path& target,
                                const std::vector<std::filesystem::path>& ownFolders,
                                const std::filesystem::path& listFile);

} // namespace lq
