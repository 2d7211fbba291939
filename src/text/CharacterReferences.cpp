/*
 * Turns character references in text into the characters they stand for. DecodeCharacterReferences
 * scans for "&...;" and hands the part between to the numeric or the named lookup, both of which
 * answer 0 for "not a reference", so that the text is kept as typed. The two functions for
 * Windows-1252 input convert to Unicode as well.
 */
#include "text/CharacterReferences.h"

#include "lists/StorableText.h"
#include "text/Cp1252Text.h"

#include <libxml/HTMLparser.h>

namespace lq {

namespace {

// The character of a numeric reference's digits, or 0 when they name none
// a page can show.
char32_t NumericReference(QStringView digits, int base) {
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    // Digits only, as a browser reads them: Qt's number parsing would also
    // take a sign or spaces.
    for (const QChar d : digits)
        if (!(d.isDigit() && d.unicode() < 0x80) &&
            !(base == 16 && QStringLiteral("abcdefABCDEF").contains(d)))
            return 0;
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    // Zero, values above the Unicode range and lone surrogates are no characters. "#1071" and
    // "#x42F" both pass and give the same letter.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return static_cast<char32_t>(code);
}

char32_t NamedReference(QStringView name) {
    if (name.isEmpty() || name.size() > 16)
        return 0;
    // The lookup needs a zero-terminated string, which a view into the text is not, so the name is
    // copied.
    const QByteArray latin = name.toLatin1();
    const htmlEntityDesc* entity =
        htmlEntityLookup(reinterpret_cast<const xmlChar*>(latin.constData()));
    return entity ? static_cast<char32_t>(entity->value) : 0;
}

} // namespace

QString DecodeCharacterReferences(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const qsizetype semi = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        char32_t code = 0;
        // Between the two signs there must be 1 to 11 characters: "&;" is left alone, and a
        // distant semicolon does not make a plain "&" a reference.
        if (semi > i + 1 && semi - i <= 12) {
            const QStringView body = QStringView(text).mid(i + 1, semi - i - 1);
            if (body.startsWith(QLatin1String("#x")) || body.startsWith(QLatin1String("#X")))
                code = NumericReference(body.mid(2), 16);
            else if (body.startsWith(QLatin1Char('#')))
                code = NumericReference(body.mid(1), 10);
            else
                code = NamedReference(body);
        }
        // Only the one character is copied, so a reference starting inside the rejected stretch is
        // still found: in "&&eacute;" the second "&" decodes.
        if (code == 0) {
            out.append(c);
            ++i;
            continue;
        }
        out.append(QString::fromUcs4(&code, 1));
        // The scan goes on behind the semicolon and never rereads its own output, so
        // "&amp;eacute;" becomes "&eacute;" and no more.
        i = semi + 1;
    }
    return out;
}

QString DecodedText(const std::string& cp1252) {
    return DecodeCharacterReferences(FromCp1252(cp1252));
}

QString ListWordText(const std::string& cp1252) {
    if (cp1252.find("&#") == std::string::npos)
        return FromCp1252(cp1252);
    return QString::fromStdString(StoredTextUtf8(cp1252));
}

} // namespace lq
