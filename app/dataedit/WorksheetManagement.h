// The open worksheets as a group: the "Manage Worksheets" dialog, the tiling of
// chosen Data windows, closing every worksheet for a session restart, and the
// worksheet that Ctrl+D goes to.
#pragma once
#include <windows.h>

#include <vector>

#include "qvxtypes.h"

// Runs "Manage Worksheets" owned by the current worksheet's Data window (the
// frame's command 5062).
void mManageWorksheetsCommand();

// The rectangles of n tiled windows in a client area of the given size: ceil(sqrt n)
// columns, the first columns one window short when n does not fill them; windows
// column by column, top to bottom. The last column and each column's last window
// take the pixels the divisions leave.
std::vector<RECT> mDETileRects(INT4 n, INT4 width, INT4 height);
// Tiles the Data windows of the worksheets with these titles (see mDETileRects).
void mDETileWorksheets(const std::vector<MHWND>& windows);

// Closes every worksheet without asking (the restart of a session): the current
// worksheet's Data window is destroyed until one is left, the workbook's global
// attribute is cleared, then the last one goes.
void mCloseAllWorksheets();

// Recomputes the Ctrl+D target: the worksheet after the current one in workbook
// order, the first after the last, the current one when it is alone.
void mDEChooseCtrlDTarget();

// The Ctrl+D target's handle, and setting it to the current worksheet: exports that
// the graph library finds by name in the running program.
extern "C" __declspec(dllexport) MHWND mGetNextWorksheetHandle(void);
extern "C" __declspec(dllexport) void mSetCTRLDtoCurrent(void);
