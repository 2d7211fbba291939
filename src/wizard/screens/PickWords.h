#pragma once
// The word picker: the teacher marks the words the activity uses.
//
// Controls: Directions, TheWords, TheDefs (hidden), Label1, Label2,
// ChooseRandom ("Choose All Words"), Command1 ("CLEAR All Selections"),
// Command2 ("Continue>"), Command3 ("<Go Back"), Timer1.
#include "wizard/screens/WizardWindow.h"

#include <QTimer>

class QListWidget;

namespace lq {

class PickWords : public WizardWindow {
    Q_OBJECT
  public:
    PickWords();

    // "Make Best Puzzle": marks every usable word and goes on to generation
    // unseen; with fewer than two words the screen stays for the teacher.
    void BestChoice();

  private:
    void LoadPickerWords();
    void RecountMarks();
    void ClearAllSelections();
    void ChooseAllWords();
    void MarkFirst(int count);
    void Continue();
    void Tick();

    QListWidget* words_;
    QListWidget* defs_;
    QLabel* label1_;
    QLabel* label2_;
    QTimer timer_{this};
    int marked_ = 0;
    bool wordsRemoved_ = false;
    bool noWords_ = false;
    bool truncated_ = false;
    std::string loadFailure_;
    bool updating_ = false; // selection changed by the program, not the teacher
    bool messageUp_ = false;
};

// Opens the word picker and returns it (the crossword's best-puzzle road).
PickWords* OpenPickWordsScreen();

} // namespace lq
