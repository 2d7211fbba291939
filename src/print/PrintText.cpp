#include "print/PrintText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

#include <algorithm>

namespace lq {

TextBlock::TextBlock(const QFont& font, const QString& text, double width,
                     const QPaintDevice* device, Qt::Alignment align, double hang)
    : layout_(std::make_shared<QTextLayout>(text, font, device)) {
    QTextOption option(align);
    // A text with no space at all (a word longer than its line) breaks
    // anywhere; laid out that way at once rather than word by word, as the
    // longest words would be slow to lay out.
    const bool oneWord = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    option.setWrapMode(oneWord ? QTextOption::WrapAnywhere
                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    hang = std::clamp(hang, 0.0, width / 2);
    double y = 0;
    layout_->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = layout_->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const double indent = first ? 0 : hang;
        line.setLineWidth(std::max(1.0, width - indent));
        line.setPosition(QPointF(indent, y));
        tops_.push_back(y);
        y += line.height();
        bottoms_.push_back(y);
    }
    layout_->endLayout();
    height_ = y;
}

bool TextBlock::crossed(double at) const {
    // The last line whose top lies above `at`.
    const auto above = std::lower_bound(tops_.begin(), tops_.end(), at - 0.01);
    if (above == tops_.begin())
        return false;
    return bottoms_[static_cast<std::size_t>(above - tops_.begin() - 1)] > at + 0.01;
}

void TextBlock::draw(QPainter& painter, QPointF at, double from, double to) const {
    if (!layout_)
        return;
    const double slack = 0.01;
    if (from <= 0 && to >= height_) {
        layout_->draw(&painter, at - QPointF(0, from));
        return;
    }
    const auto first = std::lower_bound(tops_.begin(), tops_.end(), from - slack);
    for (auto i = static_cast<int>(first - tops_.begin()); i < lineCount(); ++i) {
        if (bottoms_[static_cast<std::size_t>(i)] > to + slack)
            break;
        layout_->lineAt(i).draw(&painter, at - QPointF(0, from));
    }
}

double NumberHang(const QFont& font, const QString& text, const QPaintDevice* device) {
    static const QRegularExpression kNumber(QStringLiteral("^\\s*[0-9A-Z]{1,6}\\)\\s*"));
    const QRegularExpressionMatch m = kNumber.match(text);
    if (!m.hasMatch() || m.capturedLength() >= text.size())
        return 0;
    return QFontMetricsF(font, device)
        .horizontalAdvance(m.captured(0));
}

double PrintItem::cutAtOrAbove(double most) const {
    // The lowest line end at or above `most` of each piece, higher ones
    // after it while another piece's line runs across it.
    double best = 0;
    for (const Piece& p : pieces) {
        const auto end = std::upper_bound(p.text.bottoms().begin(), p.text.bottoms().end(),
                                          most - p.y + 0.01);
        for (auto i = end; i != p.text.bottoms().begin();) {
            const double at = p.y + *--i;
            if (at <= best)
                break;
            if (std::none_of(pieces.begin(), pieces.end(), [&](const Piece& q) {
                    return &q != &p && q.text.crossed(at - q.y);
                })) {
                best = at;
                break;
            }
        }
    }
    return best;
}

} // namespace lq
