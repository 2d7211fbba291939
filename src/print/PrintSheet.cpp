/*
 * Lays an activity out on a paged device by moving one cursor, y_, down pages that each begin with
 * the same heading. Text is laid out by block(), which also records letters without a font, and is
 * then painted at a given place by drawText() or at the cursor by paragraph() and flow(). When an
 * item does not fit, flow() calls nextPage(), which runs startPage() again and resets the cursor.
 * startPage() also sets top_, on which atTop(), pageRoom() and ensureRoom() rest, so it has to run
 * before content is placed.
 */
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

namespace {

// The writing system's name as the teacher knows it.
QString ScriptName(char32_t c) {
    switch (QChar::script(c)) {
    case QChar::Script_Cyrillic:
        return QStringLiteral("Cyrillic");
    case QChar::Script_Greek:
        return QStringLiteral("Greek");
    case QChar::Script_Arabic:
        return QStringLiteral("Arabic");
    case QChar::Script_Hebrew:
        return QStringLiteral("Hebrew");
    case QChar::Script_Devanagari:
        return QStringLiteral("Devanagari");
    case QChar::Script_Bengali:
        return QStringLiteral("Bengali");
    case QChar::Script_Tamil:
        return QStringLiteral("Tamil");
    case QChar::Script_Thai:
        return QStringLiteral("Thai");
    case QChar::Script_Armenian:
        return QStringLiteral("Armenian");
    case QChar::Script_Georgian:
        return QStringLiteral("Georgian");
    case QChar::Script_Ethiopic:
        return QStringLiteral("Ethiopic");
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return QStringLiteral("Japanese kana");
    case QChar::Script_Han:
        return QStringLiteral("Chinese and Japanese characters");
    case QChar::Script_Hangul:
        return QStringLiteral("Korean");
    default:
        // Four digits are a minimum, so U+2603 keeps four and U+1F600 gets five; toUpper() is
        // there because arg() writes hex digits in lower case. Each such character makes its own
        // entry in the notice, while a listed script makes one for all its letters.
        return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
}

// Shaping joins Arabic letters and sets Devanagari's vowel signs; without
// it, as the Latin text is set, they print apart.
QFont ShapedFor(QFont font, const QString& text) {
    // One such letter turns shaping on for the whole text, Latin part included. Surrogate halves
    // lie above the limit too, so characters beyond U+FFFF are shaped; Greek and Cyrillic lie
    // below it and are not.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0590; }))
        font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace

std::string MissingFontNotice(const QStringList& scripts) {
    if (scripts.isEmpty())
        return {};
    return QStringLiteral("The PDF found no font on this computer for %1: those letters print as "
                          "empty boxes. Install the Debian package fonts-noto-core "
                          "(fonts-noto-cjk for Chinese and Japanese) and make the PDF again.")
        .arg(scripts.join(QStringLiteral(", ")))
        .toStdString();
}

void LoadPrintFonts() {
    // A local static is initialised once, at the first call, so later sheets do not register the
    // files again.
    static const bool loaded = [] {
        const QStringList families = QFontDatabase::families();
        const auto load = [](const char* file) {
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                              QLatin1String(file));
        };
        // The comparison is of whole names: an installed "DejaVu Sans Mono" does not count as
        // "DejaVu Sans", so each family gets its own test.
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
    // Device units per point: at 1200 dpi this is 16.67, and pt(72) gives 1200.
    unit_ = device.logicalDpiY() / 72.0;
    width_ = device.width();
    height_ = device.height();
    // The lowest 22 points are closed to the cursor. The page number takes the last 14 of them,
    // which leaves 8 clear above it.
    bottom_ = height_ - pt(22);
    // minCell is set outright, to 10 mm or about 28.3 points, whatever the scale above 1. The
    // others are multiplied: at 1.5 searchCell goes from 22 to 33 and crossCell from 24 to 36.
    if (scale_ > 1) {
        // Texts grow through textFont; the grids' squares grow here.
        measures_.minCell = 72 / 25.4 * 10;
        measures_.searchCell *= scale_;
        measures_.crossCell *= scale_;
        measures_.gridGap *= scale_;
    }
    const std::string picture = ClipArtNamedIn(state.ClipArtTag);
    // Without a picture name, or when loading fails, clipArt_ stays null and drawHeading() gives
    // the text the whole width.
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
    font.setFamilies(QStringList{kTextFamily} + kFallbackFamilies);
    font.setPointSizeF(points);
    // Without shaping there are no ligatures: "ff" is read back (searched,
    // copied) from the PDF as the two letters the list holds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// No scale is applied here, unlike in textFont(): 12 points stay 12 on a large print sheet, so the
// caller passes a size that already suits its squares.
QFont PrintSheet::gridFont(double points, bool bold) const {
    QFont font(kGridFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

TextBlock PrintSheet::block(const QFont& font, const QString& text, double width,
                            Qt::Alignment align, double hang) const {
    // textHeight() comes through here as well, so a text that is measured but not drawn still
    // counts for scriptsWithoutFont().
    noteMissingGlyphs(font, text);
    return TextBlock(ShapedFor(font, text), text, width, &device_, align, hang);
}

double PrintSheet::hang(const QFont& font, const QString& text) const {
    return NumberHang(font, text, &device_);
}

TextBlock PrintSheet::numbered(const QFont& font, const QString& text, double width) const {
    return block(font, text, width, Qt::AlignLeft, NumberHang(font, text, &device_));
}

// Measures with the font exactly as given: unlike block(), it neither notes missing letters nor
// turns shaping on.
double PrintSheet::advance(const QFont& font, const QString& text) const {
    return QFontMetricsF(font, &device_).horizontalAdvance(text);
}

double PrintSheet::textHeight(const QFont& font, const QString& text, double width) const {
    return block(font, text, width).height();
}

void PrintSheet::noteMissingGlyphs(const QFont& font, const QString& text) const {
    for (const char32_t c : text.toUcs4()) {
        // Each code point is judged once per sheet, with the font it first comes in. checked_ and
        // missing_ are mutable so that the measuring methods, which end up here, can stay const.
        if (c < 0x80 || checked_.contains(c))
            continue;
        checked_.insert(c);
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Format ||
            category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        // Qt's own answer, its fallback fonts included: what it cannot find
        // prints as an empty box.
        const bool found = QFontMetricsF(font, &device_).inFontUcs4(c);
        const QString script = ScriptName(c);
        // Scripts stay in the order they were first met, each once; hiragana and katakana share a
        // name and so make one entry.
        if (!found && !missing_.contains(script))
            missing_.append(script);
    }
}

double PrintSheet::drawText(const QFont& font, const QString& text, double x, double y,
                            double width, int flags) {
    // The mask keeps the horizontal alignment alone, so vertical flags have no effect. The cursor
    // is not moved and no page is started: the caller uses the returned height for that.
    const TextBlock laid = block(font, text, width, Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
    painter_.setFont(font);
    laid.draw(painter_, QPointF(x, y));
    return laid.height();
}

void PrintSheet::flow(const PrintItem& item) {
    // An item that would fit on an empty page moves there whole. A taller one has to be cut
    // anyway, so it starts in the room left here.
    if (item.height > room() && !atTop() && item.height <= pageRoom())
        nextPage();
    double from = 0;
    for (;;) {
        // For an item 1000 high with 300 left here and 600 on a full page: a line end at 280 makes
        // the first part 0 to 280, the next may reach 880, and one ending at 870 leaves 870 to
        // 1000 for the third page.
        double to = item.height;
        if (to - from > room()) {
            to = item.cutAtOrAbove(from + room());
            // A cut no lower than `from` means that not one more line fits here. The same part is
            // then tried again on a new page, and if this already is the top of one, the cut is
            // forced so that the loop moves on.
            if (to <= from) {
                if (!atTop()) {
                    nextPage();
                    continue;
                }
                to = from + room(); // a line taller than a page
            }
        }
        // The frame goes first so that its shading lies under the text.
        if (item.frame)
            item.frame(painter_, y_, from, to);
        // A piece counts from its own top, hence the subtraction: with `from` at 280, a piece at
        // 300 gets -20 and is drawn 20 below the cursor.
        for (const PrintItem::Piece& piece : item.pieces)
            piece.text.draw(painter_, QPointF(piece.x, y_), from - piece.y, to - piece.y);
        y_ += to - from;
        if (to >= item.height)
            break;
        from = to;
        nextPage();
    }
}

void PrintSheet::paragraph(const QFont& font, const QString& text, double after, int flags,
                           double indent) {
    PrintItem item;
    // The indent, in device units, is taken off the width and added to x, so the right edge stays
    // put. `after` is in points.
    item.pieces.push_back(
        {block(font, text, width_ - indent, Qt::Alignment(flags) & Qt::AlignHorizontal_Mask),
         indent, 0});
    item.height = item.pieces.back().text.height();
    painter_.setFont(font);
    flow(item);
    y_ += pt(after);
}

void PrintSheet::startPage(bool key) {
    // A painter begun on a paged device already stands on its first page, so a new one is asked
    // for from the second on.
    if (page_ > 0)
        device_.newPage();
    ++page_;
    key_ = key;
    y_ = 0;
    // With top_ at the page's full height atTop() holds, so flow(), which the subtitle and "Answer
    // Key" go through, cannot call nextPage() and start this method over. The real value is set at
    // the end.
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
    // The cursor now stands at the new page's top_, so any y the caller read before belongs to the
    // page left behind.
    nextPage();
    return true;
}

void PrintSheet::drawHeading() {
    const bool picture = !clipArt_.isNull();
    const double art = picture ? pt(40) : 0;
    const double gap = picture ? pt(8) : 0;
    // Room is kept on both sides so that the text stays centred: on a page 540 points wide, 540 -
    // 2 * (40 + 8) leaves 444.
    const double textWidth = width_ - 2 * (art + gap);
    const QString family = QFontDatabase::families().contains(FromCp1252(state_.HeadingFontName))
                               ? FromCp1252(state_.HeadingFontName)
                               : kTextFamily;
    QFont font(family);
    font.setFamilies(QStringList{family} + kFallbackFamilies);
    font.setStyleStrategy(QFont::PreferNoShaping);
    // -1 alone stands for "set"; any other value, 1 included, leaves the style off.
    font.setBold(state_.HeadingBold == -1);
    font.setItalic(state_.HeadingItalic == -1);
    font.setUnderline(state_.HeadingUnderline == -1);
    const int size = std::clamp(SizeNumber(state_.HeadingSize), 1, 10);
    // Size 1 gives 13, raised to 14; size 3 gives 19; size 7 gives 31, lowered to 30. The scale
    // comes after the limits, so at 1.5 the range is 21 to 45.
    double points = std::clamp(10.0 + 3.0 * size, 14.0, 30.0) * scale_;
    const QString text = DecodedText(state_.HeadingText).simplified();
    font = ShapedFor(font, text);
    // A long heading is set smaller before it is wrapped.
    for (; points > 14 * scale_; points -= 1) {
        font.setPointSizeF(points);
        if (QFontMetricsF(font, &device_).horizontalAdvance(text) <= textWidth)
            break;
    }
    // Needed when the loop did not run: a heading that starts at the smallest size has no size set
    // in its font yet.
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device_);
    const TextBlock laid = block(font, text, textWidth, Qt::AlignHCenter);
    const double h = std::max(laid.height(), art);
    // A wrapped heading counts as filling textWidth, which keeps the pictures within the page.
    const double used = std::min(metrics.horizontalAdvance(text), textWidth);
    laid.draw(painter_, QPointF(art + gap, y_ + (h - laid.height()) / 2));
    if (picture) {
        const QSizeF box = QSizeF(clipArt_.size()).scaled(QSizeF(art, art), Qt::KeepAspectRatio);
        const double top = y_ + (h - box.height()) / 2;
        // In points, with a width of 540 and 200 used, the text starts at 170, the left picture
        // ends at 162 and the right one begins at 378.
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
    // Takes back 6 of the 10 points drawHeading() left, so the subtitle stands 4 below the
    // heading.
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
