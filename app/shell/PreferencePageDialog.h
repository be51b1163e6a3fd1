// What the preference pages' dialogs share: running a page's template modally and
// opening its help topic.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Runs the dialog template modally, owned by the window, with the procedure; its
// result, 0 when the dialog could not be shown.
INT4 mRunPageDialog(MHWND owner, const char* templateName, DLGPROC procedure);
// Opens the help topic of the main help file.
void mShowPageHelp(INT4 topic);
