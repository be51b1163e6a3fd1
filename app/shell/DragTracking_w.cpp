// Drag tracking for the data editor (see DragTracking.h).
#include "shell/DragTracking.h"

#include "shell/PlatformServices.h"
#include "shell/ShellFrame.h"

namespace {

constexpr DWORD kHoldTime = 300;  // ms before a held button counts as a drag
constexpr INT4 kMaskEscape = 1, kMaskShift = 2, kMaskCtrl = 4, kKeepHeldFlag = 8;

INT4 KeyState() {
  INT4 state = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) state |= kDragShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) state |= kDragCtrl;
  return state;
}

// A first press: the key was up before this message.
bool FirstPress(LPARAM lParam) { return (lParam & (1 << 30)) == 0; }

enum class Step { Ignore, Report, End };

// A key's step: end when its end bit is set, else report when its report bit is.
Step KeyStep(INT4 bit, INT4 reportMask, INT4 endMask) {
  if (endMask & bit) return Step::End;
  if (reportMask & bit) return Step::Report;
  return Step::Ignore;
}

Step Take(const MSG& msg, INT4 reportMask, INT4 endMask, INT4& state) {
  switch (msg.message) {
    case WM_LBUTTONUP:
      return Step::End;
    case WM_LBUTTONDBLCLK:
      state |= kDragDoubleClick;
      return Step::End;
    case WM_MOUSEMOVE:
      return Step::Report;
    case WM_KEYDOWN:
      if (msg.wParam == VK_ESCAPE) {
        state |= kDragEscape;
        return KeyStep(kMaskEscape, reportMask, endMask);
      }
      if (msg.wParam == VK_SHIFT && FirstPress(msg.lParam)) {
        state |= kDragShift;
        return KeyStep(kMaskShift, reportMask, endMask);
      }
      if (msg.wParam == VK_CONTROL && FirstPress(msg.lParam)) {
        state |= kDragCtrl;
        return KeyStep(kMaskCtrl, reportMask, endMask);
      }
      return Step::Ignore;
    case WM_KEYUP:
      if (msg.wParam == VK_SHIFT) {
        state &= ~kDragShift;
        return KeyStep(kMaskShift, reportMask, endMask);
      }
      if (msg.wParam == VK_CONTROL) {
        state &= ~kDragCtrl;
        return KeyStep(kMaskCtrl, reportMask, endMask);
      }
      return Step::Ignore;
    default:
      return Step::Ignore;
  }
}

bool InputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The next mouse or key message of the window, removed from the queue; the
// messages keep their order.
bool NextMessage(HWND window, MSG& msg) {
  if (PeekMessageA(&msg, window, WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD) && InputMessage(msg.message))
    return PeekMessageA(&msg, window, msg.message, msg.message, PM_REMOVE | PM_NOYIELD) != FALSE;
  return PeekMessageA(&msg, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD) ||
         PeekMessageA(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD);
}

POINT CursorIn(HWND window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return cursor;
}

// The tracking loop; with a deadline (a tick count) it also returns 1 once the
// deadline has passed with nothing to report, so that a timed wait cannot hang.
INT4 Track(HWND window, INT4 reportMask, INT4 endMask, INT4& state, POINT& point, const RECT* hot,
           const DWORD* deadline) {
  state = KeyState();
  if (!(reportMask & kKeepHeldFlag)) mDragState().pending = false;
  if (!window) {
    point = POINT{};
    return 0;
  }
  for (;;) {
    MSG msg;
    while (NextMessage(window, msg)) {
      const Step step = Take(msg, reportMask, endMask, state);
      if (step == Step::Ignore) continue;
      if (step == Step::End && msg.message == WM_LBUTTONUP)
        point = POINT{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      else
        point = CursorIn(window);
      return step == Step::End ? 0 : 1;
    }
    if (hot) {
      const POINT cursor = CursorIn(window);
      if (!PtInRect(hot, cursor)) {
        point = cursor;
        return 1;
      }
    }
    if (mDragState().pending && GetTickCount() - mDragState().start > kHoldTime) {
      mDragState().pending = false;
      state |= kDragHeld;
      point = CursorIn(window);
      return 1;
    }
    if (!IsWindow(window)) {
      point = POINT{};
      return 0;
    }
    if (deadline && static_cast<LONG>(GetTickCount() - *deadline) >= 0) {
      point = CursorIn(window);
      return 1;
    }
    // Nothing yet: wait a little for input rather than spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_MOUSE | QS_KEY);
  }
}

}  // namespace

DragState& mDragState() {
  static DragState state;
  return state;
}

INT4 mDragTrackWindow(HWND window, INT4 reportMask, INT4 endMask, INT4& state, POINT& point, const RECT* hot) {
  return Track(window, reportMask, endMask, state, point, hot, nullptr);
}

INT4 mDragTrackLoop(INT4 reportMask, INT4 endMask, INT4& state, POINT& point, const RECT* hot) {
  return mDragTrackWindow(mMDIGetActive(mShell().client), reportMask, endMask, state, point, hot);
}

INT4 mDragTrackCapture(INT4 wait, INT4 endMask, INT4& state, POINT& point) {
  mDragState().start = GetTickCount();
  mDragState().pending = true;
  state = KeyState();
  const HWND window = mMDIGetActive(mShell().client);
  if (window) SetCapture(window);
  if (wait == 0) return 1;
  INT4 result = 1;
  const DWORD deadline = mDragState().start + static_cast<DWORD>(wait) * 100;
  do {
    result = Track(window, 0, endMask, state, point, nullptr, &deadline);
  } while (result != 0 && static_cast<LONG>(GetTickCount() - deadline) < 0);
  if (result == 0) ReleaseCapture();
  return result;
}

void mReleaseMouseCapture() { ReleaseCapture(); }
