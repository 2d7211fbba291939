/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, one byte for each character. The way
 * back exists in a strict form, which stops at the first character without a byte, and a lossy
 * one; both join surrogate pairs before looking a character up.
 */
#include "text/Cp1252Text.h"

#include "base/TextDecoding.h"

namespace lq {

QString FromCp1252(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        // Where char is signed, 0xE9 would arrive as -23 without this cast.
        auto b = static_cast<unsigned char>(ch);
        out.append(QChar(static_cast<char16_t>(Cp1252CodePoint(b))));
    }
    return out;
}

bool ToCp1252(const QString& text, std::string& bytes, QString* bad) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        int b = Cp1252ByteFor(c);
        if (b < 0) {
            // Both halves of a pair are reported, so the caller can show the whole character.
            if (bad)
                *bad = text.mid(i, width);
            return false;
        }
        out.push_back(static_cast<char>(b));
        i += width - 1;
    }
    bytes = std::move(out);
    return true;
}

std::string ToCp1252Lossy(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        int b = Cp1252ByteFor(c);
        // A pair was joined above, so an emoji becomes one '?' and not two.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

} // namespace lq
