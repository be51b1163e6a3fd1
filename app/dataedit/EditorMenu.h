// The Data window's Editor menu ("DataEditor"): which items are enabled, checked
// and how two are labelled, the commands 2005 to 2085, and the navigation the menu
// and the in-cell edit control share (next column, next row, entry direction,
// compressed display, the brushed rows). The dialogs behind the menu are in
// EditorDialogs.h.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Brings the items of the Editor menu up to date for the current worksheet's Data
// window (every item from 2005 to 2080 disabled while the window is not active).
// ready: a menu command may run now.
void mDEUpdateMenu(HMENU menu, MBOOL ready);
// Carries out a command of the Editor menu; 1 when the id was one of the menu's.
MBOOL mDEDoMenuCommand(INT4 command);

// 1 when Edit > Undo can undo something: a pending change of the active cell, or
// the editor's last operation.
MBOOL mDECanUndo();
// The two Ctrl+Enter moves: to row 1 of the next column shown, or to the first
// column (shown) of the next row.
void mDEMoveToNextColumn();
void mDEMoveToNextRow();
// 1 across, 0 down; the corner cell, where the direction is drawn, is repainted.
void mDEChangeEntryDirection(INT4 direction);
// Turns the compressed display on or off; nothing while a cell change is pending,
// when allowed is 0, or when the display already is so.
void mDESetCompressed(MBOOL on, MBOOL allowed);
// Alt+Enter to the in-cell edit control: edit mode on, or the cell accepted.
void mDEEditActiveCell();
// The next (or previous) brushed row from the active row, wrapping around; 0 when
// no row is brushed.
INT4 mDENextBrushedRow(INT4 row, MBOOL backward);

// A column typed by the user: a number 1 to 1000 (after an optional C), or a
// column's name (apostrophes removed). 0 with the invalid-value message otherwise.
MBOOL mDEParseColumnRef(const char* text, INT4& column);
