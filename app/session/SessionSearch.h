// The Session window's Find and Replace commands: the system's modeless find and
// replace dialogs over the Session text, reporting through the registered
// find/replace message.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "qvxtypes.h"

// The registered find/replace message.
UINT mSessionFindReplaceMessageId();
// Command 6120 opens the find dialog and 6125 the replace dialog, each only when it
// is not open; the dialog's window (0 when none was opened).
HWND mSessionOpenFindReplace(HWND window, UINT command);
// The handler of the registered message; 0.
LRESULT mSessionFindReplaceMessage(HWND window, const FINDREPLACEA* record);
// Command 6073: searches again with the find dialog's text and choices.
void mSessionFindNext();
// Whether the find dialog's search text is not empty.
INT4 mSessionHasFindText();
// The open find or replace dialog (0 when none), for the message pump's dialog
// messages.
HWND mSessionFindReplaceDialog();
