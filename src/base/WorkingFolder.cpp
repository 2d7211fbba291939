#include "base/WorkingFolder.h"

#include <system_error>

namespace lq {

void PrepareWorkingFolder(const std::filesystem::path& appFolder) {
    namespace fs = std::filesystem;
    const fs::path temp = appFolder / "temp";
    std::error_code ec;
    if (!fs::is_directory(temp, ec))
        fs::create_directory(temp, ec);
    fs::directory_iterator it(temp, ec);
    if (ec)
        return;
    const fs::directory_iterator end;
    while (it != end) {
        std::error_code entryEc;
        // Subfolders stay; a link is removed itself, never what it points to.
        if (it->is_symlink(entryEc) || !it->is_directory(entryEc))
            fs::remove(it->path(), entryEc);
        it.increment(ec);
        if (ec)
            break;
    }
}

} // namespace lq
