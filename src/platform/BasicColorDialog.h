#pragma once
// The colour picker of the formatting dialogs: the 48 basic colours as a
// grid of swatches, and nothing to define colours of one's own. Arrow keys
// move between swatches (each selects as it takes the focus), Enter or a
// double click chooses, Escape cancels.
#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace lq {

class BasicColorDialog : public QDialog {
  public:
    // `initial` (0x00BBGGRR) is selected when it is one of the basic colours.
    BasicColorDialog(QWidget* parent, std::int32_t initial);

    // The colour number of the selected swatch; -1 while none is selected.
    std::int32_t Chosen() const { return chosen_; }

    // Shows the picker and waits; false when cancelled.
    static bool Pick(QWidget* parent, std::int32_t initial, std::int32_t& chosen);

    // A short spoken name of a basic colour ("Light red"), by its index 0..47.
    static QString ColorName(int index);

  private:
    void Select(int index);
    void Rove(int index);
    void MoveFocus(int from, int dRow, int dColumn);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QButtonGroup* swatches_ = nullptr;
    QLabel* chosenLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::int32_t chosen_ = -1;
};

} // namespace lq
