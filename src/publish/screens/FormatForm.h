#pragma once
// The results screen: previews of the main page and the answer key, the
// formatting buttons, the save, back to the title screen and quit.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPrintPreviewDialog;
class QPushButton;
class QGroupBox;
class QScrollArea;

namespace lq {

class FormatDialog;

// The file name a PDF of the activity headed `headingText` (Windows-1252, as
// typed) is offered under: the heading as the page shows it, with what a file
// name cannot hold replaced by "_", and ".pdf".
QString SuggestedPdfName(const std::string& headingText);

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
    void PreviewPlayPage();
    void Save();
    void Print();
    void SaveAsPdf();
    // The preview at page width, on the whole screen, with Print and Close
    // in sight.
    void FitPreview(QPrintPreviewDialog* dialog);
    void BackToTitle();
    void Quit();
    bool AskQuit();
    void PlaceControls();
    void ScaleFonts(double scale);
    // Shows formatting dialog `slot`, made by `make` unless it is still open
    // (then it comes to the front instead of opening a second one).
    void ShowFormatDialog(int slot, const std::function<FormatDialog*(QWidget*)>& make);

    QLabel* label1_ = nullptr;
    // The words a crossword left out, when it holds fewer than were marked.
    QScrollArea* leftOutArea_ = nullptr;
    QLabel* leftOut_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command8_ = nullptr;
    QPushButton* playPreview_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    // Beside printing: large print, and for a study guide the flash cards.
    QWidget* printChoices_ = nullptr;
    QCheckBox* largePrint_ = nullptr;
    QCheckBox* cards_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    double baseFontSize_ = 9.0; // points, at 800x600
    double scale_ = 0.0;        // of the fonts now set
    bool quietClose_ = false;
    std::array<QPointer<FormatDialog>, 5> formatDialogs_;
};

} // namespace lq
