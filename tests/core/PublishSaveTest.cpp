#include "publish/SaveActivity.h"
#include "shell/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace lq {
namespace {
namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string Get(const fs::path& file) {
    auto bytes = ReadFileBytes(file);
    return bytes ? *bytes : "<missing>";
}

class PublishSave : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lq-publish-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "temp");
        fs::create_directories(root / "out");
        Put(root / "temp" / "temp.htm", "<html>main</html>\r\n");
        Put(root / "temp" / "tempanswer.htm", "<html>key</html>\r\n");
        Put(root / "temp" / "pageback.jpg", std::string("\xFF\xD8\x00\x01", 4));
        request.tempFolder = root / "temp";
        request.tempFiles = ListOrdinaryFiles(root / "temp");
        request.saveDirectory = root / "out";
        request.folderName = kDefaultFolderName;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    SaveReport Save(bool answer) {
        asked.clear();
        return SaveActivityFolder(request, [&](const fs::path& folder) {
            asked.push_back(folder);
            return answer;
        });
    }

    fs::path root;
    SaveRequest request;
    std::vector<fs::path> asked;
};

TEST(PublishFolderName, RefusesAnythingButOneFolder) {
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/", "..\\up", "../up", "x/"})
        EXPECT_NE(FolderNameProblem(bad), "") << bad;
    for (const char* good : {"LexiquillPage", "My Page", "a.b", "...", "caf\xE9"})
        EXPECT_EQ(FolderNameProblem(good), "") << good;
}

TEST_F(PublishSave, RefusedNameTouchesNothing) {
    Put(root / "out" / "keep.txt", "mine");
    for (const char* bad : {"", ".", "..", "../out", "sub/dir"}) {
        request.folderName = bad;
        const SaveReport report = Save(true);
        EXPECT_EQ(report.outcome, SaveOutcome::Refused) << bad;
        EXPECT_NE(report.message, "") << bad;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ListOrdinaryFiles(root / "out"), std::vector<std::string>{"keep.txt"});
    EXPECT_FALSE(fs::exists(root / "sub"));
}

TEST_F(PublishSave, NewFolderGetsEveryTempFileByteForByte) {
    const SaveReport report = Save(true);
    ASSERT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    EXPECT_TRUE(asked.empty()) << "a new folder needs no clean-out question";
    const fs::path folder = root / "out" / kDefaultFolderName;
    EXPECT_EQ(report.folder, folder);
    EXPECT_EQ(ListOrdinaryFiles(folder), request.tempFiles);
    for (const auto& name : request.tempFiles)
        EXPECT_EQ(Get(folder / name), Get(root / "temp" / name)) << name;
}

TEST_F(PublishSave, CleanOutAskedAndHonoured) {
    const fs::path folder = root / "out" / kDefaultFolderName;
    fs::create_directories(folder / "sub");
    Put(folder / "old.htm", "old");
    Put(folder / "temp.htm", "stale");
    Put(folder / ".hidden", "h");
    Put(folder / "sub" / "inner.txt", "i");

    // No: nothing deleted, nothing copied.
    SaveReport report = Save(false);
    EXPECT_EQ(report.outcome, SaveOutcome::CleanOutDeclined);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], folder);
    EXPECT_EQ(Get(folder / "old.htm"), "old");
    EXPECT_EQ(Get(folder / "temp.htm"), "stale");
    EXPECT_FALSE(fs::exists(folder / "pageback.jpg"));

    // Yes: only what this save copied is left, beside subfolders and hidden files.
    report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Saved) << report.message;
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(ListOrdinaryFiles(folder), request.tempFiles);
    EXPECT_EQ(Get(folder / "temp.htm"), "<html>main</html>\r\n");
    EXPECT_EQ(Get(folder / ".hidden"), "h");
    EXPECT_EQ(Get(folder / "sub" / "inner.txt"), "i");
}

TEST_F(PublishSave, CopyFailureIsReported) {
    request.tempFiles.push_back("vanished.gif");
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Failed);
    EXPECT_EQ(report.message, "File save error.");
}

TEST_F(PublishSave, NeverCleansOutTheTempFolder) {
    request.saveDirectory = root;
    request.folderName = "temp";
    const SaveReport report = Save(true);
    EXPECT_EQ(report.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ListOrdinaryFiles(root / "temp"), request.tempFiles);
}

TEST(PublishFiles, OnlyOrdinaryVisibleFilesSorted) {
    const fs::path dir =
        fs::temp_directory_path() / ("lq-list-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "folder.htm");
    Put(dir / "b.htm", "");
    Put(dir / "a.jpg", "");
    Put(dir / ".secret", "");
    EXPECT_EQ(ListOrdinaryFiles(dir), (std::vector<std::string>{"a.jpg", "b.htm"}));
    EXPECT_TRUE(ListOrdinaryFiles(dir / "missing").empty());
    fs::remove_all(dir);
}

TEST_F(PublishSave, DefaultDirectoryStoredAndClearedInLineThree) {
    const fs::path settings = root / "qlmdata.dat";
    Put(settings, "one\r\ntwo\r\n*****\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "");

    ASSERT_TRUE(StoreSaveDirectory(root, "/home/teacher/web/").ok());
    EXPECT_EQ(Get(settings), "one\r\ntwo\r\n/home/teacher/web/\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "/home/teacher/web/");

    ASSERT_TRUE(StoreSaveDirectory(root, "").ok());
    EXPECT_EQ(Get(settings), "one\r\ntwo\r\n*****\r\nlistpath\r\n");
    EXPECT_EQ(StoredSaveDirectory(root), "");
}

} // namespace
} // namespace lq
