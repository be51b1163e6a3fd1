// The small dialogs of the Data window's Editor menu: Go To, Clipboard Settings and
// Move Columns. Each is modal, owned by the current worksheet's Data window.
#pragma once
#include "qvxtypes.h"

// "Go To": a column (number or name) and a row (0 the names row, to 10000000); the
// active cell moves there on OK. Wrong input keeps the dialog open after the message.
void mDEGoToDialog();
// "Clipboard Settings": the text that stands for a missing value on the clipboard
// (at most 20 characters); Reset offers "*".
void mDEClipSettingsDialog();
// "Move Columns": fills the move fields from the selection, runs the dialog and
// moves the selected columns before the chosen place (mDEMoveColumns).
void mDEMoveColumnsCommand();
