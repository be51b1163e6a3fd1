// The table book's part in a dialog run: when a dialog closes, the tables of its
// table boxes are released and closed, keeping or restoring what they hold, and when
// the main dialog is cancelled they are deleted.
#pragma once
#include "qvxtypes.h"

// Installs the table book's steps into the dialog run (DialogTables.h).
void mInstallDialogTables();
// The two steps on the current dialog's table boxes.
void mClgFinishTablesOfDialog(INT4 dialog, INT4 keep);
void mClgDeleteTablesOfDialog(INT4 dialog);
