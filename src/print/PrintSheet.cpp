#include "print/PrintSheet.h"

#include "format/FormatTags.h"
#include "format/TempPictures.h"
#include "text/CharacterReferences.h"
#include "text/Cp1252Text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <algorithm>

namespace lq {

void LoadPrintFonts() {
    static const bool loaded = [] {
        const QStringList families = QFontDatabase::families();
        const auto load = [](const char* file) {
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                              QLatin1String(file));
        };
        if (!families.contains(kTextFamily))
            for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                     "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"})
                load(file);
        if (!families.contains(kGridFamily))
            for (const char* file : {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"})
                load(file);
        return true;
    }();
    static_cast<void>(loaded);
}

PrintSheet::PrintSheet(const ActivityState& state, const std::filesystem::path& picturesFolder,
                       QPagedPaintDevice& device, QPainter& painter, double scale)
    : state_(state), device_(device), painter_(painter), scale_(scale) {
    LoadPrintFonts();
    unit_ = device.logicalDpiY() / 72.0;
    width_ = device.width();
    height_ = device.height();
    bottom_ = height_ - pt(22);
    const std::string picture = ClipArtNamedIn(state.ClipArtTag);
    if (!picture.empty() && !picturesFolder.empty())
        clipArt_.load(
            QString::fromStdString((picturesFolder / PageNameToFileName(picture)).string()));
}

QFont PrintSheet::textFont(double points, bool bold, bool italic) const {
    QFont font = cellTextFont(points * scale_);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont PrintSheet::cellTextFont(double points) const {
    QFont font(kTextFamily);
    font.setPointSizeF(points);
    // Without shaping there are no ligatures: "ff" is read back (searched,
    // copied) from the PDF as the two letters the list holds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont PrintSheet::gridFont(double points, bool bold) const {
    QFont font(kGridFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double PrintSheet::textHeight(const QFont& font, const QString& text, double width) const {
    const QFontMetricsF metrics(font, &device_);
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

double PrintSheet::drawText(const QFont& font, const QString& text, double x, double y,
                            double width, int flags) {
    const double h = textHeight(font, text, width);
    painter_.setFont(font);
    painter_.drawText(QRectF(x, y, width, h + 1), flags | Qt::TextWordWrap, text);
    return h;
}

void PrintSheet::paragraph(const QFont& font, const QString& text, double after, int flags,
                           double indent) {
    const double h = textHeight(font, text, width_ - indent);
    ensureRoom(h);
    drawText(font, text, indent, y_, width_ - indent, flags);
    y_ += h + pt(after);
}

void PrintSheet::startPage(bool key) {
    if (page_ > 0)
        device_.newPage();
    ++page_;
    key_ = key;
    y_ = 0;
    top_ = height_; // the heading itself never asks for a new page
    painter_.setPen(Qt::black);
    drawHeading();
    drawSubtitle();
    if (key) {
        y_ += pt(2);
        paragraph(textFont(14, true), QStringLiteral("Answer Key"), 8, Qt::AlignHCenter);
    }
    painter_.setFont(textFont(9));
    painter_.drawText(QRectF(0, height_ - pt(14), width_, pt(14)),
                      Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1").arg(page_));
    top_ = y_;
}

bool PrintSheet::ensureRoom(double height) {
    // What does not fit even on an empty page is drawn where it is.
    if (height <= room() || y_ <= top_)
        return false;
    nextPage();
    return true;
}

void PrintSheet::drawHeading() {
    const bool picture = !clipArt_.isNull();
    const double art = picture ? pt(40) : 0;
    const double gap = picture ? pt(8) : 0;
    const double textWidth = width_ - 2 * (art + gap);
    const QString family = QFontDatabase::families().contains(FromCp1252(state_.HeadingFontName))
                               ? FromCp1252(state_.HeadingFontName)
                               : kTextFamily;
    QFont font(family);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(state_.HeadingBold == -1);
    font.setItalic(state_.HeadingItalic == -1);
    font.setUnderline(state_.HeadingUnderline == -1);
    const int size = std::clamp(SizeNumber(state_.HeadingSize), 1, 10);
    double points = std::clamp(10.0 + 3.0 * size, 14.0, 30.0) * scale_;
    const QString text = DecodedText(state_.HeadingText).simplified();
    // A long heading is set smaller before it is wrapped.
    for (; points > 14 * scale_; points -= 1) {
        font.setPointSizeF(points);
        if (QFontMetricsF(font, &device_).horizontalAdvance(text) <= textWidth)
            break;
    }
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device_);
    const double h = std::max(textHeight(font, text, textWidth), art);
    const double used = std::min(metrics.horizontalAdvance(text), textWidth);
    painter_.setFont(font);
    painter_.drawText(QRectF(art + gap, y_, textWidth, h), Qt::AlignCenter | Qt::TextWordWrap,
                      text);
    if (picture) {
        const QSizeF box = QSizeF(clipArt_.size()).scaled(QSizeF(art, art), Qt::KeepAspectRatio);
        const double top = y_ + (h - box.height()) / 2;
        const double textLeft = (width_ - used) / 2;
        painter_.drawImage(QRectF(textLeft - gap - box.width(), top, box.width(), box.height()),
                           clipArt_);
        painter_.drawImage(QRectF(textLeft + used + gap, top, box.width(), box.height()), clipArt_);
    }
    y_ += h + pt(10);
}

QString ActivityName(int kind) {
    switch (kind) {
    case kWordSearch:
        return QStringLiteral("Word Search");
    case kCrossword:
        return QStringLiteral("Crossword");
    case kScramble:
        return QStringLiteral("Scramble");
    case kStudyGuide:
        return QStringLiteral("Study Guide");
    case kFillInQuiz:
        return QStringLiteral("Fill-In Quiz");
    case kMultipleChoice:
        return QStringLiteral("Multiple Choice Quiz");
    default:
        return {};
    }
}

void PrintSheet::drawSubtitle() {
    // A heading the teacher set may say what the sheet is, or not (a
    // multiple choice quiz is headed by the list's name alone).
    const QString name = ActivityName(state_.ActivityKind);
    if (name.isEmpty() ||
        DecodedText(state_.HeadingText).simplified().contains(name, Qt::CaseInsensitive))
        return;
    y_ -= pt(6);
    paragraph(textFont(13, false, true), name, 8, Qt::AlignHCenter);
}

void PrintSheet::nameAndDate() {
    paragraph(textFont(11),
              QStringLiteral("Name: ______________________________     Date: ________________"),
              10);
}

void PrintSheet::directions(const QString& text) {
    paragraph(textFont(11, true, true), text, 12, Qt::AlignHCenter);
}

} // namespace lq
