/*
 * Settles which folder the program works in and claims it for one running copy. ChooseAppFolder
 * only picks the folder; TakeAppFolder then locks it, fills it from the shared files if there are
 * any, and makes it the application's folder. The lock is kept in a file-level pointer until
 * ReleaseAppFolder drops it.
 */
#include "app/DataFolderStart.h"

#include "base/DataFolder.h"
#include "base/Settings.h"
#include "base/TextFile.h"
#include "platform/AppContext.h"
#include "platform/FileLocks.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <memory>

namespace lq {
namespace {
// Owns the lock beyond TakeAppFolder's return; destroying a QLockFile releases it.
std::unique_ptr<QLockFile> g_folderLock;
} // namespace

// Needs the application object, which applicationDirPath() relies on. An empty Shared means the
// program works in its own folder, and TakeAppFolder then skips the seeding.
AppFolderChoice ChooseAppFolder() {
    const std::filesystem::path programFolder =
        QStringToPath(QCoreApplication::applicationDirPath());
    const auto shared = InstalledSharedData(programFolder);
    if (!shared)
        return {programFolder, std::nullopt};
    return {QStringToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
            *shared};
}

bool TakeAppFolder(const AppFolderChoice& choice) {
    // The lock file needs its folder; a folder made here was nobody's yet.
    std::error_code ec;
    // The error is not looked at here; whether the lock can be taken decides if the start goes on.
    std::filesystem::create_directories(choice.Folder, ec);
    FolderLockFailure why = FolderLockFailure::None;
    auto lock = LockTempFolder(choice.Folder, &why);
    if (!lock && why == FolderLockFailure::NotWritable) {
        Desktop().Message(
            QStringLiteral("Lexiquill cannot start: the folder %1 cannot be written.\n\nLexiquill "
                           "keeps its lists, settings and the pages it makes in this folder. "
                           "Please make the folder writable for you, or start Lexiquill from a "
                           "folder you may write.")
                .arg(PathToQString(choice.Folder)));
        return false;
    }
    // Any failure other than NotWritable is reported as another open copy.
    if (!lock) {
        Desktop().Message(QStringLiteral("Lexiquill is already open.\n\nOnly one copy of "
                                         "Lexiquill at a time can work with the lists and "
                                         "pages in %1. Please use the copy that is open.")
                              .arg(PathToQString(choice.Folder)));
        return false;
    }
    g_folderLock = std::move(lock);
    // Seeding and cleaning come after the lock, so two copies starting together cannot do them at
    // the same time.
    if (choice.Shared)
        StartInDataFolder(*choice.Shared, choice.Folder);
    // No other copy can be rewriting the settings now. (The temp folder is
    // emptied by the title screen; list files are cleaned under their lock.)
    RemoveStaleRewrites(choice.Folder / kSettingsFileName);
    SetAppFolder(choice.Folder);
    return true;
}

void ReleaseAppFolder() {
    g_folderLock.reset();
}

// A failed seeding is only reported: the data folder is returned all the same and the start
// continues.
std::filesystem::path StartInDataFolder(const std::filesystem::path& shared,
                                        const std::filesystem::path& data) {
    const Status seeded = SeedDataFolder(shared, data);
    if (!seeded.ok())
        Desktop().Message(
            QStringLiteral("Some of Lexiquill's starting files could not be copied into your "
                           "data folder %1:\n%2\n\nThey will be copied the next time "
                           "Lexiquill starts.")
                .arg(PathToQString(data), PathToQString(seeded.message())));
    return data;
}

} // namespace lq
