// The frame's status bar and its timer (see StatusBar.h).
#include "shell/StatusBar.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include "files/store/WorkSpace.h"
#include "resources/ProgramStrings.h"
#include "session/SessionSwitches.h"
#include "shell/CommonControls.h"
#include "shell/FrameBars.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "shell/StatusBarText.h"
#include "shell/Toolbar.h"
#include "shell/WindowLayout.h"
#include "worksheet/DateTime.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr DWORD kClockPeriod = 30000;  // ms between two clock updates at least

// Texts change only while the bar shows and no project save or open holds it with
// its progress display.
bool CanWrite() {
  const WorkSpace* workspace = mGetWorkSpace();
  return mStatusBar().window && mStatusBar().visible && !(workspace && workspace->progressShown);
}

// The bare pane number in the message also selects the default drawing with a sunken border. The
// control keeps its own copy of the text, so callers may pass a local buffer.
void SetPane(int pane, const char* text) {
  SendMessageA(mStatusBar().window, SB_SETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text));
}

// Without an MDI client window there is no active child, and the result is null.
HWND ActiveChild() {
  return mShell().client ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

}  // namespace

StatusBarState& mStatusBar() {
  static StatusBarState state;
  return state;
}

// Finds the creating function at run time, so a missing one only means no bar. The state's window
// is set first, and the visible flag, the height and the timer follow only when creation
// succeeded.
HWND mCreateStatusBar(HWND frame) {
  using CreateStatus = HWND(WINAPI*)(LONG, LPCSTR, HWND, UINT);
  const auto create = reinterpret_cast<CreateStatus>(mFindCommonControlsFunction("CreateStatusWindowA"));
  if (!create || !frame) return nullptr;
  const bool visible = mPrefGetCommCtrl("Statusbar") != 0;
  mStatusBar().window = create(WS_CHILD | WS_BORDER | (visible ? WS_VISIBLE : 0), "", frame, kStatusBarId);
  if (!mStatusBar().window) return nullptr;
  mStatusBar().visible = visible;
  RECT rc{};
  GetWindowRect(mStatusBar().window, &rc);
  // Measured once here; mStatusBarHeight returns this value later, also while the bar is hidden.
  mStatusBar().height = rc.bottom - rc.top;
  SetTimer(frame, kStatusBarTimer, kStatusBarTimerPeriod, &mStatusBarTimerProc);
  return mStatusBar().window;
}

HWND mStatusBarWindow() { return mStatusBar().window; }

// Help text switches the bar to its single simple pane, whose text is stored apart from the four
// panes. The bar then stays in that mode until mRedrawStatusBar ends it; writing pane 0 does not.
void mStatusBarSetText(INT4 mode, const char* text) {
  if (!CanWrite()) return;
  if (mode != 1) {
    SetPane(0, text ? text : "");
    return;
  }
  // Done once, before the first switch to simple mode, and replaces whatever pane 0 held with a
  // blank.
  if (mStatusBar().firstPaneBlank) {
    mStatusBar().firstPaneBlank = false;
    SetPane(0, " ");
  }
  SendMessageA(mStatusBar().window, SB_SIMPLE, TRUE, 0);
  SetPane(SB_SIMPLEID, text ? text : "");
}

void mStatusBarShowStringId(UINT4 base, UINT4 id) {
  const std::string text = std::string(mProgramString(base + id)).substr(0, 511);
  mStatusBarSetText(1, text.c_str());
}

// The read-only flag matters only when the Session window exists and is the active child;
// otherwise the pane is emptied.
void mStatusBarShowEditMode(INT4 readOnly) {
  if (!CanWrite()) return;
  const bool session = mShell().session && ActiveChild() == mShell().session;
  SetPane(1, !session ? "" : readOnly ? "Read-Only" : "Editable");
}

void mStatusBarShowCurrentWorksheet() {
  if (!CanWrite()) return;
  const Worksheet* current = mGetCurrentWorksheet();
  if (!current) return;  // before the first worksheet the welcome stays
  const std::string text = std::string("Current Worksheet: ") + current->title;
  SetPane(0, text.c_str());
}

void mStatusBarShowTime() {
  if (!CanWrite()) return;
  // The clock object is made on the first update that may write, then reused until
  // mStatusBarRelease.
  if (!mStatusBar().clock) mStatusBar().clock = std::make_unique<mTimeCls>();
  char setting[4] = {};
  // Windows gives "0" here for a 12-hour clock and "1" for a 24-hour one.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, setting, sizeof setting);
  if (std::string(setting) == "0") mStatusBar().clock->SetFormat("H:MM AM/PM");
  char text[kTimeTextMax + 1] = {};
  mStatusBar().clock->FormatNow(text);
  SetPane(3, text);
}

// Tests only for the window, not with CanWrite, so the panes are also laid out while the bar is
// hidden or progress is shown.
void mStatusBarSetPanes(int width) {
  if (!mStatusBar().window) return;
  const auto edges = mStatusBarPaneEdges(width);
  int parts[4] = {edges[0], edges[1], edges[2], edges[3]};
  SendMessageA(mStatusBar().window, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(parts));
}

MBOOL mShowStatusBar(MBOOL show) { return mShowFrameBar(mStatusBar().window, mStatusBar().visible, show); }

MBOOL mIsStatusBarVisible() { return mStatusBar().window && mStatusBar().visible ? MTRUE : MFALSE; }

int mStatusBarHeight() { return mStatusBar().window ? mStatusBar().height : 0; }

void mStopStatusBarTimer(HWND frame) {
  if (frame) KillTimer(frame, kStatusBarTimer);
}

void mStatusBarNoteCommandLanguage(INT4) {}

// The toolbar is looked at on each tick, the clock only when 30000 ms have passed since the last
// update.
void CALLBACK mStatusBarTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (mGetUpdateUIRequest()) mUpdateToolbarButtons();
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps to 0: from 4294957296 to 20000 the
  // difference is 30000, and the clock is updated.
  if (now - mStatusBar().lastClock >= kClockPeriod) {
    mStatusBarShowTime();
    mStatusBar().lastClock = now;
  }
}

// Puts the state back to its defaults. The window handle is forgotten, not destroyed, and from
// then on the text functions return at once.
void mStatusBarRelease() {
  mStatusBar().clock.reset();
  mStatusBar() = StatusBarState{};
}

extern "C" __declspec(dllexport) void mStatusBarSetGraphMode(INT4 mode) {
  // Stored before the visibility test, so a mode set while the bar is hidden appears at the next
  // mRedrawStatusBar. Only the low 16 bits count: 65537 is kept as 1 and shows "Edit".
  mStatusBar().graphMode = static_cast<INT2>(mode);
  const char* text = mStatusBarGraphModeText(mStatusBar().graphMode);
  if (text && CanWrite()) SetPane(2, text);
}

extern "C" __declspec(dllexport) void mRedrawStatusBar(void) {
  if (!mStatusBar().window) return;
  // Simple mode must end first, or the pane texts written below would stay hidden behind the help
  // text.
  SendMessageA(mStatusBar().window, SB_SIMPLE, FALSE, 0);
  mStatusBarShowTime();
  if (const char* mode = mStatusBarGraphModeText(mStatusBar().graphMode); mode && CanWrite()) SetPane(2, mode);
  mStatusBarShowEditMode(mSessionOutputReadOnly(2));
  mStatusBarShowCurrentWorksheet();
}
