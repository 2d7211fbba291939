/*
 * Sorts texts by the collation rules of the user's language, converting each to Unicode once
 * beforehand instead of in every comparison.
 */
#include "platform/Collation.h"

#include "platform/Platform.h"

#include <QLocale>

#include <algorithm>

namespace lq {

QCollator DisplayCollator() {
    QLocale locale;
    // The C locale collates by code point, which puts accented initials after "Z".
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as characters, so "10" comes before "9".
    collator.setNumericMode(false);
    return collator;
}

void SortForDisplay(std::vector<std::string>& texts) {
    const QCollator collator = DisplayCollator();
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(texts.size());
    for (auto& text : texts)
        keyed.emplace_back(FromCp1252(text), std::move(text));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int order = collator.compare(a.first, b.first);
        if (order != 0)
            return order < 0;
        // The collator finds "Big" and "big" equal; byte order then puts "Big" first, whatever
        // order they came in.
        return a.second < b.second; // a stable tie-break between case variants
    });
    // The strings were moved into `keyed`, so what is left here is discarded before refilling.
    texts.clear();
    for (auto& pair : keyed)
        texts.push_back(std::move(pair.second));
}

} // namespace lq
