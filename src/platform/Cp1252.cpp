/*
 * Guards the step from typed text to Windows-1252 bytes: a failed conversion is reported through
 * Desktop().Message, and the input box loops until the text converts or the box is cancelled. The
 * path helpers go through UTF-8 strings.
 */
#include "platform/Platform.h"

namespace lq {
QString UnstorableCharacterMessage(const QString& bad) {
    return QStringLiteral("The character \"%1\" cannot be stored by Lexiquill. "
                          "Please remove it or type it another way.")
        .arg(bad);
}

bool AcceptCp1252(const QString& text, std::string& bytes) {
    QString bad;
    if (ToCp1252(text, bytes, &bad))
        return true;
    Desktop().Message(UnstorableCharacterMessage(bad));
    return false;
}

bool InputBoxCp1252(const QString& prompt, const QString& caption, std::string& bytes) {
    QString text = FromCp1252(bytes);
    for (;;) {
        // `text` keeps what was typed, so a refused entry comes back for correction.
        if (!Desktop().InputBox(prompt, caption, text))
            return false;
        if (AcceptCp1252(text, bytes))
            return true;
    }
}

QString PathToQString(const std::string& path) { return QString::fromStdString(path); }
QString PathToQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
std::filesystem::path QStringToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

} // namespace lq
