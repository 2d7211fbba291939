#pragma once
// The sheet every printed activity is laid out on: the heading and page
// number on each page, a cursor that moves down the page, and a new page
// (with its heading) whenever the next block does not fit.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "text/CharacterReferences.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace lq {

inline const QString kTextFamily = QStringLiteral("DejaVu Sans");
inline const QString kGridFamily = QStringLiteral("DejaVu Sans Mono");
// Where Qt looks, in order, for a letter the text font lacks: Debian's Noto
// fonts (fonts-noto-core, fonts-noto-cjk) hold the other writing systems.
inline const QStringList kFallbackFamilies = {
    QStringLiteral("Noto Sans"),           QStringLiteral("Noto Sans Arabic"),
    QStringLiteral("Noto Sans Hebrew"),    QStringLiteral("Noto Sans Devanagari"),
    QStringLiteral("Noto Sans CJK JP"),    QStringLiteral("Noto Sans Thai"),
    QStringLiteral("Noto Sans Armenian"),  QStringLiteral("Noto Sans Georgian"),
    QStringLiteral("Noto Sans Bengali"),   QStringLiteral("Noto Sans Tamil"),
    QStringLiteral("Noto Sans Ethiopic"),  QStringLiteral("Noto Sans Symbols"),
    QStringLiteral("Noto Sans Symbols2"),  QStringLiteral("Noto Color Emoji"),
};

// The teacher's message for the writing systems the PDF found no font for
// (their letters print as empty boxes); "" when none.
std::string MissingFontNotice(const QStringList& scripts);

// Makes sure the text and grid fonts are known to Qt, from their installed
// files when fontconfig does not list them.
void LoadPrintFonts();

class PrintSheet {
  public:
    PrintSheet(const ActivityState& state, const std::filesystem::path& picturesFolder,
               QPagedPaintDevice& device, QPainter& painter);

    QPainter& painter() { return painter_; }
    // Lengths in points (1/72 inch) to device units and back.
    double pt(double points) const { return points * unit_; }
    double left() const { return 0; }
    double width() const { return width_; }
    double bottom() const { return bottom_; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    double room() const { return bottom_ - y_; }

    // Starts the first worksheet page, or a new page: the heading, and on
    // the key's pages "Answer Key" beneath it.
    void startPage(bool key);
    // A new page of the same part (worksheet or key).
    void nextPage() { startPage(key_); }
    // A new page when `height` does not fit below the cursor; true when one
    // was started.
    bool ensureRoom(double height);

    // Fonts of the sheet, in points.
    QFont textFont(double points, bool bold = false, bool italic = false) const;
    QFont gridFont(double points, bool bold = true) const;

    // Positions and sizes below are device units.
    // Wrapped text in `width` from (x, y); returns its height.
    double textHeight(const QFont& font, const QString& text, double width) const;
    double drawText(const QFont& font, const QString& text, double x, double y, double width,
                    int flags = Qt::AlignLeft);
    // A paragraph at the cursor across the whole width, flowing to a new page
    // when it does not fit, and the cursor below it plus `after` points.
    void paragraph(const QFont& font, const QString& text, double after, int flags = Qt::AlignLeft,
                   double indent = 0);
    // The writing systems of the text drawn so far that no font holds.
    const QStringList& scriptsWithoutFont() const { return missing_; }
    // "Name: ____  Date: ____".
    void nameAndDate();
    // The directions paragraph in bold italics.
    void directions(const QString& text);

  private:
    void drawHeading();
    void noteMissingGlyphs(const QFont& font, const QString& text);

    const ActivityState& state_;
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QImage clipArt_;
    double unit_ = 1;
    double width_ = 0;
    double height_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    double top_ = 0; // below the heading
    int page_ = 0;
    bool key_ = false;
    QSet<char32_t> checked_;
    QStringList missing_;
};

// One activity's pages: the worksheet, then (but for a study guide) the key
// from a new page.
void PrintWordSearch(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists);
void PrintCrossword(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists);
void PrintScramble(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists);
void PrintStudyGuide(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists);
void PrintFillIn(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists);
void PrintMultipleChoice(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws);

// Items down the page, each a block `height(i)` device units high drawn by
// `draw(i, y)`, each whole on one page.
template <typename Height, typename Draw>
void FlowItems(PrintSheet& sheet, std::size_t count, Height height, Draw draw) {
    for (std::size_t i = 0; i < count; ++i) {
        const double h = height(i);
        sheet.ensureRoom(h);
        draw(i, sheet.y());
        sheet.setY(sheet.y() + h);
    }
}

} // namespace lq
