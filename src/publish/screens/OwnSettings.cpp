/*
 * Keeps the optional save outputs and the printing paper in one INI file, under the groups "save"
 * and "print". Each load or store opens its own QSettings on that file, so nothing is cached here
 * between calls, and storing one group leaves the other's keys alone.
 */
#include "publish/screens/OwnSettings.h"

#include "platform/Platform.h"

#include <QSettings>

#include <algorithm>

namespace lq {
namespace {

QString FilePath(const std::filesystem::path& appFolder) {
    return PathToQString(appFolder / kOwnSettingsFile);
}

} // namespace

SaveExtras LoadSaveExtras(const std::filesystem::path& appFolder) {
    const QSettings settings(FilePath(appFolder), QSettings::IniFormat);
    SaveExtras extras;
    extras.playPage = settings.value(QStringLiteral("save/playPage"), false).toBool();
    extras.playTimer = settings.value(QStringLiteral("save/playTimer"), false).toBool();
    extras.scormPackage = settings.value(QStringLiteral("save/scormPackage"), false).toBool();
    bool number = false;
    // An absent key gives 80 and so does text that is not a whole number, through `number`; a
    // number out of range is pulled to the nearest end, so 250 loads as 100 and 0 as 1.
    const int mark = settings.value(QStringLiteral("save/passMark"), 80).toInt(&number);
    extras.passMark = number ? std::clamp(mark, 1, 100) : 80;
    return extras;
}

void StoreSaveExtras(const std::filesystem::path& appFolder, const SaveExtras& extras) {
    // The values reach the file at the latest when `settings` is destroyed on return.
    QSettings settings(FilePath(appFolder), QSettings::IniFormat);
    settings.setValue(QStringLiteral("save/playPage"), extras.playPage);
    settings.setValue(QStringLiteral("save/playTimer"), extras.playTimer);
    settings.setValue(QStringLiteral("save/scormPackage"), extras.scormPackage);
    settings.setValue(QStringLiteral("save/passMark"), extras.passMark);
}

std::optional<QPageSize> LoadPrintPaper(const std::filesystem::path& appFolder) {
    const QSettings settings(FilePath(appFolder), QSettings::IniFormat);
    const QString key = settings.value(QStringLiteral("print/paper")).toString();
    // Finds the size by comparing keys, so an absent or unknown key matches nothing and gives
    // nullopt.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom && QPageSize::key(size) == key)
            return QPageSize(size);
    }
    return std::nullopt;
}

void StorePrintPaper(const std::filesystem::path& appFolder, const QPageSize& paper) {
    // Only the sizes with a name: a custom one cannot be read back as such.
    if (paper.id() == QPageSize::Custom)
        return;
    QSettings settings(FilePath(appFolder), QSettings::IniFormat);
    // Stores the key text, such as "A4", which LoadPrintPaper matches, not the enum's number.
    settings.setValue(QStringLiteral("print/paper"), QPageSize::key(paper.id()));
}

} // namespace lq
