#pragma once
// A copy of the program in a folder of its own, with its own settings and
// list file, run as a teacher runs it from a shell.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace lq::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline QString Path(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// A program folder: the program file, its settings and a list file.
class ProgramCopy {
  public:
    explicit ProgramCopy(const std::string& lists) {
        EXPECT_TRUE(dir_.isValid());
        folder_ = fs::path(dir_.path().toStdString());
        fs::copy_file(LEXIQUILL_PROGRAM, folder_ / "lexiquill");
        fs::copy_file(fs::path(LEXIQUILL_RESOURCES) / "qlmdata.dat", folder_ / "qlmdata.dat");
        WriteBytes(ListFile(), lists);
    }
    const fs::path& Folder() const { return folder_; }
    fs::path ListFile() const { return folder_ / "TheLists.dat"; }
    fs::path operator/(const std::string& name) const { return folder_ / name; }

    struct Run {
        int exitCode = -1;
        std::string out, err;
    };
    // Starts the program without waiting; `asUser` goes before it (a
    // command that runs it as another user, say).
    std::unique_ptr<QProcess> Launch(const QStringList& arguments,
                                     const QStringList& asUser = {}) const {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(Path(folder_));
        const QString program = Path(folder_ / "lexiquill");
        if (asUser.isEmpty())
            process->start(program, arguments);
        else
            process->start(asUser.first(), asUser.mid(1) + QStringList{program} + arguments);
        return process;
    }
    static Run Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    Run Start(const QStringList& arguments, const QStringList& asUser = {}) const {
        return Finish(*Launch(arguments, asUser));
    }

  private:
    QTemporaryDir dir_;
    fs::path folder_;
};

} // namespace lq::test
