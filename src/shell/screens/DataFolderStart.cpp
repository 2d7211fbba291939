/*
 * Chooses the folder a run works in and, for an installed program, has it filled with the starting
 * files first. The application object must exist and its name be set before StartingAppFolder is
 * called, because Qt derives both the program's folder and the data location from them.
 */
#include "shell/screens/DataFolderStart.h"

#include "platform/Platform.h"
#include "shell/DataFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace lq {

std::filesystem::path StartingAppFolder() {
    const std::filesystem::path programFolder =
        QStringToPath(QCoreApplication::applicationDirPath());
    const auto shared = InstalledSharedData(programFolder);
    if (!shared)
        return programFolder;
    return StartInDataFolder(
        *shared, QStringToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

std::filesystem::path StartInDataFolder(const std::filesystem::path& shared,
                                        const std::filesystem::path& data) {
    // A failed seeding only brings up a message; `data` is returned either way, so callers cannot
    // tell from the result.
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
