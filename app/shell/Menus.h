// The frame's menus: bringing a popup up to date when it opens, whether a menu
// command may start now, the recent files at the end of the File popup, the Window
// list, the system-menu popup of MDI children and the rules for context menus.
// The texts themselves are shell/MenuText.h.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"
#include "shell/MenuText.h"

// Brings one popup of the main menu (or the frame's system menu) up to date;
// fromMenuMessage is 1 on WM_INITMENUPOPUP.
void mUpdateMenusForWindow(HMENU popup, INT4 fromMenuMessage);
// 1 when a menu command may start now: the interpreter waits for a command, the
// input line is idle, no cell change is pending, the yield pump is not running and
// the graph library is not paused.
MBOOL mIsReadyForCommand();
// 1 when the command language is off, or the Session window shows the main prompt
// and its input line holds only blanks.
MBOOL mIsInputLineIdle();
// The Session window's current prompt and the text typed after it (both empty when
// there is no Session window).
void mSessionPeekPromptAndInput(std::string& prompt, std::string& input);

// Rebuilds the recent files at the end of the File popup (grayed when not ready).
void mBuildRecentFileMenu(HMENU popup, MBOOL ready);
MBOOL mIsRecentFileCommand(UINT id);
// Opens the recent file of the item; the pending-command flag.
INT4 mOpenRecentFile(UINT id);

// The active child's system menu as a popup at the point (screen coordinates).
void mTrackSystemMenuPopup(HWND window, POINT point);
// 1 when a context menu may open now.
INT4 mOKToDisplayPopupMenu();
// Opens a window's context menu from the keyboard: a right-button release with
// Shift at the cursor, or at (left + 1, top + 1) when the cursor is outside.
void mShowContextMenuFromKeyboard(HWND window);

// The popups of the main menu by position, corrected for a maximised child's icon.
INT4 mMenuPositionOffset();
HMENU mGetMainSubMenu(INT4 position);
HMENU mFindEditSubMenu();
HMENU mFindEditorSubMenu();
void mEnableMainMenuItem(UINT id, MBOOL enable);
// CheckMenuRadioItem bound by name from user32; 0 when absent.
INT4 mCheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// The menu loop flag (between WM_ENTERMENULOOP and WM_EXITMENULOOP).
void mSetMenuLoop(MBOOL inLoop);
MBOOL mNotInMenuLoop();

// The state record of the menus: the menu loop flag, the position of the separator
// before the recent files on the File popup (0 none) and the recent-file items on it.
struct MenuState {
  bool inMenuLoop = false;
  INT4 recentSeparator = 0;
  INT4 recentShown = 0;
};
MenuState& mMenuState();
