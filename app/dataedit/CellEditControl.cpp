// The in-cell edit control of the Data window: the subclassing procedure that turns
// keys into moves between cells, selection changes and editor commands, and passes
// the rest to the control; the caret (see DataWindow.h).
#define QVX_MODULE "CellEditControl"

#include <algorithm>

#include "compute/VariableAccess.h"
#include "compute/WindowSideState.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowMenus.h"
#include "dataedit/GridLayout.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"

namespace {

// Handles the messages of the in-cell edit control before the control's own procedure sees them.
// mDECellEditProc sends key presses to KeyDown, which moves the active cell, extends the selection
// or runs a command, and hands what it does not consume to the earlier procedure through Previous.
// The same key can do either job, and bEditMode in the current DE decides: off, arrows move
// between cells; on, they move the caret. Typed text must pass mDEBeginCellChange before it
// reaches the control. The caret follows bEditMode through mDEShowCaret.
constexpr INT4 kCategory = 16, kPendingCommand = 17;

// Whether the caret is shown (one caret in the program).
bool& CaretShown() {
  static bool shown = false;
  return shown;
}

LRESULT Previous(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the earlier procedure has been saved, messages go to the system's default handling.
  WNDPROC previous = mDECellEditPrevious();
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

HWND DataWindow(HWND edit) { return GetParent(edit); }

// The high bit of GetKeyState tells whether the key was down when the message being handled was
// queued.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void PendingCommand() {
  mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
  mDEShowMessage(kCategory, kPendingCommand);
}

// The caret at the start with nothing selected (for Left), or at the end (Right).
bool CaretAt(HWND edit, bool end) {
  DWORD from = 0, to = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  // A selection means that the arrow key still has work to do in the text, so it does not count as
  // being at the end.
  if (from != to) return false;
  return end ? static_cast<int>(from) >= GetWindowTextLengthA(edit) : from == 0;
}

// The Page keys: the window scrolls a page when Scroll Lock is on or the active cell
// is not wholly on screen in that direction; otherwise the active cell moves a page.
void PageKey(bool across, bool backward, bool shift) {
  const DE& de = mReadCurrentDE();
  // The low bit is the lock's on or off state, not whether the key is held.
  const bool scrollLock = (GetKeyState(VK_SCROLL) & 1) != 0;
  bool onScreen;
  if (across) {
    // For a page across it is the active cell's row that must be in view, and for a page up or
    // down its column. The names row has slot 1 and passes.
    const INT4 slot = de.i4ActiveRow == 0 ? 1 : mDESlotOfRow(de.i4ActiveRow);
    onScreen = slot >= 1 && slot < de.i4FullRowSlots;
  } else {
    const INT4 slot = mDESlotOfCol(de.i4ActiveCol);
    onScreen = slot >= 1 && (slot < de.i4FullColSlots || de.i4FullColSlots <= 1);
  }
  if (scrollLock || !onScreen) return mDEScrollStep(across ? WM_HSCROLL : WM_VSCROLL, backward ? 2 : 3);
  mDEKeyMove(across ? MTRUE : MFALSE, backward ? MTRUE : MFALSE, shift, MTRUE, MFALSE);
}

// The highest column up to the last in use whose rows reach the row (at least 1).
INT4 LastColumnReaching(INT4 row) {
  const DE& de = mReadCurrentDE();
  // Searches from the right. If C1 to C4 hold 5, 3, 5 and 1 rows, row 4 gives C3.
  for (INT4 c = de.i4LastCol; c >= 1; --c)
    if (mGetRCRowCt(VT_COL, c) >= row) return c;
  return 1;
}

void GoOrExtend(INT4 column, INT4 row, bool shift) {
  // An empty column has a row count of 0, so End would ask for row 0; it goes to row 1 instead.
  column = std::max<INT4>(column, 1);
  row = std::max<INT4>(row, 1);
  if (shift) {
    mDEExtendTo(column, row);
    return;
  }
  if (DE* de = mCurrentDE()) de->bCollapseOnMove = MTRUE;
  mDEGoToCell(column, row);
}

void EndKey(bool shift, bool ctrl) {
  const DE& de = mReadCurrentDE();
  // With Shift the key starts from the corner of the block, otherwise from the active cell.
  const INT4 col = shift ? de.i4CornerCol : de.i4ActiveCol, row = shift ? de.i4CornerRow : de.i4ActiveRow;
  if (shift && de.bBlockingByRows) return GoOrExtend(de.i4CornerCol, de.i4LastRow, true);
  if (shift && de.bBlockingByCols) return GoOrExtend(de.i4LastCol, de.i4CornerRow, true);
  if (ctrl) return GoOrExtend(de.i4LastCol, de.i4LastRow, shift);
  // The entry direction decides what the end is: with 0 the last row of the column, otherwise the
  // last column that reaches this row.
  if (de.i4EntryDirection == 0) return GoOrExtend(col, mGetRCRowCt(VT_COL, col), shift);
  GoOrExtend(LastColumnReaching(row), row, shift);
}

void HomeKey(bool shift, bool ctrl) {
  const DE& de = mReadCurrentDE();
  // In a compressed grid the first column shown stands in for column 1, which may be hidden.
  const INT4 c1 = de.bIsCompressed && de.i4FirstCol > 0 ? de.i4FirstCol : 1;
  const INT4 col = shift ? de.i4CornerCol : de.i4ActiveCol, row = shift ? de.i4CornerRow : de.i4ActiveRow;
  if (shift && de.bBlockingByRows) return GoOrExtend(de.i4CornerCol, 1, true);
  if (shift && de.bBlockingByCols) return GoOrExtend(c1, de.i4CornerRow, true);
  if (ctrl) return GoOrExtend(c1, 1, shift);
  if (de.i4EntryDirection == 1) return GoOrExtend(c1, row, shift);
  GoOrExtend(col, 1, shift);
}

void EnterKey(HWND edit, bool alt, bool ctrl, bool shift) {
  DE* de = mCurrentDE();
  if (!de) return;
  if (alt) {
    if (de->bEditMode) {
      const INT4 col = de->i4ActiveCol, row = de->i4ActiveRow;
      // Ending the edit deactivates the cell, so it is made active again in place. If the value is
      // refused, the edit simply goes on.
      if (mDEEndCellEdit(MTRUE)) {
        mDEGoToCell(col, row);
        mDELoadCellEdit(0);
      }
    } else {
      de->bEditMode = MTRUE;
      mDEShowCaret(MTRUE);
      // Sends End to the control so that editing starts behind the existing text.
      Previous(edit, WM_KEYDOWN, VK_END, 0);
    }
    return;
  }
  if (ctrl) {
    if (de->i4EntryDirection == 1) {
      // Starts the next line of entry: column 1 of the next row when entering across, otherwise
      // row 1 of the next column.
      GoOrExtend(1, de->i4ActiveRow + 1, false);
    } else {
      INT4 column = de->i4ActiveCol, one = 1;
      mDEStepCols(column, one);
      GoOrExtend(column, 1, false);
    }
  } else if (de->bBlockExtended) {
    mDEStepInBlock(de->i4EntryDirection == 1 ? MTRUE : MFALSE, shift ? MTRUE : MFALSE);
  } else {
    de->bCollapseOnMove = MTRUE;
    // Enter passes as a fresh key press even when held, so Shift+Enter in row 1 goes up to the
    // names row.
    mDEMoveActive(de->i4EntryDirection == 1 ? MTRUE : MFALSE, shift ? MTRUE : MFALSE, MFALSE, MTRUE);
  }
  UpdateWindow(DataWindow(edit));
}

// A key down; true when the data editor consumed it.
bool KeyDown(HWND edit, UINT message, WPARAM key, LPARAM data) {
  // Bit 29 of the key data is set while Alt is down, and bit 30 when the key was already down,
  // which marks a repeat.
  const bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL), alt = (data & (1 << 29)) != 0;
  const bool repeating = (data & (1 << 30)) != 0;
  const DE& de = mReadCurrentDE();
  const bool editMode = de.bEditMode != 0;
  switch (key) {
    case VK_BACK:
      // In edit mode the key goes on to the control, unless the change is refused; then it is
      // consumed and the text stays.
      if (editMode) return !mDEBeginCellChange(MTRUE);
      if (!mDECanEditWorksheet()) PendingCommand();
      else mDEClearCells();
      return true;
    case VK_TAB:
      if (alt || ctrl) return false;
      if (de.bBlockExtended) mDEStepInBlock(MTRUE, shift ? MTRUE : MFALSE);
      else mDEKeyMove(MTRUE, shift ? MTRUE : MFALSE, MFALSE, MFALSE, MFALSE);
      return true;
    case VK_RETURN:
      EnterKey(edit, alt, ctrl, shift);
      return true;
    case VK_ESCAPE:
      if (de.bCellChangePending) {
        // Reloads the cell's text and drops the pending change, so that leaving the cell later
        // stores nothing.
        mDELoadCellEdit(0);
        mDEInvalidateActiveCell(MTRUE);
        if (DE* d = mCurrentDE()) {
          d->bCellChangePending = MFALSE;
          d->bEditMode = MFALSE;
          d->bPlaceholderText = MTRUE;
        }
        mDEShowCaret(MFALSE);
      }
      return false;
    case VK_PRIOR:
    case VK_NEXT:
      // Ctrl pages across and no Ctrl pages up or down. Ctrl+Shift does neither, but the key is
      // still consumed.
      if (ctrl && !shift) PageKey(true, key == VK_PRIOR, false);
      else if (!ctrl) PageKey(false, key == VK_PRIOR, shift);
      return true;
    case VK_END:
    case VK_HOME:
      if (editMode || alt) {
        mDEPassKeyToEdit(edit, message, key, data);
        return true;
      }
      if (key == VK_END) EndKey(shift, ctrl);
      else HomeKey(shift, ctrl);
      return true;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool right = key == VK_RIGHT;
      // In edit mode the arrow leaves the cell only on a fresh press with the caret already at
      // that end. A held key therefore stops at the end of the text. Alt with an arrow outside
      // edit mode starts editing.
      if ((editMode && !(CaretAt(edit, right) && !repeating)) || (!editMode && alt)) {
        mDEPassKeyToEdit(edit, message, key, data);
        return true;
      }
      if (shift && de.bBlockingByRows) return true;
      mDEKeyMove(MTRUE, right ? MFALSE : MTRUE, shift, ctrl, repeating);
      return true;
    }
    case VK_UP:
    case VK_DOWN:
      if (alt) return false;
      if (shift && de.bBlockingByCols) return true;
      mDEKeyMove(MFALSE, key == VK_UP ? MTRUE : MFALSE, shift, ctrl, repeating);
      return true;
    case VK_DELETE:
      if (editMode) return !mDEBeginCellChange(MTRUE);
      if (!mDECanEditWorksheet()) PendingCommand();
      else mDEDeleteCells();
      return true;
    case VK_APPS:
      mDEContextMenu(DataWindow(edit), 0, 0);
      return true;
    case VK_F1:
      mDataWindowFrame().helpContents();
      return false;
    case VK_F10:
      // The press is only consumed here; the context menu opens when the key is released, under
      // WM_SYSKEYUP.
      return shift && message == WM_SYSKEYDOWN;
    default:
      return false;
  }
}

}  // namespace

