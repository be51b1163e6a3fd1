// The frame's share in its toolbar and status bar (see FrameBars.h).
#include "shell/FrameBars.h"

#include <commctrl.h>

#include <string>

#include "dataedit/CellEditServices.h"
#include "dataedit/WorksheetManagement.h"
#include "interp/SessionServices.h"
#include "session/SessionWindowServices.h"
#include "resources/ShellStrings.h"
#include "resources/ProgramStrings.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/StatusBar.h"
#include "shell/StatusBarText.h"
#include "shell/Toolbar.h"

namespace {

// Gives the toolbar and status bar first sight of the frame's messages and fits them and the MDI
// client together. mFrameWndProc calls mFrameBarsMessage ahead of its own switch: true ends the
// message with result, false lets the frame go on with it. WM_SIZE and mShowFrameBar both reach
// mLayoutFrameBars through mLayoutFrame, and mFrameBarsState keeps the width of the last pane
// layout between those calls.
constexpr int kMenuHelpKeyMax = 64;

// For a popup the low word of wParam is a position in the menu, for a command it is the
// identifier, so the popup branch fetches the caption by position and uses it as the key of the
// help text.
void OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const UINT flags = HIWORD(wParam);
  const HMENU menu = reinterpret_cast<HMENU>(lParam);
  if (!menu) {  // the menu closed (flags 0xFFFF), or there is none
    mRedrawStatusBar();
    return;
  }
  if (flags & MF_SEPARATOR) {
    mStatusBarSetText(1, " ");
    return;
  }
  if (flags & MF_POPUP) {
    char text[kMenuHelpKeyMax + 1] = {};
    GetMenuStringA(menu, LOWORD(wParam), text, sizeof text, MF_BYPOSITION);
    char help[128] = {};
    mStatusBarSetText(1, mGetMenuHelpText(text, help, sizeof help) > 0 ? help : " ");
    return;
  }
  mStatusBarShowStringId(IDS_MENU_HELP_BASE, LOWORD(wParam));
}

// TTN_SHOW and TTN_POP return false, so the default procedure still handles them after the status
// bar has changed.
bool OnNotify(const NMHDR* header) {
  if (!header || !mToolbarRowOf(static_cast<UINT4>(header->idFrom))) return false;
  switch (header->code) {
    case TTN_GETDISPINFOA:
      mToolbarGetTipText(reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(header)));
      return true;
    case TTN_GETDISPINFOW:
      mToolbarGetTipTextW(reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(header)));
      return true;
    case TTN_SHOW: mToolbarShowButtonHelp(static_cast<UINT>(header->idFrom)); return false;
    case TTN_POP: mRedrawStatusBar(); return false;
    default: return false;
  }
}

bool OnCommand(UINT id) {
  switch (id) {
    case 5040: mShowToolbar(mIsToolbarVisible() ? MFALSE : MTRUE); return true;
    case 5045: mShowStatusBar(mIsStatusBarVisible() ? MFALSE : MTRUE); return true;
    case 5555: mActivateCtrlDWorksheet(); return true;
    case 5062: mRunManageWorksheets(); return true;
    default: return false;
  }
}

}  // namespace

FrameBarsState& mFrameBarsState() {
  static FrameBarsState state;
  return state;
}

bool mFrameBarsMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_CREATE: mCreateToolbar(frame); return false;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_MENUSELECT: OnMenuSelect(wParam, lParam); return false;
    case WM_COMMAND: return mIsMenuCommandSource(lParam) && OnCommand(LOWORD(wParam));
    // The first WM_CLOSE just asks for STOP, so the timer runs on until stopped is set.
    case WM_CLOSE:
      if (mShell().stopped) mStopStatusBarTimer(frame);
      return false;
    case WM_DESTROY:
      mToolbarRelease();
      mStatusBarRelease();
      // No client width is negative, so -1 makes the next layout with a visible status bar set the
      // panes again.
      mFrameBarsState().statusWidth = -1;
      return false;
    default: return false;
  }
}

// The client reaches one pixel past each free edge, which puts its border out of sight. For 800 by
// 600 with a toolbar of 30 and a status bar of 20 it gets {-1, 29, 802, 551}: it ends at row 580,
// one row into the status bar that mLayoutFrameBars starts at 579.
FrameClientPlacement mFrameClientPlacement(int width, int height, int toolbarHeight, bool toolbarShown,
                                           int statusHeight, bool statusShown) {
  constexpr int B = 1;
  const int t = toolbarHeight;
  const int s = statusHeight;
  if (toolbarShown && statusShown) return {-B, t - B, width + 2 * B, height - s - t + B};
  if (statusShown) return {-B, -B, width + 2 * B, height - s + B};
  if (toolbarShown) return {-B, t - B, width + 2 * B, height - t + 2 * B};
  return {-B, -B, width + 2 * B, height + 2 * B};
}

void mLayoutFrameBars(HWND frame, HWND client, bool firstLayout) {
  if (firstLayout) mCreateStatusBar(frame);
  RECT rc{};
  GetClientRect(frame, &rc);
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  const bool toolbar = mIsToolbarVisible() != MFALSE;
  const bool status = mIsStatusBarVisible() != MFALSE;
  const int s = mStatusBarHeight();
  const FrameClientPlacement p = mFrameClientPlacement(w, h, mToolbarHeight(), toolbar, s, status);
  MoveWindow(client, p.x, p.y, p.width, p.height, TRUE);
  if (status) {
    MoveWindow(mStatusBarWindow(), 0, h - s - 1, w, s + 1, TRUE);
    // A width that changed while the bar was hidden is caught by the layout that shows it.
    if (w != mFrameBarsState().statusWidth) {
      mFrameBarsState().statusWidth = w;
      mStatusBarSetPanes(w);
    }
  }
  mToolbarAutoSize();
  mRedrawStatusBar();
  if (firstLayout) mStatusBarSetText(0, mProgramString(IDS_STATUS_WELCOME));
}

// Returns the state before the call, also when the bar is missing or already as asked; neither
// case lays out the frame.
MBOOL mShowFrameBar(HWND bar, bool& visible, MBOOL show) {
  const MBOOL previous = visible ? MTRUE : MFALSE;
  if (!bar || (show != MFALSE) == visible) return previous;
  visible = show != MFALSE;
  ShowWindow(bar, visible ? SW_SHOW : SW_HIDE);
  if (mShell().client) InvalidateRect(mShell().client, nullptr, TRUE);
  mLayoutFrame();
  return previous;
}

void mRunManageWorksheets() {
  mManageWorksheetsCommand();
  // Lets command 153 repeat this dialog: the frame posts 5062 and OnCommand brings it back here.
  mShell().lastDialog = 5062;
  // Commands the dialog generated are submitted with an Enter in the Session window
  // while its command language is on.
  INT4 ask = 2;
  if (mSessionCommandsEnabled(ask)) {
    if (mShell().session) SendMessageA(mShell().session, WM_CHAR, '\r', 0);
  } else {
    mSessionClearPending();
  }
}

void mActivateCtrlDWorksheet() {
  const HWND target = static_cast<HWND>(mGetCTRLDWorksheet());
  const HWND client = mShell().client;
  if (!target || !client || !IsWindow(target)) return;
  BOOL maximised = FALSE;
  // Read before the activation, so it tells the state of the child being left, which the target
  // then takes over.
  SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised));
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(target), 0);
  SendMessageA(client, maximised ? WM_MDIMAXIMIZE : WM_MDIRESTORE, reinterpret_cast<WPARAM>(target), 0);
}
