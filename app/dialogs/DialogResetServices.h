// What the session restart asks of the dialog engine: resetting the calculator and
// query dialogs, deleting the graph dialogs' saved attribute tables and forgetting
// the cached dialog.
//
// The calculator and query resets go to the installed DialogResets: the frame
// installs one at start-up that clears the calculator's and the Use-rows dialog's
// memories; the default does nothing, and tests observe the resets by installing
// their own. The table deletion removes the attribute tables' temporary files
// (TableFiles.h) and then tells the installed object; the cached dialog is real
// state.
#pragma once
#include <string>

void mCalcDlgReset();
void mQueryDlgReset();
// Deletes every temporary file of the attribute tables and forgets their numbers.
void mClgDeleteTableTempFiles();

// The dialog engine's cached dialog id (-1: none) and its temporary file ("" when none).
struct ClgDialogCache {
  int id = -1;
  std::string tempFile;
};
ClgDialogCache& mClgDialogCache();
// Forgets the cached dialog: the id becomes -1 and a held temporary file is deleted
// and forgotten.
void mClgForgetCachedDialog();

// The resets behind mCalcDlgReset, mQueryDlgReset and mClgDeleteTableTempFiles (see
// qvxservice.h for replacing them).
class DialogResets {
 public:
  virtual ~DialogResets() = default;
  virtual void calcDlgReset() {}
  virtual void queryDlgReset() {}
  virtual void deleteTableTempFiles() {}
};
DialogResets& mDialogResets();
void mSetDialogResets(DialogResets* resets);  // nullptr restores the default