WNDPROC& mDECellEditPrevious() {
  static WNDPROC previous = nullptr;
  return previous;
}

// Windows counts HideCaret calls and wants as many ShowCaret calls to undo them, so the flag lets
// through only real changes. Hiding has to wait until the control has the focus; until then the
// flag stays set.
void mDEShowCaret(MBOOL show) {
  HWND edit = static_cast<HWND>(mReadCurrentDE().hCellEdit);
  if (show && !CaretShown()) {
    if (edit && GetFocus() == edit) ShowCaret(edit);
    CaretShown() = true;
  } else if (!show && CaretShown() && edit && GetFocus() == edit) {
    HideCaret(edit);
    CaretShown() = false;
  }
}

void mDEPassKeyToEdit(HWND window, UINT message, WPARAM key, LPARAM keyData) {
  if (DE* de = mCurrentDE(); de && !de->bEditMode) {
    de->bEditMode = MTRUE;
    mDEShowCaret(MTRUE);
  }
  // The control should see the key without Alt. So Alt is cleared in the key state and in bit 29,
  // and a system key message becomes a plain one. The state is put back afterwards for the code
  // that runs next.
  BYTE state[256];
  GetKeyboardState(state);
  const BYTE alt = state[VK_MENU];
  state[VK_MENU] = 0;
  SetKeyboardState(state);
  Previous(window, message == WM_SYSKEYDOWN ? WM_KEYDOWN : message, key, keyData & ~(1 << 29));
  state[VK_MENU] = alt;
  SetKeyboardState(state);
}

