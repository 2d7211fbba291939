#pragma once
// Bringing a list in from a file and saving one out to a file, from the title
// screen's toolbar.
#include "lists/import/ListImport.h"
#include "platform/Screens.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace lq {

// The preview of an import: the pairs as they will be stored, the separator,
// the swap switch, the name of the new list and what is skipped and why.
class ImportPreviewDialog : public QDialog {
  public:
    ImportPreviewDialog(QWidget* owner, const QString& path, DecodedFile file);

  private:
    void Refresh();
    void ShowPairs();
    void CheckName();
    void Import();
    ImportChoices Choices() const;

    QString path_;
    DecodedFile file_;
    ImportPreview preview_;
    std::vector<std::string> names_; // the lists stored when the preview opened
    ListFileSize listFile_;
    QString listFileProblem_;

    QComboBox* separator_ = nullptr;
    QLineEdit* customSeparator_ = nullptr;
    QComboBox* pairEnd_ = nullptr;
    QLineEdit* customPairEnd_ = nullptr;
    QCheckBox* swap_ = nullptr;
    QCheckBox* header_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* nameNote_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QLabel* summary_ = nullptr;
    QPlainTextEdit* skipped_ = nullptr;
    QPushButton* import_ = nullptr;
};

} // namespace lq
