#include "text/FileNames.h"

#include <QChar>
#include <QFile>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace lq {

bool IsDroppedFromFileNames(char32_t c) {
    if (QChar::category(c) == QChar::Other_Control)
        return true;
    // The bidirectional marks, embeddings, overrides and isolates.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString FileNameWithin(const QString& stem, const QString& ending) {
    QString kept;
    kept.reserve(stem.size());
    for (const char32_t c : stem.toUcs4())
        if (!IsDroppedFromFileNames(c))
            kept += QString::fromUcs4(&c, 1);
    const auto fits = [&](QStringView name) {
        return QFile::encodeName(name.toString() + ending).size() <= kFileNameMaxBytes;
    };
    if (fits(kept))
        return kept + ending;
    // The longest start that ends on a boundary of what a reader sees as
    // one character.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, kept);
    qsizetype best = 0;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0 && at < kept.size();
         at = boundaries.toNextBoundary()) {
        if (!fits(QStringView(kept).left(at)))
            break;
        best = at;
    }
    return kept.left(best) + ending;
}

} // namespace lq
