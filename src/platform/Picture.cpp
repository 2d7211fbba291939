/*
 * Loads pictures and paints them behind a window's contents. The file is read whole and decoded
 * from memory, and the widget keeps the pixmap, so repainting never touches the file again. An
 * event filter on the window passes each new size to its background picture.
 */
#include "platform/Picture.h"

#include "base/TextFile.h"
#include "platform/Platform.h"

#include <QBuffer>
#include <QEvent>
#include <QImageReader>
#include <QPainter>

namespace lq {

QImage ReadPictureFile(const QString& path, QString* notAFile) {
    if (notAFile)
        notAFile->clear();
    if (path.isEmpty())
        return {};
    const std::filesystem::path file = QStringToPath(path);
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        if (notAFile && IsNoRegularFile(file))
            *notAFile = QString::fromStdString(bytes.message());
        return {};
    }
    QByteArray data = QByteArray::fromStdString(*bytes);
    // `data` holds its own copy, so the first one is released before decoding needs memory for the
    // image.
    bytes->clear();
    bytes->shrink_to_fit();
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The buffer carries no file name; the content decides the format, so a PNG named .jpg still
    // loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QPixmap ReadPixmapFile(const QString& path) {
    return QPixmap::fromImage(ReadPictureFile(path));
}

StretchedPicture::StretchedPicture(QWidget* parent) : QWidget(parent) {
    // Mouse events go to what lies under the picture, so it never swallows a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StretchedPicture::SetPicture(const QString& path) {
    pixmap_ = ReadPixmapFile(path); // null when missing or unreadable
    update();
}

void StretchedPicture::SetPicture(const std::filesystem::path& path) {
    SetPicture(QString::fromStdString(path.string()));
}

void StretchedPicture::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!cover_) {
        painter.drawPixmap(rect(), pixmap_);
        return;
    }
    // A 100x50 picture in a 200x200 area grows to 400x200 and is drawn from x = -100, losing 100
    // pixels on each side.
    const QSize shown = pixmap_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target((width() - shown.width()) / 2, (height() - shown.height()) / 2,
                       shown.width(), shown.height());
    painter.drawPixmap(target, pixmap_);
}

namespace {

// Keeps the picture covering its window.
class FollowSize : public QObject {
  public:
    // Owned by the picture, so the filter goes when the picture does.
    FollowSize(QWidget* window, StretchedPicture* picture) : QObject(picture), picture_(picture) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            picture_->setGeometry(0, 0, picture_->parentWidget()->width(),
                                  picture_->parentWidget()->height());
            picture_->lower();
        }
        return false;
    }

  private:
    StretchedPicture* picture_;
};

} // namespace

StretchedPicture* SetBackgroundPicture(QWidget* window, const std::filesystem::path& path) {
    auto* picture = new StretchedPicture(window);
    picture->setObjectName("BackgroundPicture");
    picture->SetPicture(path);
    // The filter sees only later resizes, so the present size is set here.
    picture->setGeometry(0, 0, window->width(), window->height());
    picture->lower();
    picture->show();
    new FollowSize(window, picture);
    return picture;
}

} // namespace lq
