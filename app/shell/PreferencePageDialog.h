// What the preference pages' dialogs share: running a page's template modally and
// opening its help topic.
#pragma once
#include <windows.h>

#include <span>

#include "qvxtypes.h"

// Runs the dialog template modally, owned by the window, with the procedure; its
// result, 0 when the dialog could not be shown.
INT4 mRunPageDialog(MHWND owner, const char* templateName, DLGPROC procedure);
// Opens the help topic of the main help file.
void mShowPageHelp(INT4 topic);


// A page dialog of save boxes: Set All and Clear All tick or clear every box, Help
// opens the page's topic, OK hands the choice to `confirm` and ends with 1, Cancel
// ends with 0. `show` fills the boxes when the dialog opens, after centring it.
struct SaveBoxDialog {
  std::span<const int> boxes;
  int setAll;
  int clearAll;
  INT4 helpTopic;
  void (*show)(HWND dialog);
  void (*confirm)(HWND dialog);
};
INT4 mRunSaveBoxDialog(MHWND owner, const char* templateName, const SaveBoxDialog& dialog);
