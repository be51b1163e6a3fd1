// The frame's status bar: a common-controls status window along the bottom of the
// frame with four panes (messages and menu help, the Session window's edit mode,
// the graph editor's mode, a clock) and a simple mode of one pane for menu and
// toolbar help, and the frame's timer 10 that keeps the clock and the toolbar's
// buttons up to date. Without the common-controls function there is no status bar:
// every call does nothing and the frame lays out without it. Texts change only
// while the bar is visible.
#pragma once
#include <windows.h>

#include <memory>

#include "qvxtypes.h"
#include "worksheet/DateTime.h"

// The frame's timer that drives the clock and the toolbar's button states.
inline constexpr UINT_PTR kStatusBarTimer = 10;
inline constexpr UINT kStatusBarTimerPeriod = 500;
inline constexpr int kStatusBarId = 500;

// Creates the status window ("CreateStatusWindowA" found by name in COMCTL32.DLL),
// visible when the layout preference "Statusbar" of section "CommCtrl" is "Yes",
// and starts timer 10 of the frame; 0 when there is no status bar.
HWND mCreateStatusBar(HWND frame);
HWND mStatusBarWindow();
// Mode 1: the text as help in simple mode; any other mode: pane 0.
void mStatusBarSetText(INT4 mode, const char* text);
// String base + id of the program's texts as help (empty when there is none).
void mStatusBarShowStringId(UINT4 base, UINT4 id);
// Pane 1: "Read-Only" or "Editable" when the Session window is the active child,
// else empty.
void mStatusBarShowEditMode(INT4 readOnly);
// Pane 0: "Current Worksheet: " and the current worksheet's title.
void mStatusBarShowCurrentWorksheet();
// Pane 3: the time of day; a 12-hour locale gets "H:MM AM/PM".
void mStatusBarShowTime();
// Sets the panes' right edges for a bar of the width.
void mStatusBarSetPanes(int width);
// Shows or hides the bar when that changes and lays the frame out again; the
// previous state. Nothing happens without a status bar.
MBOOL mShowStatusBar(MBOOL show);
MBOOL mIsStatusBarVisible();
int mStatusBarHeight();
void mStopStatusBarTimer(HWND frame);
// The Session window's note of a command-language switch: nothing to show.
void mStatusBarNoteCommandLanguage(INT4 on);
// One tick of timer 10: the toolbar's buttons once the windows are arranged, the
// clock every 30 seconds.
void CALLBACK mStatusBarTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
// Destroys the clock's format object (program exit).
void mStatusBarRelease();

// Exported by name for the graph window library: the graph editor's mode (-1 none,
// 0 View, 1 Edit, 2 Brush, 3 Layout), remembered as a 16-bit word whatever its
// value, and the bar back to its four panes with everything shown again.
extern "C" __declspec(dllexport) void mStatusBarSetGraphMode(INT4 mode);
extern "C" __declspec(dllexport) void mRedrawStatusBar(void);

// The state record of the status bar: its window, whether it is shown, its height,
// the graph mode shown, the clock's last tick and text.
struct StatusBarState {
  HWND window = nullptr;
  bool visible = false;
  int height = 0;  // the window's own height, taken at creation
  INT2 graphMode = -1;
  DWORD lastClock = 0;
  bool firstPaneBlank = true;
  std::unique_ptr<mTimeCls> clock;
};
StatusBarState& mStatusBar();
