// What the rest of the program asks of the data editor.
//
// The data editor (the Data window) is not built yet. Its busy flag is kept here as
// plain state that the editor will set; once the editor works on the current
// worksheet, the getter reads that worksheet's DE busy flag.
#pragma once
#include "qvxtypes.h"

// 1 while the data editor commits a cell edit or inserts or deletes cells under a
// wait cursor, 0 otherwise.
MBOOL mDEIsBusy();
void mDESetBusy(MBOOL busy);  // set by the data editor around those operations

// The data editor's standard column width setting in characters: the value that new
// display formats take as the program default column width. Plain state until the
// data editor's preferences exist; the editor sets it.
INT4 mGetDEColWidthSetting();
void mSetDEColWidthSetting(INT4 width);

// The data editor's windows. There is no status line, cell-edit window or block
// selection yet: the status notice does nothing, there is no cell-edit window
// (result 0) and no block selection (result 0). Tests steer these through
// DataEditorServiceHooks.

// Shows "Current Worksheet: " followed by the current worksheet's title in the status line.
void mShowCurrentWorksheetStatus();
// The handle of the data editor's cell-edit window.
MHWND mGetCellEditWindow();
// 1 when the data editor's two selection corners differ.
MBOOL mDEHasBlockSelection();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct DataEditorServiceHooks {
  void (*showCurrentWorksheetStatus)() = nullptr;
  MHWND (*getCellEditWindow)() = nullptr;
  MBOOL (*hasBlockSelection)() = nullptr;
};
DataEditorServiceHooks& mDataEditorServiceHooks();
