#pragma once
// The sheet every printed activity is laid out on: the heading and page
// number on each page, a cursor that moves down the page, and a new page
// (with its heading) whenever the next block does not fit.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "print/PrintText.h"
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

// The sheet's sizes in points, kept together so that a larger print scales
// them all at once.
struct SheetMeasures {
    double minCell = 72 / 25.4 * 5; // 5 mm: the smallest square a pupil reads or writes in
    double searchCell = 22;         // the word search's largest square
    double crossCell = 24;          // the crossword's largest square
    double gridGap = 10;            // under a grid
    double bankText = 10.5;         // the word bank
    double smallestBankText = 8;    // what a bank of words may shrink to
    double bankPad = 2;             // around each word bank entry
    double clueText = 10;           // the crossword's clues
    double smallestClueText = 8.5;  // what the clues may shrink to
    double clueGap = 2.5;           // between two clues
    double titleText = 12;          // "Word Bank", "Across", "Down"
    double keyListText = 10.5;      // the word search key's meanings with their words
};

class PrintSheet {
  public:
    // `scale` sets every text's size (1.5 for large print) and, above 1, the
    // grids' squares: 10 mm at least wherever the grid still fits its page.
    PrintSheet(const ActivityState& state, const std::filesystem::path& picturesFolder,
               QPagedPaintDevice& device, QPainter& painter, double scale = 1.0);

    QPainter& painter() { return painter_; }
    const SheetMeasures& measures() const { return measures_; }
    QPagedPaintDevice& device() { return device_; }
    const ActivityState& state() const { return state_; }
    double scale() const { return scale_; }
    // Lengths in points (1/72 inch) to device units and back.
    double pt(double points) const { return points * unit_; }
    double left() const { return 0; }
    double width() const { return width_; }
    double height() const { return height_; }
    double bottom() const { return bottom_; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    double room() const { return bottom_ - y_; }
    // The room of a page of the current part below its heading.
    double pageRoom() const { return bottom_ - top_; }
    // Where a page of the current part begins below its heading.
    double pageTop() const { return top_; }
    // True at the top of a page, where nothing was drawn below the heading.
    bool atTop() const { return y_ <= top_; }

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
    // Text laid out in `width`, its lines after the first in by `hang`.
    TextBlock block(const QFont& font, const QString& text, double width,
                    Qt::Alignment align = Qt::AlignLeft, double hang = 0) const;
    // How far a numbered text's later lines hang: its number's width.
    double hang(const QFont& font, const QString& text) const;
    // A numbered text ("3)  ...") whose later lines hang under its text.
    TextBlock numbered(const QFont& font, const QString& text, double width) const;
    // The item at the cursor, on a new page when it does not fit here but
    // would on an empty page; one taller than a page is cut between lines
    // and runs on over the next pages. The cursor ends below it.
    void flow(const PrintItem& item);
    // The width of `text` on one line.
    double advance(const QFont& font, const QString& text) const;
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
    // Laying text out is where every text passes, so that is where it is noted.
    void noteMissingGlyphs(const QFont& font, const QString& text) const;
    void drawSubtitle();

    const ActivityState& state_;
    SheetMeasures measures_;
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
    mutable QSet<char32_t> checked_;
    mutable QStringList missing_;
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

} // namespace lq
