// The "Rename Worksheet" dialog: a new title for an open worksheet, checked before
// it is taken (no "[", "]" or "*", not a title an open worksheet has, not of the
// reserved form "Worksheet #").
#pragma once
#include "qvxtypes.h"

// Runs the dialog for the worksheet with that title, owned by the window (the Data
// window whose menu chose it, or the Manage Worksheets dialog). 1 after OK (whether
// or not the name passed), 0 after Cancel.
MBOOL mRenameWorksheetDialog(MHWND owner, const char* title);
// Gives the worksheet with that title the new title (cut to 75 characters) when it
// passes the checks; each refusal shows its message box. 1 when renamed.
MBOOL mRenameWorksheet(const char* title, const char* newTitle);
