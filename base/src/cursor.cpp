// The cursor stack of a host program, and centring a dialog over its owner.
#define QVX_MODULE "Cursor"

#include <windows.h>

#include <cstdio>

#include "baseint.h"

namespace {

// The cursor stack record. Its first word gives the record's size; the module
// and the stack handle are pointer-sized in memory.
struct CursorStack {
  UINT4 size;
  MMODULE module;
  MHANDLE hStack;  // stack of CursorPair, made by the first push
};

// One stack entry: the cursor a push made current, then the one it replaced.
struct CursorPair {
  HCURSOR pushed;
  HCURSOR previous;
};

constexpr UINT4 kHourglass = 32514;

// The cursor with the id from the stack's module, else the system's hourglass or
// arrow. Null after the runtime-error box when neither can be had.
HCURSOR LoadById(const CursorStack& stack, UINT4 id, const char* operation) {
  HCURSOR cursor = LoadCursorA(static_cast<HINSTANCE>(stack.module), MAKEINTRESOURCEA(id & 0xFFFF));
  if (!cursor) cursor = LoadCursorA(nullptr, id == kHourglass ? IDC_WAIT : IDC_ARROW);
  if (!cursor) {
    char text[128];
    snprintf(text, sizeof text, "%s runtime error: Unable to load cursor resource id#: %lu", operation,
             static_cast<unsigned long>(id));
    mMessageBox(text, "Cursor", MB_ICONHAND);
  }
  return cursor;
}

}  // namespace

MHANDLE mCursorInit(MMODULE module) {
  MHANDLE handle = mAlloc(0, sizeof(CursorStack), 0);
  if (!handle) return nullptr;
  auto* record = static_cast<CursorStack*>(mLock(handle));
  record->size = sizeof(CursorStack);
  record->module = module;
  record->hStack = nullptr;
  mUnlock(handle);
  return handle;
}

MBOOL mCursorPush(MHANDLE hCursorStack, UINT4 cursorId) {
  auto* record = static_cast<CursorStack*>(mLock(hCursorStack));
  if (!record) return MFALSE;
  MBOOL pushed = MFALSE;
  if (HCURSOR cursor = LoadById(*record, cursorId, "mCursorPush")) {
    CursorPair pair{cursor, SetCursor(cursor)};
    if (!record->hStack) record->hStack = mStackMake(sizeof(CursorPair));
    pushed = record->hStack && mStackPush(record->hStack, &pair) ? MTRUE : MFALSE;
  }
  mUnlock(hCursorStack);
  return pushed;
}

MBOOL mCursorPop(MHANDLE hCursorStack) {
  auto* record = static_cast<CursorStack*>(mLock(hCursorStack));
  if (!record) return MFALSE;
  CursorPair pair;
  MBOOL popped = record->hStack && mStackPop(record->hStack, &pair) ? MTRUE : MFALSE;
  if (popped) SetCursor(pair.previous);
  mUnlock(hCursorStack);
  return popped;
}

MBOOL mCursorSet(MHANDLE hCursorStack, UINT4 cursorId) {
  auto* record = static_cast<CursorStack*>(mLock(hCursorStack));
  if (!record) return MFALSE;
  HCURSOR cursor = LoadById(*record, cursorId, "mCursorSet");
  if (cursor) SetCursor(cursor);
  mUnlock(hCursorStack);
  return cursor ? MTRUE : MFALSE;
}

void mCursorTerminate(MHANDLE hCursorStack) {
  if (!hCursorStack) return;
  if (auto* record = static_cast<CursorStack*>(mLock(hCursorStack))) {
    if (record->hStack) mStackFree(record->hStack);
    mUnlock(hCursorStack);
  }
  mFree(hCursorStack);
}

// Centres the window over its owner's client area (over the screen when it has no
// owner), moved down by the offset and kept inside the screen.
INT4 mWinCenterWindow(MHWND hWnd, INT2 verticalOffset) {
  HWND window = static_cast<HWND>(hWnd);
  RECT outer;
  if (!GetWindowRect(window, &outer)) return 0;
  int w = outer.right - outer.left;
  int h = outer.bottom - outer.top;
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  POINT centre{screenWidth / 2, screenHeight / 2};
  if (HWND owner = GetWindow(window, GW_OWNER)) {
    RECT client;
    GetClientRect(owner, &client);
    centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(owner, &centre);
  }
  int x = centre.x - w / 2;
  int y = centre.y - h / 2 + verticalOffset;
  if (x < 1) x = 1;
  if (y < 1) y = 1;
  if (x + w > screenWidth) x = screenWidth - w - 1;
  if (y + h > screenHeight) y = screenHeight - h - 1;
  if (x < 1) x = 1;
  if (y < 1) y = 1;
  return MoveWindow(window, x, y, w, h, FALSE);
}
