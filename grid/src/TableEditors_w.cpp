// The in-place editors' key procedures.
#include <windows.h>

#include "TableEditors.h"
#include "TableObjects.h"

namespace {

// Stands in front of the window procedures of the edit box and the combo box. Navigation keys go
// to the parent as TBLM_NAVIGATE and are not handed on; most other messages fall through to the
// previous procedure, which must be stored before the first one is forwarded. The column comes
// from the window's user data, and while that is null messages pass through unchanged. Both
// procedures note edits in the column's changed and commit when focus leaves.
WNDPROC g_previousEdit = nullptr;
WNDPROC g_previousList = nullptr;

mTableEditColumn* ColumnOf(HWND editor) {
  return reinterpret_cast<mTableEditColumn*>(GetWindowLongPtrA(editor, GWLP_USERDATA));
}

bool KeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
// GetKeyState sets the top bit for a key that is down, which makes the SHORT negative.
bool Held(int key) { return GetKeyState(key) < 0; }

// SendMessageA returns only after the parent has handled the move, so the callers just return 0
// and the control never sees the key.
void Navigate(HWND editor, INT4 code) { SendMessageA(GetParent(editor), TBLM_NAVIGATE, static_cast<WPARAM>(code), 0); }

// Sets one key of the thread's keyboard state up (false) or down (true).
void MarkKey(int key, bool down) {
  // The whole 256-byte state is read and written back, so the other keys keep theirs.
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return;
  keys[key] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Hands a key with Alt held to the edit box as the same key without Alt.
LRESULT PassPlain(HWND editor, WPARAM key, LPARAM lParam) {
  // Read before Alt is marked up, so that only an Alt that was really down is put back.
  const bool alt = Held(VK_MENU);
  MarkKey(VK_MENU, false);
  // Bit 29 of lParam is the Alt flag of a key message; it is cleared to match the plain
  // WM_KEYDOWN.
  const LRESULT result = CallWindowProcA(g_previousEdit, editor, WM_KEYDOWN, key, lParam & ~(LPARAM{1} << 29));
  if (alt) MarkKey(VK_MENU, true);
  return result;
}

}  // namespace

WNDPROC& mTablePreviousEditProc() { return g_previousEdit; }
WNDPROC& mTablePreviousListProc() { return g_previousList; }

LRESULT CALLBACK mTableEditKeyProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  mTableEditColumn* column = ColumnOf(editor);
  const bool alt = Held(VK_MENU);
  if (column && KeyDown(message)) {
    switch (wParam) {
      case VK_PRIOR: Navigate(editor, TBLNAV_PAGEUP); return 0;
      case VK_NEXT: Navigate(editor, TBLNAV_PAGEDOWN); return 0;
      case VK_UP: Navigate(editor, TBLNAV_UP); return 0;
      case VK_DOWN: Navigate(editor, TBLNAV_DOWN); return 0;
      // Alt gives the key to the edit box, Ctrl moves the table, and the bare key is swallowed.
      case VK_END:
      case VK_HOME:
        if (alt) return PassPlain(editor, wParam, lParam);
        if (Held(VK_CONTROL)) Navigate(editor, wParam == VK_END ? TBLNAV_END : TBLNAV_HOME);
        return 0;
      case VK_LEFT:
      case VK_RIGHT:
        if (alt) return PassPlain(editor, wParam, lParam);
        Navigate(editor, wParam == VK_LEFT ? TBLNAV_LEFT : TBLNAV_RIGHT);
        return 0;
      // Delete produces no WM_CHAR, so the change is noted here before the edit box gets the key.
      case VK_DELETE: column->changed = 1; break;
      default: break;
    }
  } else if (column && message == WM_CHAR) {
    column->changed = 1;
    if ((column->style & TBLS_DIGITS) && !mIsCharDigit(static_cast<char>(wParam))) {
      mTableBeep().mBeep();
      return 0;
    }
  } else if (column && message == WM_KILLFOCUS) {
    column->mCommitEditor();
  }
  return CallWindowProcA(g_previousEdit, editor, message, wParam, lParam);
}

LRESULT CALLBACK mTableListKeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  mTableEditColumn* column = ColumnOf(list);
  if (column && KeyDown(message)) {
    // An open list keeps Up and Down for choosing an entry; a closed one leaves them to the table.
    const bool dropped = SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0;
    switch (wParam) {
      case VK_PRIOR: Navigate(list, TBLNAV_PAGEUP); return 0;
      case VK_NEXT: Navigate(list, TBLNAV_PAGEDOWN); return 0;
      case VK_END:
      case VK_HOME:
        if (Held(VK_CONTROL)) Navigate(list, wParam == VK_END ? TBLNAV_END : TBLNAV_HOME);
        return 0;
      case VK_LEFT:
      case VK_RIGHT:
        if (!Held(VK_MENU)) {
          Navigate(list, wParam == VK_LEFT ? TBLNAV_LEFT : TBLNAV_RIGHT);
          return 0;
        }
        MarkKey(static_cast<int>(wParam), false);
        // Bit 24 is the extended-key flag. Unlike PassPlain, this keeps the message and the state
        // of Alt as they are.
        return CallWindowProcA(g_previousList, list, message, wParam, lParam & ~(LPARAM{1} << 24));
      case VK_UP:
      case VK_DOWN:
        if (dropped) break;
        Navigate(list, wParam == VK_UP ? TBLNAV_UP : TBLNAV_DOWN);
        return 0;
      case VK_DELETE: mTableBeep().mBeep(); return 0;
      default: break;
    }
  } else if (column && message == TBLM_COMBOSELCHANGED) {
    column->changed = 1;
  } else if (column && message == WM_KILLFOCUS) {
    column->mCommitEditor();
  }
  return CallWindowProcA(g_previousList, list, message, wParam, lParam);
}
