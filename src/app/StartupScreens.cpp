// The two start-up screens: the black backdrop that checks the display and
// the maker's splash picture.
#include "base/Display.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace lq {
namespace {

QRect ScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// Borderless, black, takes no input, covers the whole screen.
class SplashBack : public QWidget {
  public:
    SplashBack() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setObjectName("SplashBack");
        setWindowTitle(kProgramName);
        setAttribute(Qt::WA_DeleteOnClose);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        setAutoFillBackground(true);
        setEnabled(false);
        setGeometry(ScreenRect());
        CheckDisplay();
    }

  private:
    static void CheckDisplay() {
        Platform& desktop = Desktop();
        if (NeedsColorWarning(desktop.ScreenColorCount()))
            desktop.Message("This program will run best at a 16-bit color depth or higher. "
                            "Although it will run at your current resolution, it is recommended "
                            "that you change your display settings for the best quality.");
        int width = desktop.ScreenWidthTwips();
        if (NeedsResolutionWarning(width))
            desktop.Message("This program was made to run best at 800x600, resolution. Please be "
                            "aware that running it in the current resolution may cause unexpected "
                            "errors.",
                            Buttons::Ok, QString::fromStdString(NumberWithSign(width)));
    }
};

// The splash picture, centred; gone after 2.5 s or at a click or key.
class HvSplash : public QWidget {
  public:
    explicit HvSplash(QWidget* backdrop)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), backdrop_(backdrop) {
        setObjectName("HvSplash");
        setWindowTitle(kProgramName);
        setAttribute(Qt::WA_DeleteOnClose);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        setAutoFillBackground(true);

        auto* picture = new StretchedPicture(this);
        picture->setObjectName("Image1");
        picture->SetPicture(ImagesFolder() / "hvsplash.jpg");
        QRect screen = ScreenRect();
        // A missing picture leaves a small black box; a picture larger than
        // the screen is shrunk to fit, keeping its shape.
        // It grows with the screen as every other window does.
        QSize size =
            (picture->HasPicture() ? picture->PictureSize() : QSize(480, 320)) * style::Scale();
        if (size.width() > screen.width() || size.height() > screen.height())
            size.scale(screen.size(), Qt::KeepAspectRatio);
        resize(size);
        picture->setGeometry(rect());
        if (!picture->HasPicture()) {
            // Without its picture the splash still says whose it is.
            auto* name = new QLabel(kProgramName, this);
            name->setObjectName("Label1");
            QFont f = name->font();
            f.setPointSizeF(f.pointSizeF() * 3);
            f.setBold(true);
            name->setFont(f);
            name->setStyleSheet("color: white;");
            name->setAlignment(Qt::AlignCenter);
            name->setGeometry(rect());
        }
        move(screen.center() - rect().center());
        setFocusPolicy(Qt::StrongFocus);

        QTimer::singleShot(2500, this, [this] { Finish(); });
    }

  protected:
    void mousePressEvent(QMouseEvent*) override { Finish(); }
    void keyPressEvent(QKeyEvent*) override { Finish(); }

  private:
    void Finish() {
        if (done_)
            return;
        done_ = true;
        OpenTitle();
        if (backdrop_)
            backdrop_->close();
        close();
    }

    QPointer<QWidget> backdrop_;
    bool done_ = false;
};

} // namespace

void OpenSplashBack() {
    auto* backdrop = new SplashBack; // its load checks the display
    backdrop->show();
    QTimer::singleShot(1, backdrop, [backdrop] {
        auto* splash = new HvSplash(backdrop);
        splash->show();
        BringToFront(splash);
        splash->setFocus();
    });
}

} // namespace lq
