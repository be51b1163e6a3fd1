// Following the mouse while a button is held: the tracking loop with its action
// flags, and the conversions between pixels and object coordinates of a drag
// (see EditorTracking.h).
#include "EditorTracking.h"

#include <windows.h>

#include "EditorBook.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

// How long after the start of the drag the hold is reported if nothing else has ended the wait.
constexpr DWORD kHoldMilliseconds = 300;

// The high bit is the key's state at this moment, independent of key messages still waiting in the
// queue.
bool Down(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// The rule of a change: done when the end mask has the bit, else stopped when the
// stop mask has it.
void Rule(INT4 bit, INT4 stopMask, INT4 endMask, bool& done, bool& stop) {
  if (endMask & bit) done = true;
  else if (stopMask & bit) stop = true;
}

}  // namespace

// Starts a drag: stamps the hold timer, captures the mouse and reads the modifier keys. With
// `wait` 0 it returns 1 at once and the caller follows the mouse itself. Otherwise `wait` is in
// tenths of a second, so 5 sets a deadline 500 ms ahead; 0 comes back if the drag ended meanwhile.
INT4 mTrackMouseDrag(INT4 wait, INT4 endMask, INT4* flags) {
  E().dragStart = GetTickCount();
  E().holdTimer = true;
  *flags = (Down(VK_SHIFT) ? kDragShift : 0) | (Down(VK_CONTROL) ? kDragControl : 0);
  HWND window = E().pgeb ? static_cast<HWND>(E().pgeb->hWnd) : nullptr;
  E().captured = window;
  if (window) SetCapture(window);
  INT4 going = 1;
  if (wait) {
    const DWORD until = GetTickCount() + static_cast<DWORD>(wait) * 100;
    POINT at{};
    while ((going = mWaitForMouseAction(0, endMask, flags, &at, nullptr)) != 0 && GetTickCount() < until) {
    }
  }
  if (!going) {
    E().captured = nullptr;
    if (GetCapture() == window) ReleaseCapture();
  }
  return going;
}

