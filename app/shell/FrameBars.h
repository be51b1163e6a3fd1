// The frame's share in its toolbar and status bar: the messages that reach them
// (creation, tooltips, menu help, the Show Toolbar and Show Status Bar commands,
// Ctrl+D, the end of the timer) and the layout of the MDI client between them. The
// switches that show them at start-up are the Window Layout page's
// (shell/WindowLayout.h).
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Handles the bars' share of a frame message; true when the message is consumed
// (result then holds the answer).
bool mFrameBarsMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Where the MDI client goes in a frame client area of W by H with a toolbar of
// height T and a status bar of height S, each counted only when shown: the client
// overlaps the frame's edges by one pixel.
struct FrameClientPlacement {
  int x, y, width, height;
};
FrameClientPlacement mFrameClientPlacement(int width, int height, int toolbarHeight, bool toolbarShown,
                                           int statusHeight, bool statusShown);
// Lays out the client, the toolbar and the status bar; the first layout creates the
// status bar and shows the welcome.
void mLayoutFrameBars(HWND frame, HWND client, bool firstLayout);

// Shows or hides one of the frame's bars when that changes its state (kept in
// visible), then has the MDI client repainted and the frame laid out again; the
// previous state. Nothing happens to a bar that does not exist.
MBOOL mShowFrameBar(HWND bar, bool& visible, MBOOL show);

// Ctrl+D: activates the worksheet window the shortcut names, maximised when the
// active child was, else restored.
void mActivateCtrlDWorksheet();
// The frame's command 5062: "Manage Worksheets", then the Session window takes the
// commands the dialog generated (or forgets them with its command language off).
void mRunManageWorksheets();

// The state record of the frame's bars: the status bar's width last laid out (-1
// none yet).
struct FrameBarsState {
  int statusWidth = -1;
};
FrameBarsState& mFrameBarsState();
