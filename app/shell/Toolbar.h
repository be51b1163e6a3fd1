// The frame's toolbar: a common-controls toolbar with tooltips whose buttons send
// the menu items' commands. Its 24 fixed buttons are always there; the group of the
// window kind that has the focus (Session, Data or graph window) stands after Undo.
// Button states follow the menu items and the graph editor's mode. Without the
// common-controls function, or when the toolbar cannot be created, there is none:
// showing it does nothing and the frame lays out without it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "qvxtypes.h"
#include "shell/ToolbarTable.h"

inline constexpr int kToolbarId = 100;

// Creates the toolbar hidden ("CreateToolbarEx" found by name in COMCTL32.DLL);
// 0 when there is none.
HWND mCreateToolbar(HWND frame);
HWND mToolbarWindow();
// Shows or hides the toolbar when that changes and lays the frame out again; the
// previous state.
MBOOL mShowToolbar(MBOOL show);
MBOOL mIsToolbarVisible();
// Whether a WM_COMMAND's control handle (its lParam) is that of a menu command: 0
// from a menu or an accelerator, or the toolbar, whose buttons send the menu items'
// commands.
bool mIsMenuCommandSource(LPARAM control);
int mToolbarHeight();
void mToolbarAutoSize();
// The group shown now.
ToolbarGroup mToolbarGroupShown();
// Brings the buttons' enabled and checked states up to date from the menus (not
// while a menu is open).
void mUpdateToolbarButtons();
// The tooltip's request for a button's text (TTN_GETDISPINFOA / W).
void mToolbarGetTipText(NMTTDISPINFOA* request);
void mToolbarGetTipTextW(NMTTDISPINFOW* request);
// A button's help in the status bar while the pointer rests on it.
void mToolbarShowButtonHelp(UINT command);
// Forgets the toolbar (program exit; the window goes with the frame).
void mToolbarRelease();

// Exported by name for the graph window library; the Session, Data, History and Info
// windows call it too when they get the focus: shows the group of the window's kind.
extern "C" __declspec(dllexport) void mToolbarCustomize(MHWND window);

// The state record of the toolbar: its window, whether it is shown, the group of
// buttons shown and the tooltip's text.
struct ToolbarState {
  HWND window = nullptr;
  bool visible = false;
  bool marked = false;  // a group, or the no-group mark, is set
  ToolbarGroup shown = ToolbarGroup::kNone;
  std::string tip;  // the text handed to the tooltip last
};
ToolbarState& mToolbar();