// Returns 1 when something of interest happened and the drag goes on, 0 when it is over. A change
// named in `endMask` ends the drag, one named in `stopMask` merely returns to the caller. Shift
// and Control are read anew on entry, while the other flags add up in `*flags` until the caller
// clears them. `*point` is in client pixels of the captured window.
INT4 mWaitForMouseAction(INT4 stopMask, INT4 endMask, INT4* flags, POINT* point, const RECT* limit) {
  HWND window = static_cast<HWND>(E().captured);
  bool done = false, stop = false, buttonUp = false;
  POINT upAt{};
  *flags = (*flags & ~(kDragShift | kDragControl)) | (Down(VK_SHIFT) ? kDragShift : 0) |
           (Down(VK_CONTROL) ? kDragControl : 0);
  // A single call without kMaskHold switches the hold report off for the rest of the drag.
  if (!(stopMask & kMaskHold)) E().holdTimer = false;
  while (!done && !stop) {
    MSG msg;
    // Mouse input is taken before keys, and keys before a posted capture change. Messages outside
    // these ranges stay in the queue for the normal loop.
    const bool mouse = PeekMessageA(&msg, window, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE) != 0;
    const bool message = mouse || PeekMessageA(&msg, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) != 0 ||
                         PeekMessageA(&msg, window, WM_CAPTURECHANGED, WM_CAPTURECHANGED, PM_REMOVE) != 0;
    if (message) {
      buttonUp = false;
      switch (msg.message) {
        case WM_LBUTTONUP:
          done = buttonUp = true;
          // The release point comes from the message, because the pointer may have moved on by the
          // time the message is read.
          upAt = {static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
          break;
        case WM_LBUTTONDBLCLK:
          *flags |= kDragDoubleClick;
          done = true;
          break;
        case WM_MOUSEMOVE:
          stop = true;
          break;
        case WM_CAPTURECHANGED:
          // Another window took the mouse (a message box, another program): the
          // button-up will never come here.
          done = true;
          break;
        case WM_KEYDOWN:
        case WM_KEYUP: {
          const bool press = msg.message == WM_KEYDOWN;
          // Bit 30 is set when the key was already down, so the auto-repeat of a held Shift or
          // Control does not stop the wait again and again.
          const bool repeat = press && (msg.lParam & (1L << 30)) != 0;
          if (msg.wParam == VK_ESCAPE && press) {
            *flags |= kDragEscape;
            Rule(kMaskEscape, stopMask, endMask, done, stop);
          } else if (msg.wParam == VK_SHIFT && !repeat) {
            *flags = press ? *flags | kDragShift : *flags & ~kDragShift;
            Rule(kMaskShift, stopMask, endMask, done, stop);
          } else if (msg.wParam == VK_CONTROL && !repeat) {
            *flags = press ? *flags | kDragControl : *flags & ~kDragControl;
            Rule(kMaskControl, stopMask, endMask, done, stop);
          }
          break;
        }
        default:
          break;
      }
      continue;
    }
    // Another window took the mouse (a message box, another program): the
    // button-up will never come here. The capture change is sent, not posted,
    // so it is seen by asking.
    if (window && GetCapture() != window) {
      done = true;
      break;
    }
    if (limit && window) {
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(window, &at);
      if (!PtInRect(limit, at)) stop = true;
    }
    // The hold is reported once per drag, since the timer is cleared here. With a start at 1000,
    // tick 1300 is still too early and 1301 reports it.
    if (E().holdTimer && GetTickCount() - E().dragStart > kHoldMilliseconds) {
      E().holdTimer = false;
      *flags |= kDragHeld;
      stop = true;
    }
    if (done || stop) break;
    // Nothing to read: wait for the next message (or the end of the hold time)
    // instead of spinning.
    const DWORD left = E().holdTimer ? kHoldMilliseconds - (GetTickCount() - E().dragStart) + 1 : INFINITE;
    // 120 ms into the hold, `left` is 300 - 120 + 1 = 181, one more than the remainder so that the
    // strict comparison above holds on waking. QS_SENDMESSAGE matters because a capture change
    // arrives as a sent message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_MOUSE | QS_KEY | QS_POSTMESSAGE | QS_SENDMESSAGE);
  }
  if (buttonUp) {
    *point = upAt;
  } else {
    GetCursorPos(point);
    if (window) ScreenToClient(window, point);
  }
  if (done) {
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED at once and code
    // run by it should find the drag already over.
    E().captured = nullptr;
    if (window && GetCapture() == window) ReleaseCapture();
  }
  return done ? 0 : 1;
}

// The result is in the object coordinates of the segment that is open now, so the caller must have
// opened the right one. The book's fZ supplies the depth that a pixel lacks.
GEPOINT mGEPointToObject(INT4 x, INT4 y) {
  const float pixel[3] = {static_cast<float>(x), static_cast<float>(y), E().pgeb ? E().pgeb->fZ : 0.0F};
  float object[3] = {};
  mDLComputeCoordinates(".", "outer pixels", pixel, "object", object);
  return {object[0], object[1], object[2]};
}

// The longer side of the open segment's window gets the factor above 1. Extents of 400 by 200
// pixels give sx = 400 / 200 = 2 and sy = 1; an empty window leaves both at 1 and avoids the
// division.
void mComputeStretching(float* sx, float* sy) {
  const float corner[3] = {1, -1, 0};
  float pixels[3] = {};
  mDLComputeCoordinates(".", "local window", corner, "local pixels", pixels);
  const float px = pixels[0], py = pixels[1];
  *sx = *sy = 1;
  if (px <= 0 || py <= 0) return;
  if (py >= px) *sy = py / px;
  else *sx = px / py;
}

// The caller sets the book's kDragSeg first. That segment stays open for the whole drag, because
// mGetDragAction converts its points in it, and mGEEndDrag closes it.
INT4 mBeginDrag(INT4 snap, POINT at, INT4* shift, GEPOINT* point) {
  INT4 flags = 0;
  mTrackMouseDrag(0, 0, &flags);
  *shift = flags & kDragShift ? 1 : 0;
  mDLOpenSegmentByKey(E().pgeb->kDragSeg);
  *point = mGEPointToObject(at.x, at.y);
  if (snap) mGESnapToGrid(E().pgeb->grid, *point);
  return 1;
}

// One step of the drag, for use as a loop condition. Escape ends the drag; a move, a Shift change
// or the hold returns with 1. The flags start from zero on each call, so `escape`, `doubleClick`
// and `held` describe this step alone.
INT4 mGetDragAction(INT4 snap, INT4* escape, INT4* shift, INT4* doubleClick, INT4* held, GEPOINT* point) {
  INT4 flags = 0;
  POINT at{};
  const INT4 going = mWaitForMouseAction(kMaskHold | kMaskShift, kMaskEscape, &flags, &at, nullptr);
  *escape = flags & kDragEscape ? 1 : 0;
  *shift = flags & kDragShift ? 1 : 0;
  *doubleClick = flags & kDragDoubleClick ? 1 : 0;
  *held = flags & kDragHeld ? 1 : 0;
  *point = mGEPointToObject(at.x, at.y);
  if (snap) mGESnapToGrid(E().pgeb->grid, *point);
  return going;
}

// Counterpart of mBeginDrag: removes what the drag drew in its segment, then closes it. The
// capture is still held here if the caller stopped before the button came up.
void mGEEndDrag() {
  mDLFlushContents(".", "geometry");
  mDLCloseSegment();
  if (E().captured && GetCapture() == static_cast<HWND>(E().captured)) ReleaseCapture();
  E().captured = nullptr;
}
