#pragma once
// The colour picker of the formatting dialogs: the colours its caller offers
// (the 48 basic colours) as a grid of swatches, 8 a row, and nothing to
// define colours of one's own. Arrow keys move between swatches (each
// selects as it takes the focus), Enter or a double click chooses, Escape
// cancels.
#include "platform/Platform.h"

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace lq {

class BasicColorDialog : public QDialog {
  public:
    // `initial` (0x00BBGGRR) is selected when it is one of `colors`.
    BasicColorDialog(QWidget* parent, const QList<PickerColor>& colors, std::int32_t initial);

    // The colour number of the selected swatch; -1 while none is selected.
    std::int32_t Chosen() const { return chosen_; }

    // Shows the picker and waits; false when cancelled.
    static bool Pick(QWidget* parent, const QList<PickerColor>& colors, std::int32_t initial,
                     std::int32_t& chosen);

    // The spoken name of a swatch with its #RRGGBB ("Light red, #FF8080"), by
    // its index from 0.
    QString ColorName(int index) const;

  private:
    void Select(int index);
    void Rove(int index);
    void MoveFocus(int from, int dRow, int dColumn);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<PickerColor> colors_;
    QButtonGroup* swatches_ = nullptr;
    QLabel* chosenLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::int32_t chosen_ = -1;
};

} // namespace lq
