// --make ... --scorm: the package for a learning platform, written from the
// same run as the saved folder, with the pass mark asked for.
#include "ProgramCopy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

namespace {

using namespace lq::test;

const std::string kLists = "Animals\r\n"
                           "cat\r\nsmall pet\r\n"
                           "tiger\r\nstriped hunter\r\n"
                           "rabbit\r\nlong ears\r\n"
                           "giraffe\r\nlong neck\r\n"
                           "elephant\r\ntrunk\r\n";

std::map<std::string, std::string> Unzip(const fs::path& file) {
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

TEST(MakeScorm, WritesThePackageWithThePassMarkBesideTheSavedFolder) {
    ProgramCopy program(kLists);
    fs::create_directory(program / "images");
    WriteBytes(program / "images" / "pageback.jpg", "jpeg");
    QTemporaryDir elsewhere;
    const fs::path base(elsewhere.path().toStdString());
    for (const auto& [mark, stored] :
         std::vector<std::pair<const char*, const char*>>{{"70", "70"}, {nullptr, "80"}}) {
        SCOPED_TRACE(stored);
        const fs::path zip = base / (std::string("quiz-") + stored + ".zip");
        const fs::path folder = base / (std::string("quiz-") + stored);
        QStringList arguments{"--make", "Animals", "--activity", "fillin", "--seed",
                              "7",      "--scorm", Path(zip),    "--save", Path(folder)};
        if (mark)
            arguments << "--pass-mark" << mark;
        const auto run = program.Start(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(folder / "temp.htm"));
        const auto entries = Unzip(zip);
        ASSERT_TRUE(entries.count("play.htm")) << "no play.htm in " << zip;
        ASSERT_TRUE(entries.count("imsmanifest.xml"));
        EXPECT_NE(entries.at("imsmanifest.xml")
                      .find(std::string("<adlcp:masteryscore>") + stored + "</adlcp:masteryscore>"),
                  std::string::npos)
            << entries.at("imsmanifest.xml");
        // The page and its manifest only: the picture is inside the page.
        EXPECT_EQ(entries.size(), 2u);
        EXPECT_NE(entries.at("play.htm").find("\"data:image/jpeg;base64,anBlZw==\""),
                  std::string::npos);
        EXPECT_EQ(entries.at("play.htm").find("pageback.jpg"), std::string::npos);
    }
}

TEST(MakeScorm, RefusalsComeBeforeAnythingIsWritten) {
    ProgramCopy program(kLists);
    QTemporaryDir elsewhere;
    const fs::path zip = fs::path(elsewhere.path().toStdString()) / "out.zip";
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"--pass-mark", "70", "--save", Path(zip.parent_path() / "f")},
         "--pass-mark goes with --scorm."},
        {{"--scorm", Path(zip), "--pass-mark", "0"},
         "Give the pass mark as a whole number from 1 to 100."},
        {{"--scorm", Path(zip), "--pass-mark", "eighty"},
         "Give the pass mark as a whole number from 1 to 100."},
        {{"--scorm", ""}, "Give a name after --scorm."},
        // The program's own list file is never written over.
        {{"--scorm", Path(program.ListFile())}, "TheLists.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run = program.Start(
            QStringList{"--make", "Animals", "--activity", "studyguide"} + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(zip));
        EXPECT_FALSE(fs::exists(zip.parent_path() / "f"));
        EXPECT_EQ(ReadBytes(program.ListFile()), kLists);
    }
}

} // namespace
