#pragma once
// Pictures shown stretched over a widget, and twips as the screens measure.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>

namespace lq {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels (15 twips per pixel), rounded.
constexpr int TwipsToPixels(double twips) {
    double px = twips / kTwipsPerPixel;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Reads a picture file. It is opened as every file the program reads, so a
// FIFO or a device never holds the screen up. A file that is missing,
// unreadable, no regular file or no picture gives a null picture; `notAFile`
// (when given) is then set to the refusal of a folder, FIFO, socket or device
// that says what it is, and left empty otherwise.
QImage ReadPictureFile(const QString& path, QString* notAFile = nullptr);
QPixmap ReadPixmapFile(const QString& path);

// Paints a picture file stretched over its whole area. A missing or
// unreadable picture paints nothing (the widget's background shows).
class StretchedPicture : public QWidget {
    Q_OBJECT
  public:
    explicit StretchedPicture(QWidget* parent = nullptr);
    void SetPicture(const QString& path);
    void SetPicture(const std::filesystem::path& path);
    bool HasPicture() const { return !pixmap_.isNull(); }
    // Keeps the picture's shape: it covers the area and the overflow is cut
    // off evenly, instead of being stretched out of shape.
    void SetCover(bool cover) {
        cover_ = cover;
        update();
    }
    // The picture's own size (empty when none).
    QSize PictureSize() const { return pixmap_.size(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap pixmap_;
    bool cover_ = false;
};

// Puts a StretchedPicture behind every other child of `window`, covering it
// and following its size. Returns it (owned by `window`).
StretchedPicture* SetBackgroundPicture(QWidget* window, const std::filesystem::path& path);

} // namespace lq
