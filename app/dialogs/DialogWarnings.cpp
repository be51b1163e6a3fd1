// The dialog engine's message boxes (see DialogWarnings.h).
#include "dialogs/DialogWarnings.h"

#include <string>

#include "qvxbase.h"
#include "worksheet/WorksheetPreferences.h"

namespace {
// The texts go out through mMessageBox; only warnings built by mClgWarningBox raise the shared
// flag, which the dialogs' message filter reads through mClgMessageBoxUp.
constexpr UINT4 kIconStop = 0x10, kIconExclamation = 0x30;
}  // namespace

// The state is created on the first call and shared by reference, so a write through one call is
// seen by the next.
ClgWarningState& mClgWarningState() {
  static ClgWarningState state;
  return state;
}

void mClgWarningBox(const char* text1, const char* text2, const char* text3, const char* text4) {
  std::string text;
  for (const char* t : {text1, text2, text3, text4})
    if (t) text += t;
  // Set before the box opens, because the message filter passes keys and clicks on untouched while
  // it is true; otherwise Tab or Enter could trigger the dialog's own text check.
  mClgWarningState().boxUp = true;
  mMessageBox(text.c_str(), mProgramTitle(), kIconExclamation);
  mClgWarningState().boxUp = false;
}

bool mClgMessageBoxUp() { return mClgWarningState().boxUp; }

void mClgTooLongCommandBox() {
  mClgWarningBox("This dialog would generate too long of a session command.\n\n", "Try using column numbers instead of names, ",
                 "doing this command in more than one step, ", "or restructuring your data.");
}

void mClgRestoringWidthBox() { mClgWarningBox("Restoring default input width.", nullptr, nullptr, nullptr); }

// The path serves as the box's title, and a null one becomes an empty title.
void mClgFileNotFoundBox(const char* path) { mMessageBox("File not found", path ? path : "", kIconExclamation); }

void mClgDialogNotAvailableBox() { mMessageBox("Dialog not available.", mProgramTitle(), kIconStop); }
