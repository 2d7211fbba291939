/*
 * Opens a page through Desktop() and shows a message only when no program took it; other results
 * just go back to the caller.
 */
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace lq {

QString NoBrowserMessage(const QString& file) {
    // Made absolute so a relative `file` can be found by hand.
    return QString("No web browser could be started to show the page\n\n%1\n\nYou "
                   "can open that file in your web browser yourself.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

int OpenPageInBrowser(const QString& file) {
    const int result = Desktop().OpenDocument(file);
    if (result == kShellNoAssociation)
        Desktop().Message(NoBrowserMessage(file));
    return result;
}

} // namespace lq
