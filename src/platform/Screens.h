#pragma once
// Opening a screen. Each screen is loaded afresh (its initial values shown
// again), reads what it needs from State() and closes itself when it moves on.
// Each function is defined beside the screen it opens.
class QWidget;

namespace lq {

void OpenSplashBack();
void OpenTitle();  // brings it to the front when it is still open
void CloseTitle(); // from the program: the program goes on
void OpenChooseList();
void OpenWizBack(); // closes any open backdrop first
void CloseWizBack();
void OpenPickWords();
void OpenQuizOptions(); // word search options
void OpenPuzzleSize();
void OpenCrossOption1();
void OpenCrossOption2();
void OpenGetQuizType();
void OpenGetEmailOptions();
void OpenGetConfirmMessage();
void OpenPleaseWait2(); // runs GenerateActivity once painted
void ClosePleaseWait2();
// The results screen. Producers empty Lists() and fill them first (the
// screen's load empties them); the screen shows what they left there.
void OpenFormatForm();
void OpenSaveSteps();
// The list screens. The first three open over the title screen, which stays.
void OpenCreateList();
void OpenEditChooseList();
void OpenDeleteList();
void OpenMakeNewList(); // the new list builder, for State().NewListName
void OpenEditList();    // the list editor, for State().ListName
void OpenProgramOptions();
// "Import List" (the open-file dialog, then the preview) and "Export List".
void OpenImportList(QWidget* owner);
void OpenExportList(QWidget* owner);

// The visible top-level window of that object name, or nullptr (tests).
QWidget* FindScreen(const char* objectName);

// Ends the program at once, without a question: closes every window and
// leaves the event loop. Closing windows alone does not end the program.
void EndProgram();
// True once EndProgram ran in this run (tests; ResetRun clears it).
bool ProgramEnded();

} // namespace lq
