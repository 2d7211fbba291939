#include "interactive/PageJson.h"

#include <QJsonDocument>

namespace lq {

std::string PageJson(const QJsonObject& data) {
    const QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
    std::string out;
    out.reserve(static_cast<std::size_t>(json.size()) + 64);
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        switch (c) {
        case '<':
            out += "\\u003c";
            continue;
        case '>':
            out += "\\u003e";
            continue;
        case '&':
            out += "\\u0026";
            continue;
        default:
            break;
        }
        // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < json.size() &&
            static_cast<unsigned char>(json[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(json[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(json[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(json[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Skips two of the three bytes; the loop's own step passes the third.
            i += 2;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace lq
