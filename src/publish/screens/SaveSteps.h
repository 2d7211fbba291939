#pragma once
// The save screen: the directory, the new folder's name, and the save of
// every file of the temp folder into it.
#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lq {

// The directory the save screen starts in: the stored default when it still
// exists, else the program's own proposal, which a first save may yet make.
QString SaveStepsDirectory();

class SaveSteps : public QDialog {
  public:
    // The results screen as `owner` keeps the window in front of it.
    explicit SaveSteps(QWidget* owner = nullptr);

  private:
    void ChangeSaveDirectory();
    void SaveFolder();
    void HowToPublish();
    // The box for play.htm, in the group of optional files `step`.
    void AddPlayPageBox(QWidget* step);
    // Puts play.htm in or out of the files to save; false when it cannot be
    // written (the teacher has been told).
    bool PreparePlayPage(std::vector<std::string>& files);

    QLabel* directoryLabel_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    // The package for a learning platform, with its pass mark.
    QCheckBox* scormBox_ = nullptr;
    QSpinBox* passMark_ = nullptr;
    QCheckBox* playPage_ = nullptr;
    QCheckBox* playTimer_ = nullptr;
    QString saveDirectory_;
    QString startDirectory_; // where the directory picker starts
    std::vector<std::string> tempFiles_;
};

} // namespace lq
