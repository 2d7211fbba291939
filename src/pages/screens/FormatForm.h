#pragma once
// The results screen: previews of the main page and the answer key, the
// formatting buttons, the save, back to the title screen and quit.
#include <QMainWindow>

class QLabel;
class QPushButton;
class QGroupBox;

namespace lq {

class FormatForm : public QMainWindow {
  public:
    FormatForm();

    // Closes the screen without the quit question (the program moves on).
    void CloseQuietly();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void PreviewMainPage();
    void PreviewAnswerKey();
    void Save();
    void BackToTitle();
    void Quit();
    bool AskQuit();
    void PlaceControls();
    void ScaleFonts(double scale);

    QLabel* label1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command8_ = nullptr;
    QPushButton* command2_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    double baseFontSize_ = 9.0; // points, at 800x600
    double scale_ = 0.0;        // of the fonts now set
    bool quietClose_ = false;
};

} // namespace lq
