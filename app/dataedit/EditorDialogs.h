// The small dialogs of the Data window's Editor menu: Go To, Clipboard Settings and
// Move Columns. Each is modal, owned by the current worksheet's Data window.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Centres a data-editor dialog over the frame's client area (overFrame) or over its
// owner, on the screen's work area when there is neither; never above or left of
// the screen's origin.
void mDECentreDialog(HWND dialog, MBOOL overFrame);
// Runs the dialog template as a modal dialog owned by the current worksheet's Data
// window; its result.
INT_PTR mDERunDialog(const char* name, DLGPROC procedure, LPARAM parameter = 0);

// "Go To": a column (number or name) and a row (0 the names row, to 10000000); the
// active cell moves there on OK. Wrong input keeps the dialog open after the message.
void mDEGoToDialog();
// "Clipboard Settings": the text that stands for a missing value on the clipboard
// (at most 20 characters); Reset offers "*".
void mDEClipSettingsDialog();
// "Move Columns": fills the move fields from the selection, runs the dialog and
// moves the selected columns before the chosen place (mDEMoveColumns).
void mDEMoveColumnsCommand();
