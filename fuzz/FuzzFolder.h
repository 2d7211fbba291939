/*
 * Gives fuzz targets a scratch folder of their own and helpers that write and read whole files in
 * it. A failed write, read or check aborts the process, which a fuzzer records as a crash with the
 * input that led to it.
 */
#pragma once
// One scratch folder per fuzzing process, and the checks that stop the run.
#include "base/TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace lq::fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // The process id keeps fuzzing processes that run side by side out of each other's files.
        auto p = std::filesystem::temp_directory_path() /
                 ("lq-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return p;
    }();
    return folder;
}

inline void Put(const std::filesystem::path& file, const std::string& bytes) {
    if (!WriteFileAtomic(file, bytes))
        std::abort();
}

inline std::string Get(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes)
        std::abort();
    return *bytes;
}

// Unlike assert, this stays active when NDEBUG is defined. The do and while (0) make it one
// statement, so it can stand in an if with an else.
#define LQ_CHECK(cond)                                                                         \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);    \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

} // namespace lq::fuzz
