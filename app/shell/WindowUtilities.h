// Small window services of the program: centring a window over the frame's client
// area, the Window menu's minimise-all and restore-icons callbacks, a bitmap drawn
// with one colour transparent, message boxes from string-table texts, and carrying
// the program's clipboard data over the end of the program.
#pragma once
#include <windows.h>

#include <span>

#include "qvxtypes.h"

// Where a window of the size goes when centred over the frame's client area
// (screen coordinates) and moved down by the offset, kept on the screen.
POINT mCenteredPosition(SIZE screen, SIZE window, const RECT& frameClient, INT4 verticalOffset);
// Centres the window over the frame's client area without repainting it.
void mCenterWindow(HWND window, INT4 verticalOffset);

// Child-window enumeration callbacks of the frame's Minimize All and Restore
// Icons; both always go on.
BOOL CALLBACK mMinimizeChildProc(HWND window, LPARAM data);
BOOL CALLBACK mRestoreChildProc(HWND window, LPARAM data);

// Draws the bitmap at (x, y), every pixel of the colour left transparent.
void mDrawTransparentBitmap(HDC dc, HBITMAP bitmap, INT4 x, INT4 y, COLORREF transparentColour);

// Shows string id of the module in the base library's message box; nothing (0)
// when the string is missing.
INT4 mMessageBoxFromId(UINT4 id, HINSTANCE module, const char* title, UINT4 flags);

// Called by shutdown: when one of the program's own formats is on the clipboard,
// the plain text and the program's formats present are copied into new blocks
// and put back, so that they stay after the program's windows are gone; with none
// of them, the clipboard is left alone.
void mCarryOverClipboard();
// The same with the program's formats given, in the order they are put back.
void mCarryOverClipboardFormats(std::span<const UINT> ownFormats);
