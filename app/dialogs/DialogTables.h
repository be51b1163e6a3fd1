// The attribute tables of a dialog's table boxes, as the dialog run sees them. When
// the main dialog is cancelled, every table of its table boxes is closed with the
// contents it had when the dialog opened restored, and then deleted, so a cancelled
// dialog leaves no edited table behind. The table book that owns the tables installs
// its own object (mInstallDialogTables, with the dialog windows); until it does, a
// dialog has no tables and both steps do nothing.
#pragma once
#include "qvxtypes.h"

class DialogTables {
 public:
  virtual ~DialogTables() = default;
  // Closes the tables of the current dialog's table boxes (the active one released
  // first), keeping their contents (keep 1) or restoring them (keep 0).
  virtual void finish(INT4 keep) { (void)keep; }
  // Deletes the tables of the current dialog's table boxes.
  virtual void close() {}
};
DialogTables& mDialogTables();
void mSetDialogTables(DialogTables* tables);  // nullptr restores the default

// The two steps through the installed object.
void mClgFinishDialogTables(INT4 keep);
void mClgCloseDialogTables();
