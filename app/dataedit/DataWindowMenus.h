// The Data window's popup menus, copied from the frame's menu bar: each item keeps
// its state and shows its text without the accelerator part and "&"; items that the
// menus lack are left out. Their commands go to the frame window.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// The system-icon popup: New and Open Worksheet, Save Window As, Print Window and
// Close Worksheet, each group followed by a separator, then "Rename Worksheet..."
// (command 1008, in the state of Close Worksheet) and Worksheet Description.
HMENU mDEBuildSystemIconMenu(HMENU bar);
// Brings the File menu up to date and tracks the system-icon popup at a screen
// point.
void mDESystemIconMenu(INT4 x, INT4 y);

// The context menu of the cells: Undo; Clear, Delete, Copy, Cut and Paste; unless a
// cell change is pending, the Format Column and Set Column submenus (titled with the
// Editor menu's seventh and eighth items) and Insert Cells, Rows, Columns and Move
// Columns; then Edit the Active Cell. Separators stand between the groups that have
// items.
HMENU mDEBuildContextMenu(HMENU bar, HMENU editor, MBOOL changePending);
// Brings the Edit and Editor menus up to date and tracks the context menu at a
// point of the window's client area; nothing while it is already up.
void mDEContextMenu(HWND window, INT4 x, INT4 y);
