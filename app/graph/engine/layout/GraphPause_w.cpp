// The default waits of the pause after a graph: both pump window messages.
#include <windows.h>

#include "compute/WindowSideState.h"
#include "graph/engine/layout/GraphPause.h"

namespace {

// Handles the waiting messages; false when the program is asked to quit (the
// request is posted again for the main loop).
bool Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

}  // namespace

void GraphPauseWait::waitForKey() {
  HWND window = GetActiveWindow();
  if (window) SetCapture(window);
  for (;;) {
    if (mCancelRequested()) break;
    if (window && GetCapture() != window) break;  // the capture was lost
    MSG message;
    if (!GetMessageA(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (message.message == WM_LBUTTONDOWN) break;
    if (message.message == WM_KEYDOWN && message.wParam != VK_SHIFT && message.wParam != VK_CONTROL) {
      if (message.wParam == 'C' && (GetKeyState(VK_CONTROL) & 0x8000)) mSetCancelRequested(MTRUE);
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (window && GetCapture() == window) ReleaseCapture();
}

void GraphPauseWait::waitFor(INT4 milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end || mCancelRequested()) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    if (!Pump()) return;
  }
}