LRESULT CALLBACK mDECellEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dataWindow = DataWindow(window);
  DETempCurrent temp(dataWindow);
  switch (message) {
    case WM_SETFOCUS: {
      // The control goes first, because it creates the caret on getting the focus, and only then
      // can the caret be hidden.
      const LRESULT result = Previous(window, message, wParam, lParam);
      CaretShown() = true;  // a new focus shows the caret
      mDEShowCaret(mReadCurrentDE().bEditMode);
      if (!mReadCurrentDE().bEditMode) {
        HideCaret(window);
        CaretShown() = false;
      }
      return result;
    }
    case WM_KILLFOCUS:
      mDEShowCaret(MTRUE);
      return Previous(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool alt = Down(VK_MENU);
      if (message == WM_LBUTTONDBLCLK && mReadCurrentDE().bEditMode) return Previous(window, message, wParam, lParam);
      if (message == WM_LBUTTONDOWN && !alt && !mReadCurrentDE().bEditMode) {
        // Outside edit mode a click belongs to the grid, so it is posted to the Data window in
        // that window's coordinates. The casts to short keep negative positions negative.
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MapWindowPoints(window, dataWindow, &p, 1);
        PostMessageA(dataWindow, WM_LBUTTONDOWN, wParam, MAKELPARAM(p.x, p.y));
        return 0;
      }
      if (DE* de = mCurrentDE()) de->bEditMode = MTRUE;
      mDEShowCaret(MTRUE);
      // Taking the focus away and giving it back runs the two focus cases above, so the caret is
      // set up for edit mode.
      SetFocus(dataWindow);
      SetFocus(window);
      // A double click is passed on as a single one, so it places the caret.
      return Previous(window, WM_LBUTTONDOWN, wParam, lParam);
    }
    case WM_CHAR: {
      const DE& de = mReadCurrentDE();
      // Character 3 is what Ctrl+C sends; here it asks for a cancel.
      if (wParam == 3) {
        mSetCancelRequested(MTRUE);
        return 0;
      }
      // KeyDown has dealt with these keys already, but their characters still arrive and must not
      // get into the text.
      if ((wParam == VK_BACK && !de.bEditMode) || wParam == VK_RETURN || wParam == VK_TAB || wParam == VK_ESCAPE)
        return 0;
      if (Down(VK_CONTROL) && wParam != VK_BACK) return 0;
      // The length is checked before the change begins, so a character that does not fit does not
      // start an edit. Backspace needs no room.
      if (wParam != VK_BACK && !mDECheckEditLength(1)) return 0;
      if (!mDEBeginCellChange(MTRUE)) return 0;
      return Previous(window, message, wParam, lParam);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (KeyDown(window, message, wParam, lParam)) return 0;
      return Previous(window, message, wParam, lParam);
    case WM_SYSKEYUP:
      if (wParam == VK_F10 && Down(VK_SHIFT)) {
        // Shift+F10 opens the context menu as a right-button release would, at the
        // cursor or, when the cursor is outside the control, just inside its corner.
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(window, &p);
        RECT rc{};
        GetClientRect(window, &rc);
        if (!PtInRect(&rc, p)) p = POINT{rc.left + 1, rc.top + 1};
        SendMessageA(window, WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(p.x, p.y));
        return 0;
      }
      return Previous(window, message, wParam, lParam);
    case WM_RBUTTONDOWN:
      // Activates the Data window on the press, because the release opens the menu only for the
      // active one.
      if (HWND client = GetParent(dataWindow);
          client && reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) != dataWindow)
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(dataWindow), 0);
      return 0;
    case WM_RBUTTONUP: {
      HWND client = GetParent(dataWindow);
      // Both mouse cases return without calling Previous, so the control's own context menu does
      // not appear.
      if (!client || reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) != dataWindow ||
          !mDataWindowFrame().okToDisplayPopupMenu())
        return 1;
      // The point in the Data window's client area.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      MapWindowPoints(window, dataWindow, &p, 1);
      mDEContextMenu(dataWindow, p.x, p.y);
      return 0;
    }
    default:
      return Previous(window, message, wParam, lParam);
  }
}
