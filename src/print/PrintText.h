#pragma once
// Text on paper, laid out once and then measured, drawn or cut between its
// lines: a word too long for its line breaks between characters, and a
// numbered item's later lines hang under its text, not under its number.
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace lq {

class TextBlock {
  public:
    TextBlock() = default;
    // `hang`: how far the lines after the first stand in from the first.
    TextBlock(const QFont& font, const QString& text, double width, const QPaintDevice* device,
              Qt::Alignment align = Qt::AlignLeft, double hang = 0);

    double height() const { return height_; }
    int lineCount() const { return static_cast<int>(tops_.size()); }
    // A line's top and bottom below the block's top.
    double lineTop(int i) const { return tops_[static_cast<std::size_t>(i)]; }
    double lineBottom(int i) const { return bottoms_[static_cast<std::size_t>(i)]; }
    const std::vector<double>& bottoms() const { return bottoms_; }
    // Whether a line runs across `at` (below the block's top).
    bool crossed(double at) const;

    // The whole block with its top left at `at`.
    void draw(QPainter& painter, QPointF at) const { draw(painter, at, 0, kAll); }
    // The lines lying between `from` and `to` (below the block's top), drawn
    // as if the block's top stood at `at` shifted up by `from`.
    void draw(QPainter& painter, QPointF at, double from, double to) const;

    static constexpr double kAll = std::numeric_limits<double>::max();

  private:
    std::shared_ptr<QTextLayout> layout_;
    std::vector<double> tops_, bottoms_;
    double height_ = 0;
};

// The width a numbered text's later lines hang by: that of its number, its
// parenthesis and the spaces after them ("12)  "), or 0 without one.
double NumberHang(const QFont& font, const QString& text, const QPaintDevice* device);

// One block of a page (a question with its choices, a row of a table): its
// texts at their places below the block's top, and what else it draws (a
// shading, borders, a writing line) for the part of it from `from` to `to`
// drawn at `top`.
struct PrintItem {
    struct Piece {
        TextBlock text;
        double x = 0, y = 0;
    };
    std::vector<Piece> pieces;
    double height = 0;
    std::function<void(QPainter&, double top, double from, double to)> frame;

    // Where the item may be cut at or above `most`: the lowest line end of
    // any piece that no other piece's line crosses; 0 when there is none.
    double cutAtOrAbove(double most) const;
};

} // namespace lq
