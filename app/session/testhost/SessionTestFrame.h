// A test frame for the Session window outside the program: an MDI frame, its
// client and the Session window as an MDI child of class "TerClass". Used by the
// windowed Session host, the tests and the benchmarks.
#pragma once
#include <windows.h>

#include "session/editor/TerEditor.h"

namespace sessionframe {

// Registers the editor's window class (once).
inline void RegisterTerClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA editor{};
  editor.style = CS_DBLCLKS;
  editor.lpfnWndProc = TerWndProc;
  editor.hInstance = GetModuleHandleA(nullptr);
  editor.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  editor.lpszClassName = "TerClass";
  RegisterClassA(&editor);
  registered = true;
}

struct TestFrame {
  HWND frame = nullptr;
  HWND client = nullptr;
  HWND session = nullptr;
};

inline LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static HWND client = nullptr;
  if (message == WM_CREATE) {
    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 1000;
    client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, window,
                             nullptr, GetModuleHandleA(nullptr), &ccs);
  }
  return DefFrameProcA(window, client, message, wParam, lParam);
}

// The frame, shown as SHOW says, with an empty Session window in it (its editor not
// yet set up). A minimised frame paints nothing: the editor skips its painting.
inline TestFrame CreateTestFrame(int show = SW_SHOW) {
  TestFrame f;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  RegisterTerClass();
  WNDCLASSA frame{};
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = instance;
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frame.lpszClassName = "QvxSessionTestFrame";
  RegisterClassA(&frame);
  f.frame = CreateWindowExA(0, "QvxSessionTestFrame", "Quorvex", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800,
                            600, nullptr, nullptr, instance, nullptr);
  if (!f.frame) return f;
  f.client = FindWindowExA(f.frame, nullptr, "MDICLIENT", nullptr);
  ShowWindow(f.frame, show);
  MDICREATESTRUCTA mcs{};
  mcs.szClass = "TerClass";
  mcs.szTitle = "Session";
  mcs.hOwner = instance;
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  mcs.style = WS_VSCROLL | WS_HSCROLL;
  f.session = reinterpret_cast<HWND>(SendMessageA(f.client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  return f;
}

}  // namespace sessionframe
