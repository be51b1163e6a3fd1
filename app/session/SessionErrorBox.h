// The error box of generated commands run while the command language is off: the
// output they wrote was captured instead of shown (mSessionCaptureText); after an
// error it is shown in the dialog "Errorbox", which offers to reopen the last
// dialog ("&Re-edit Last Dialog") or to go back to the prompt.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"

// Centres a dialog over its owner (over the work area when it has none).
void mSessionCentreDialog(HWND dialog);

// Turns the capture mode off.
void mSessionEndCapture();

// Runs the dialog "Errorbox" owned by `owner` on a text: 1 when closed with
// "&Re-edit Last Dialog", 0 with Cancel, -1 when closed with the close box (the
// caller then frees the captured text).
INT4 mSessionRunErrorBox(HWND owner, const std::string& text);

// The whole error box of the Session window: the captured text shown, the capture
// mode ended, the pending Session output discarded unwritten and, when the user
// chose to re-edit, the request that makes the next line fetch reopen the last
// dialog.
void mSessionShowErrorBox();
