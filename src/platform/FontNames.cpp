/*
 * Reduces raw font family names to a sorted list without foundry suffixes or duplicates.
 */
#include "platform/FontNames.h"

#include "platform/Collation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lq {

QStringList FontFamilyChoices(const QStringList& families) {
    // Matches a bracket only at the end, so "A [b] C" stays whole.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QStringList choices;
    QSet<QString> seen;
    for (QString family : families) {
        family.remove(foundry);
        family = family.trimmed();
        // Tested after the suffix is gone, so "X [a]" and "X [b]" give one entry.
        if (family.isEmpty() || seen.contains(family))
            continue;
        seen.insert(family);
        choices << family;
    }
    const QCollator collator = DisplayCollator();
    std::stable_sort(choices.begin(), choices.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return choices;
}

} // namespace lq
