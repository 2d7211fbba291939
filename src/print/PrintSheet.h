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
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace lq {

inline const QString kTextFamily = QStringLiteral("DejaVu Sans");
inline const QString kGridFamily = QStringLiteral("DejaVu Sans Mono");

// Makes sure the text and grid fonts are known to Qt, from their installed
// files when fontconfig does not list them.
void LoadPrintFonts();

class PrintSheet {
  public:
    // `scale` sets every text's size (1.5 for large print) and the least
    // size of a grid's squares.
    PrintSheet(const ActivityState& state, const std::filesystem::path& picturesFolder,
               QPagedPaintDevice& device, QPainter& painter, double scale = 1.0);

    QPainter& painter() { return painter_; }
    QPagedPaintDevice& device() { return device_; }
    const ActivityState& state() const { return state_; }
    double scale() const { return scale_; }
    // The least side of a grid's square, device units, where the grid still
    // fits its page at that size: 10 mm for large print, else none.
    double leastCell() const { return scale_ > 1 ? pt(10 * 72 / 25.4) : 0; }
    // Lengths in points (1/72 inch) to device units and back.
    double pt(double points) const { return points * unit_; }
    double left() const { return 0; }
    double width() const { return width_; }
    double height() const { return height_; }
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

    // Fonts of the sheet, in points before the sheet's scale.
    QFont textFont(double points, bool bold = false, bool italic = false) const;
    // A text sized by a grid's square, which already holds the scale.
    QFont cellTextFont(double points) const;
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
    // "Name: ____  Date: ____".
    void nameAndDate();
    // The directions paragraph in bold italics.
    void directions(const QString& text);

  private:
    void drawHeading();
    void drawSubtitle();

    const ActivityState& state_;
    QPagedPaintDevice& device_;
    QPainter& painter_;
    QImage clipArt_;
    double unit_ = 1;
    double scale_ = 1;
    double width_ = 0;
    double height_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    double top_ = 0; // below the heading
    int page_ = 0;
    bool key_ = false;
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
// A study guide as flash cards: eight a sheet, the words on the front pages
// and the meanings on the back pages, placed for printing on both sides.
void PrintStudyCards(PrintSheet& sheet, const HandOverLists& lists);

// The activity's name, as a subtitle under a heading that does not hold it.
QString ActivityName(int kind);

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
