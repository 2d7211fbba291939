#pragma once
// A zip file read back whole, for the tests of the packages the program writes.
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>

namespace lq::test {

// Every entry's name and bytes; nothing when the file is no sound zip.
inline std::map<std::string, std::string> Unzip(const std::filesystem::path& file) {
    std::map<std::string, std::string> entries;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        if (zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(entry, bytes.data(), bytes.size());
            zip_fclose(entry);
        }
        entries[st.name] = bytes;
    }
    zip_close(archive);
    return entries;
}

} // namespace lq::test
