/*
 * Gives tests a private place on disk and a way to make writes fail. Both classes work by scope:
 * the constructor sets up the folder or the lowered limit, and the destructor undoes it. Neither
 * can be copied, since a second destructor would undo the same thing again. The size limit covers
 * the whole process, so it should live only around the writes under test.
 */
#pragma once
// A fresh folder per test, removed afterwards, with byte-level file helpers.
#include "base/TextFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace lq::testing {

class TestFolder {
  public:
    TestFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "lq-";
        if (info)
            name += std::string(info->test_suite_name()) + "-" + info->name() + "-";
        // The process id separates test programs running at once, and the counter separates
        // several folders within one test.
        name += std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // Parameterized tests have slashes in their names, which would otherwise nest folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::filesystem::path& file) {
        auto bytes = ReadFileBytes(file);
        return bytes ? *bytes : std::string("<unreadable>");
    }

  private:
    std::filesystem::path path_;
};

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails as on a full disk, even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default this signal ends the process; ignored, the write returns an error instead.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        // Only the soft limit drops, so the destructor may raise it again without privileges.
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace lq::testing
