#pragma once
// The accented-character picker: a scroll bar over the Windows-1252 codes
// 191 to 255, the character in a box, and buttons that append it to the
// word or the meaning box of the window it serves.
#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace lq {

class CharPicker : public QGroupBox {
  public:
    // `added` runs after each character has been appended.
    CharPicker(QWidget* parent, QLineEdit* wordBox, QLineEdit* meaningBox,
               std::function<void()> added = {});

    // The character of a Windows-1252 code from 191 to 255.
    static QString CharacterOf(int code);

  private:
    void Append(QLineEdit* box);

    QScrollBar* scroll_;
    QLabel* shown_;
    QLineEdit* wordBox_;
    QLineEdit* meaningBox_;
    std::function<void()> added_;
};

} // namespace lq
