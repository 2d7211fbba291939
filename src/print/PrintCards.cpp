// A study guide as flash cards: two columns of four cards a sheet, the words
// on one side and the meanings on the other. The back page is the front
// mirrored about the paper's upright middle, so that a sheet printed on both
// sides and turned over its long edge has each meaning behind its word.
#include "print/PrintSheet.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace lq {

namespace {

constexpr int kColumns = 2;
constexpr int kRows = 4;
constexpr int kCardsASheet = kColumns * kRows;

// Text laid out to `width`, centred, broken between words or, for a word
// longer than the line, between characters.
struct Block {
    explicit Block(const QString& text, const QFont& font, QPaintDevice* device, double width)
        : layout(text, font, device) {
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
    }
    QTextLayout layout;
    double height = 0;
};

// The card's text, as large as fits from `points` down; what does not fit
// even at the smallest size is cut at the card's edge.
void DrawCardText(PrintSheet& sheet, const QRectF& card, const QString& text, double points,
                  bool bold) {
    const double pad = sheet.pt(8);
    const QRectF inside = card.adjusted(pad, pad, -pad, -pad);
    const double least = 6;
    for (double size = points * sheet.scale();; size = std::max(least, size * 0.9)) {
        QFont font = sheet.cellTextFont(size);
        font.setBold(bold);
        Block block(text, font, &sheet.device(), inside.width());
        if (block.height <= inside.height() || size <= least) {
            QPainter& p = sheet.painter();
            p.save();
            p.setClipRect(inside);
            const double top = inside.top() + std::max(0.0, (inside.height() - block.height) / 2);
            block.layout.draw(&p, QPointF(inside.left(), top));
            p.restore();
            return;
        }
    }
}

} // namespace

void PrintStudyCards(PrintSheet& sheet, const HandOverLists& lists) {
    QPagedPaintDevice& device = sheet.device();
    QPainter& p = sheet.painter();
    // The painter starts at the printable area's corner; the cards are
    // placed on the paper, the same margin left and right, so that the
    // mirror of a card is a card.
    const QPageLayout page = device.pageLayout();
    const int dpi = device.logicalDpiX();
    const QRect paper = page.fullRectPixels(dpi);
    const QRect printable = page.paintRectPixels(dpi);
    const double side = std::max<double>(printable.left(), paper.width() - printable.right() - 1);
    const double top = printable.top() + sheet.pt(20);
    const double bottom = printable.bottom() - sheet.pt(20);
    const double cardWidth = (paper.width() - 2 * side) / kColumns;
    const double cardHeight = (bottom - top) / kRows;
    const auto cardAt = [&](int index, bool back) {
        int column = index % kColumns;
        if (back)
            column = kColumns - 1 - column;
        return QRectF(side + column * cardWidth - printable.left(),
                      top + (index / kColumns) * cardHeight - printable.top(), cardWidth,
                      cardHeight);
    };

    const std::size_t count = lists.WBank1.size();
    const std::size_t sheets = std::max<std::size_t>(1, (count + kCardsASheet - 1) / kCardsASheet);
    int pageNumber = 0;
    for (std::size_t s = 0; s < sheets; ++s)
        for (const bool back : {false, true}) {
            if (pageNumber++ > 0)
                device.newPage();
            p.setPen(Qt::black);
            p.setFont(sheet.textFont(9));
            const QString heading = DecodedText(sheet.state().HeadingText).simplified();
            p.drawText(
                QRectF(0, top - printable.top() - sheet.pt(18), sheet.width(), sheet.pt(16)),
                Qt::AlignHCenter | Qt::AlignBottom,
                QStringLiteral("%1 \u2013 %2")
                    .arg(heading, back ? QStringLiteral("meanings") : QStringLiteral("words")));
            p.drawText(QRectF(0, sheet.height() - sheet.pt(14), sheet.width(), sheet.pt(14)),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("Page %1").arg(pageNumber));
            // Light dashed lines to cut along, each drawn once so that the
            // dashes of two cards' edges do not run together.
            p.setPen(QPen(QColor(170, 170, 170), sheet.pt(0.5), Qt::DashLine));
            const QRectF all = cardAt(0, false).united(cardAt(kCardsASheet - 1, false));
            for (int c = 0; c <= kColumns; ++c)
                p.drawLine(QPointF(all.left() + c * cardWidth, all.top()),
                           QPointF(all.left() + c * cardWidth, all.bottom()));
            for (int r = 0; r <= kRows; ++r)
                p.drawLine(QPointF(all.left(), all.top() + r * cardHeight),
                           QPointF(all.right(), all.top() + r * cardHeight));
            p.setPen(Qt::black);
            for (int i = 0; i < kCardsASheet; ++i) {
                const std::size_t item = s * kCardsASheet + static_cast<std::size_t>(i);
                if (item >= count)
                    break;
                const std::string& text =
                    back ? (item < lists.WBank2.size() ? lists.WBank2[item] : std::string())
                         : lists.WBank1[item];
                DrawCardText(sheet, cardAt(i, back), DecodedText(text).trimmed(), back ? 13 : 20,
                             !back);
            }
        }
}

} // namespace lq
