// The frame's status bar and its timer (see StatusBar.h).
#include "shell/StatusBar.h"

#include <commctrl.h>

#include <memory>
#include <string>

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

struct StatusBarState {
  HWND window = nullptr;
  bool visible = false;
  int height = 0;  // the window's own height, taken at creation
  INT2 graphMode = -1;
  DWORD lastClock = 0;
  bool firstPaneBlank = true;
  std::unique_ptr<mTimeCls> clock;
};
StatusBarState g_bar;

// Texts change only while the bar shows. (Projects are not saved or opened yet, so
// no progress display ever holds the bar.)
bool CanWrite() { return g_bar.window && g_bar.visible; }

void SetPane(int pane, const char* text) {
  SendMessageA(g_bar.window, SB_SETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text));
}

HWND ActiveChild() {
  return mShell().client ? reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

}  // namespace

HWND mCreateStatusBar(HWND frame) {
  using CreateStatus = HWND(WINAPI*)(LONG, LPCSTR, HWND, UINT);
  const auto create = reinterpret_cast<CreateStatus>(mFindCommonControlsFunction("CreateStatusWindowA"));
  if (!create || !frame) return nullptr;
  const bool visible = mPrefGetCommCtrl("Statusbar") != 0;
  g_bar.window = create(WS_CHILD | WS_BORDER | (visible ? WS_VISIBLE : 0), "", frame, kStatusBarId);
  if (!g_bar.window) return nullptr;
  g_bar.visible = visible;
  RECT rc{};
  GetWindowRect(g_bar.window, &rc);
  g_bar.height = rc.bottom - rc.top;
  SetTimer(frame, kStatusBarTimer, kStatusBarTimerPeriod, &mStatusBarTimerProc);
  return g_bar.window;
}

HWND mStatusBarWindow() { return g_bar.window; }

void mStatusBarSetText(INT4 mode, const char* text) {
  if (!CanWrite()) return;
  if (mode != 1) {
    SetPane(0, text ? text : "");
    return;
  }
  if (g_bar.firstPaneBlank) {
    g_bar.firstPaneBlank = false;
    SetPane(0, " ");
  }
  SendMessageA(g_bar.window, SB_SIMPLE, TRUE, 0);
  SetPane(SB_SIMPLEID, text ? text : "");
}

void mStatusBarShowStringId(UINT4 base, UINT4 id) {
  const std::string text = std::string(mProgramString(base + id)).substr(0, 511);
  mStatusBarSetText(1, text.c_str());
}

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
  if (!g_bar.clock) g_bar.clock = std::make_unique<mTimeCls>();
  char setting[4] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, setting, sizeof setting);
  if (std::string(setting) == "0") g_bar.clock->SetFormat("H:MM AM/PM");
  char text[kTimeTextMax + 1] = {};
  g_bar.clock->FormatNow(text);
  SetPane(3, text);
}

void mStatusBarSetPanes(int width) {
  if (!g_bar.window) return;
  const auto edges = mStatusBarPaneEdges(width);
  int parts[4] = {edges[0], edges[1], edges[2], edges[3]};
  SendMessageA(g_bar.window, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(parts));
}

MBOOL mShowStatusBar(MBOOL show) { return mShowFrameBar(g_bar.window, g_bar.visible, show); }

MBOOL mIsStatusBarVisible() { return g_bar.window && g_bar.visible ? MTRUE : MFALSE; }

int mStatusBarHeight() { return g_bar.window ? g_bar.height : 0; }

void mStopStatusBarTimer(HWND frame) {
  if (frame) KillTimer(frame, kStatusBarTimer);
}

void mStatusBarNoteCommandLanguage(INT4) {}

void CALLBACK mStatusBarTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (mGetUpdateUIRequest()) mUpdateToolbarButtons();
  const DWORD now = GetTickCount();
  if (now - g_bar.lastClock >= kClockPeriod) {
    mStatusBarShowTime();
    g_bar.lastClock = now;
  }
}

void mStatusBarRelease() {
  g_bar.clock.reset();
  g_bar = StatusBarState{};
}

extern "C" __declspec(dllexport) void mStatusBarSetGraphMode(INT4 mode) {
  g_bar.graphMode = static_cast<INT2>(mode);
  const char* text = mStatusBarGraphModeText(g_bar.graphMode);
  if (text && CanWrite()) SetPane(2, text);
}

extern "C" __declspec(dllexport) void mRedrawStatusBar(void) {
  if (!g_bar.window) return;
  SendMessageA(g_bar.window, SB_SIMPLE, FALSE, 0);
  mStatusBarShowTime();
  if (const char* mode = mStatusBarGraphModeText(g_bar.graphMode); mode && CanWrite()) SetPane(2, mode);
  mStatusBarShowEditMode(mSessionOutputReadOnly(2));
  mStatusBarShowCurrentWorksheet();
}
