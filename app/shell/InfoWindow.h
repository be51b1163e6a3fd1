// The Info window: an MDI child of class "Info" that shows the listing of one open
// worksheet (shell/InfoListing.h) in a read-only edit control, with a drop-down list
// above it that chooses the worksheet; the current worksheet's entry ends in " ***".
// The listing is rebuilt when the window is painted after a change was announced,
// and never while a command runs.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

LRESULT CALLBACK mInfoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mInfoEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mInfoComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the listing of the chosen worksheet when a refresh is pending; while a
// command runs, shows that the information is not available and keeps the refresh
// for the end of the command.
void mInfoRefreshText();
// The refresh kept for the end of a command, done now (the wait for the next
// command line calls it).
void mInfoRefreshAfterCommand();
// Refills the list, selects the first entry beginning with the title (case
// ignored), chooses that worksheet and asks for a refresh.
void mInfoSelectWorksheet(const char* title);
// Refills the list keeping the selected position.
void mInfoRefreshWorksheetList();
// 1 when an entry is selected and its text differs from the title, else 0.
MBOOL mInfoSelectionDiffers(const char* title);
// Empties the list and adds the title of every open worksheet in the workbook's
// order, the current one's with " ***".
void mInfoFillWorksheetList();

// The state record of the Info window: its list and text controls, the worksheet
// described, the fonts, the controls' own procedures and the refresh mark.
struct InfoState {
  HWND combo = nullptr;
  HWND edit = nullptr;
  MHWND chosen = nullptr;  // the worksheet described; 0 none
  LRESULT selected = CB_ERR;
  HFONT comboFont = nullptr;
  HFONT labelFont = nullptr;
  WNDPROC comboProc = nullptr;
  WNDPROC editProc = nullptr;
  int comboHeight = 20;
  bool refreshAfterCommand = false;
};
InfoState& mInfoState();
