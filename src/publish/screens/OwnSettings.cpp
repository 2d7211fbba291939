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
    const int mark = settings.value(QStringLiteral("save/passMark"), 80).toInt(&number);
    extras.passMark = number ? std::clamp(mark, 1, 100) : 80;
    return extras;
}

void StoreSaveExtras(const std::filesystem::path& appFolder, const SaveExtras& extras) {
    QSettings settings(FilePath(appFolder), QSettings::IniFormat);
    settings.setValue(QStringLiteral("save/playPage"), extras.playPage);
    settings.setValue(QStringLiteral("save/playTimer"), extras.playTimer);
    settings.setValue(QStringLiteral("save/scormPackage"), extras.scormPackage);
    settings.setValue(QStringLiteral("save/passMark"), extras.passMark);
}

} // namespace lq
