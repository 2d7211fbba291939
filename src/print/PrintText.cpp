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
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
        y += line.height();
    }
    layout_->endLayout();
    height_ = y;
}

int TextBlock::lineCount() const { return layout_ ? layout_->lineCount() : 0; }

double TextBlock::lineTop(int i) const { return layout_->lineAt(i).y(); }

double TextBlock::lineBottom(int i) const {
    const QTextLine line = layout_->lineAt(i);
    return line.y() + line.height();
}

void TextBlock::draw(QPainter& painter, QPointF at, double from, double to) const {
    if (!layout_)
        return;
    const double slack = 0.01;
    if (from <= 0 && to >= height_) {
        layout_->draw(&painter, at - QPointF(0, from));
        return;
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (line.y() + slack >= from && line.y() + line.height() <= to + slack)
            line.draw(&painter, at - QPointF(0, from));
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
    double best = 0;
    const auto crossed = [&](double at) {
        for (const Piece& p : pieces)
            for (int i = 0; i < p.text.lineCount(); ++i)
                if (p.y + p.text.lineTop(i) < at - 0.01 && p.y + p.text.lineBottom(i) > at + 0.01)
                    return true;
        return false;
    };
    for (const Piece& p : pieces)
        for (int i = 0; i < p.text.lineCount(); ++i) {
            const double at = p.y + p.text.lineBottom(i);
            if (at <= most && at > best && !crossed(at))
                best = at;
        }
    return best;
}

} // namespace lq
