// The attribute table window's keys, moves, selection, scrolling, mouse and focus
// (see TableWindow.h).
#include <windows.h>

#include <algorithm>

#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "qvxbase.h"

using namespace clg;

namespace {

// SetTimer and KillTimer use this id, and mClgTableMessage compares it with wParam so that another
// timer of the window is left alone.
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragStep = 200;  // ms between scroll steps while dragging outside the cells

HWND H(MHWND w) { return static_cast<HWND>(w); }
// The edit box is a direct child of its table window, so the parent handle leads to the widget
// record.
HWND TableOf(HWND editor) { return GetParent(editor); }
// GetKeyState sets the high bit while the key is down; the low bit is the toggle state and is
// masked out here.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// GetWindowTextA cuts the text to the buffer and ends it with a NUL, so at most
// kClgTableEditorLimit + 1 characters come back.
std::string EditorText(HWND editor) {
  char text[kClgTableEditorLimit + 2] = {};
  GetWindowTextA(editor, text, sizeof text);
  return text;
}

// Reads a cell with the window's table selected in the book.
std::string ReadCell(const ClgTableWidget& w, INT4 column, INT4 row) {
  // The cell functions work on the table selected in the book, so the read has to stand between
  // the selecting call (1) and the releasing call (0).
  mClgSelectTable(w.hTable, 1);
  std::string text;
  mClgGetCellText(column, row, text);
  mClgSelectTable(w.hTable, 0);
  return text;
}

// A RECT leaves out its right and bottom edges; the added 1 brings the pixels at r.right and
// r.bottom into the repaint. A cell without a rectangle is skipped.
void InvalidateCell(HWND window, const ClgTableWidget& w, INT4 column, INT4 row) {
  ClgTableRect r;
  if (!mClgTableCellRect(w, column, row, r)) return;
  RECT rect{r.left, r.top, r.right + 1, r.bottom + 1};
  InvalidateRect(window, &rect, FALSE);
}
// The two rows may come in either order: 5 and 2 repaint rows 2 to 5. The lower end is raised to
// 1, so the heading (row 0) has to be invalidated separately.
void InvalidateRows(HWND window, const ClgTableWidget& w, INT4 column, INT4 a, INT4 b) {
  for (INT4 r = std::max(1, std::min(a, b)); r <= std::max(a, b); ++r) InvalidateCell(window, w, column, r);
}
void InvalidateTableArea(HWND window, const ClgTableWidget& w) {
  RECT r{w.table.left, w.table.top, w.table.right, w.table.bottom};
  InvalidateRect(window, &r, FALSE);
}

// Both ends count as visible, since firstColumn/firstRow and the last visible column and row are
// themselves shown.
bool InView(const ClgTableWidget& w, INT4 column, INT4 row) {
  return column >= w.firstColumn && column <= mClgLastVisibleColumn(w) && row >= w.firstRow && row <= mClgLastVisibleRow(w);
}

// Declared here because EditorProc calls it before its definition near the end.
void UpdateFocusMarks(HWND focus);

// A key held down repeats its message; the sound is given for the first press and not for the
// repeats.
void Beep(bool repeating) {
  if (!repeating) mMessageBeep(MB_ICONASTERISK);
}

// Scroll messages (code, position) as the scroll bars send them.
void HScroll(HWND window, ClgTableWidget& w, int code, int position);
void VScroll(HWND window, ClgTableWidget& w, int code, int position);

// The thumb position is the number of the first visible row itself, matching the scroll range of 1
// to rowCount set in mClgSetWidgetCell.
void SetVPosition(ClgTableWidget& w) {
  if (w.vScroll) SetScrollPos(H(w.vScroll), SB_CTL, w.firstRow, TRUE);
}

// Moves the active cell into view by making its row (and column) the first visible.
void ShowCell(HWND window, ClgTableWidget& w) {
  if (InView(w, w.activeColumn, w.activeRow)) return;
  if (w.activeColumn < w.firstColumn || w.activeColumn > mClgLastVisibleColumn(w)) w.firstColumn = w.activeColumn;
  // VScroll keeps the last page full, so the row becomes visible but need not be the first. With
  // 50 rows, a page of 10 and active row 48, the first row becomes min(48, 41) = 41.
  if (w.activeRow < w.firstRow || w.activeRow > mClgLastVisibleRow(w)) VScroll(window, w, SB_THUMBPOSITION, w.activeRow);
  if (w.hScroll) SetScrollPos(H(w.hScroll), SB_CTL, w.firstColumn, TRUE);
  InvalidateTableArea(window, w);
}

// The next cell from (c, r): one cell or a page, horizontally or vertically.
bool NextCell(HWND window, ClgTableWidget& w, bool vertical, bool backward, bool page, INT4& c, INT4& r) {
  // A single step is not checked against the table's limits; MoveInTable tests the result with
  // Valid and ExtendSelection tests the row range.
  if (!page) {
    if (vertical) r += backward ? -1 : 1;
    else c += backward ? -1 : 1;
    return true;
  }
  if (vertical) {
    const INT4 edge = backward ? w.firstRow : mClgLastVisibleRow(w);
    // A page move goes first to the edge of the visible page and scrolls only from there. With
    // rows 1 to 10 of 50 visible, row 4 goes to 10, and the next press scrolls to rows 11 to 20
    // and goes to 20. At the table's last row (first, backward) nothing scrolls and r stays, which
    // the callers take as no move.
    if (r == edge && r != (backward ? 1 : w.rowCount)) {
      // The typed text is stored before the view moves under the editor; when it is refused,
      // nothing scrolls and the caller gives up the move.
      if (!mClgCommitEditor(w.editor)) return false;
      VScroll(window, w, backward ? SB_PAGEUP : SB_PAGEDOWN, 0);
    }
    r = backward ? w.firstRow : mClgLastVisibleRow(w);
  } else {
    const INT4 edge = backward ? w.firstColumn : mClgLastVisibleColumn(w);
    if (c == edge && c != (backward ? w.firstScrollable : mClgTableColumnCount(w) - 1)) {
      if (!mClgCommitEditor(w.editor)) return false;
      HScroll(window, w, backward ? SB_PAGELEFT : SB_PAGERIGHT, 0);
    }
    c = backward ? w.firstColumn : mClgLastVisibleColumn(w);
  }
  return true;
}

// Columns count from 0 and rows from 1. Columns left of firstScrollable cannot become active, nor
// can column 0 when the table has row labels.
bool Valid(const ClgTableWidget& w, INT4 c, INT4 r) {
  return c >= w.firstScrollable && c >= (w.rowLabels ? 1 : 0) && c < mClgTableColumnCount(w) && r >= 1 && r <= w.rowCount;
}

// The order is fixed: work out the target, store the typed text, scroll, then move.
// mClgMoveActiveCell empties the editor, so a move before the commit would lose what was typed.
void MoveInTable(HWND window, ClgTableWidget& w, bool vertical, bool backward, bool page, bool repeating) {
  mClgClearTableSelection(window);
  INT4 c = w.activeColumn, r = w.activeRow;
  if (!NextCell(window, w, vertical, backward, page, c, r)) return;
  if ((c != w.activeColumn || r != w.activeRow) && Valid(w, c, r)) {
    if (!mClgCommitEditor(w.editor)) {
      // The refused text stays in the editor, and NextCell may already have scrolled, so the cell
      // is brought back into view.
      mClgScrollToCell(w.activeColumn, w.activeRow, window);
      return;
    }
    mClgScrollToCell(c, r, window);
    mClgMoveActiveCell(c, r, window);
    return;
  }
  Beep(repeating);
  mClgScrollToCell(w.activeColumn, w.activeRow, window);
  // With nowhere to go, typed text is still stored, and the reload then shows it as the book holds
  // it, wholly selected.
  if (SendMessageA(H(w.editor), EM_GETMODIFY, 0, 0) && mClgCommitEditor(w.editor)) mClgReloadEditor(w.editor);
}

// The active row is the fixed end of the selection and dragRow the moving end. A target above 0
// names the new row directly (Home, End, mouse); 0 means one step or page from the moving end.
void ExtendSelection(HWND window, ClgTableWidget& w, bool backward, bool page, bool repeating, INT4 target = 0) {
  // A whole-column selection has no moving end to continue from, so it is dropped and the
  // extension starts at the active cell.
  if (w.selColumn >= 0 && w.selFirst < 0) mClgClearTableSelection(window);
  const INT4 column = w.selColumn >= 0 ? w.selColumn : w.activeColumn;
  const INT4 from = w.selColumn >= 0 ? w.dragRow : w.activeRow;
  INT4 c = column, r = from;
  if (target > 0) r = target;
  else if (!NextCell(window, w, true, backward, page, c, r)) return;
  if (r == from) return Beep(repeating);
  if (r < 1 || r > w.rowCount) return Beep(repeating);
  mClgScrollToCell(column, r, window);
  // The old range is kept so that rows leaving the selection are repainted too. With active row 5
  // and the moving end going from 7 to 3, the selection becomes 3 to 5 and rows 3 to 7 are
  // repainted.
  const INT4 oldA = w.selColumn >= 0 ? std::min(w.activeRow, w.dragRow) : w.activeRow;
  const INT4 oldB = w.selColumn >= 0 ? std::max(w.activeRow, w.dragRow) : w.activeRow;
  w.selColumn = column;
  w.dragRow = r;
  w.selFirst = std::min(w.activeRow, r);
  w.selLast = std::max(w.activeRow, r);
  InvalidateRows(window, w, column, std::min(oldA, w.selFirst), std::max(oldB, w.selLast));
  // When the moving end is back on the active row, one cell remains, which counts as no selection.
  if (w.selFirst == w.selLast) mClgClearTableSelection(window);
}

// Passes a key on to the edit box as a plain key: context bit and Alt cleared.
LRESULT PassPlain(HWND editor, UINT message, WPARAM key, LPARAM data) {
  // Clearing the context bit in the message is not enough for code that asks for the key state, so
  // Alt is also lifted in the thread's keyboard table during the call and put back afterwards.
  BYTE state[256];
  GetKeyboardState(state);
  const BYTE alt = state[VK_MENU];
  state[VK_MENU] = 0;
  SetKeyboardState(state);
  const LRESULT r = CallWindowProcA(reinterpret_cast<WNDPROC>(mClgTableWindows().editorProc), editor, message, key,
                                    data & ~(1L << 29));
  state[VK_MENU] = alt;
  SetKeyboardState(state);
  return r;
}

// An empty editor counts as wholly selected (0 to 0, length 0), so Home, End and the arrows leave
// an empty cell at once.
bool WholeSelected(HWND editor) {
  DWORD a = 0, b = 0;
  SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return a == 0 && static_cast<INT4>(b) == GetWindowTextLengthA(editor);
}

// Editor keys; true when consumed.
bool EditorKey(HWND editor, WPARAM key, LPARAM data, LRESULT& result) {
  // Keys that move between cells are taken here; a false return lets EditorProc hand the key to
  // the edit box's own procedure, which moves the caret or edits the text.
  HWND window = TableOf(editor);
  ClgTableWidget* pw = mClgLockTableWidget(window);
  if (!pw) return false;
  ClgTableWidget& w = *pw;
  // Bit 29 of the key data is the context bit for Alt, and bit 30 tells that the key was already
  // down, which marks an auto-repeat.
  const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT), alt = (data & (1L << 29)) != 0 || Down(VK_MENU);
  const bool repeating = (data & (1L << 30)) != 0;
  DWORD a = 0, b = 0;
  SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  const INT4 length = GetWindowTextLengthA(editor);
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
      const bool up = key == VK_PRIOR;
      // Page Up and Page Down scroll the view and leave the active cell where it is; with Ctrl
      // they scroll sideways, and with Shift they extend the selection.
      if (ctrl && shift) mMessageBeep(MB_ICONASTERISK);
      else if (ctrl) HScroll(window, w, up ? SB_PAGELEFT : SB_PAGERIGHT, 0);
      else if (shift) ExtendSelection(window, w, up, true, repeating);
      else VScroll(window, w, up ? SB_PAGEUP : SB_PAGEDOWN, 0);
      return true;
    }
    case VK_END:
    case VK_HOME: {
      // Home and End first serve as caret keys inside the text; they become moves down the column
      // once the whole text is selected.
      if (alt || !WholeSelected(editor)) {
        result = PassPlain(editor, WM_KEYDOWN, key, data);
        return true;
      }
      INT4 row = 1;
      // End goes by the active column's own row count, which can differ from the table's, so the
      // row is limited to rowCount below and is at least 1.
      if (key == VK_END) {
        mClgSelectTable(w.hTable, 1);
        row = std::max<INT4>(1, static_cast<INT4>(mClgColumnRowCt(w.activeColumn)));
        mClgSelectTable(w.hTable, 0);
      }
      row = std::min(row, std::max(w.rowCount, 1));
      if (shift) return ExtendSelection(window, w, key == VK_HOME, false, repeating, row), true;
      mClgClearTableSelection(window);
      // The key counts as handled even when the text is refused; the active cell then stays and
      // the edit box does not see the key.
      if (row == w.activeRow || !mClgCommitEditor(editor)) return true;
      // First is lowered while one more row still fits under the heading. With rows and heading 20
      // high and 219 from table.top to cells.bottom, row 40 gives first = 31: ten rows and the
      // heading fill 220.
      if (key == VK_END && !InView(w, w.activeColumn, row)) {
        // The row ends the page.
        INT4 first = row;
        while (first > 1 && (row - first + 2) * w.rowHeight + w.headerHeight <= w.cells.bottom - w.table.top + 1) --first;
        VScroll(window, w, SB_THUMBPOSITION, first);
      }
      mClgScrollToCell(w.activeColumn, row, window);
      mClgMoveActiveCell(w.activeColumn, row, window);
      return true;
    }
    case VK_LEFT:
    case VK_RIGHT: {
      const bool left = key == VK_LEFT;
      // An arrow leaves the cell from the end of the text only on a fresh press, so holding it
      // down stops the caret there. With the whole text selected, as after each reload, a held key
      // does run from cell to cell.
      const bool atEdge = a == b && (left ? a == 0 : static_cast<INT4>(a) == length) && !repeating;
      if (!atEdge && !WholeSelected(editor)) return false;
      MoveInTable(window, w, false, left, ctrl, repeating);
      return true;
    }
    case VK_UP:
    case VK_DOWN:
      if (alt) return false;
      if (shift) ExtendSelection(window, w, key == VK_UP, ctrl, repeating);
      else MoveInTable(window, w, true, key == VK_UP, ctrl, repeating);
      return true;
    case VK_DELETE:
      // The edit box deletes first. In a list column mClgTypeAhead then supplies the text to show,
      // and the modified mark is set by hand because text set by the program does not count as
      // typed; without the mark mClgCommitEditor would not store it.
      result = CallWindowProcA(reinterpret_cast<WNDPROC>(mClgTableWindows().editorProc), editor, WM_KEYDOWN, key, data);
      if (mClgWidgetColumnClass(w, w.activeColumn) == SSFC_LIST) {
        const std::string text = mClgTypeAhead(window, 0, true);
        SetWindowTextA(editor, text.c_str());
        SendMessageA(editor, EM_SETSEL, text.size(), text.size());
        SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
      }
      return true;
    case VK_F4:
      // Alt+F4 is passed on so that it keeps its system meaning; plain F4 in a column without a
      // list is consumed and does nothing.
      if (alt || !mClgColumnHasDropList(w, w.activeColumn)) return alt ? false : true;
      // The button is painted in its pressed state before the list is opened.
      w.pressed = 1;
      mClgPaintDropButtonNow(window, w.activeColumn);
      mClgShowDropList(window);
      return true;
    case VK_F5:
      // The range -1 to -1 marks the whole column as selected, heading included, so row 0 is
      // repainted as well. The rows of an earlier selection are repainted before its column number
      // is overwritten.
      if (w.selColumn >= 0) InvalidateRows(window, w, w.selColumn, 1, w.rowCount);
      w.selColumn = w.activeColumn;
      w.selFirst = w.selLast = -1;
      InvalidateCell(window, w, w.activeColumn, 0);
      InvalidateRows(window, w, w.activeColumn, 1, w.rowCount);
      return true;
    default: return false;
  }
}

// Typed characters reach the cell here; a false return leaves the character to the edit box.
bool EditorChar(HWND editor, WPARAM ch, LPARAM data, LRESULT& result) {
  HWND window = TableOf(editor);
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return false;
  if (Down(VK_CONTROL)) return false;  // Ctrl+C, V, X and Z go to the edit box
  if (ch == '\t' || ch == '\r' || ch == 27) return false;
  // The view may have been scrolled away from the active cell; typing brings it back before the
  // text changes.
  mClgShowActiveCell(window);
  // Backspace in a list column takes the plain path too; completing the text again would put back
  // what was just erased.
  if (mClgWidgetColumnClass(*w, w->activeColumn) != SSFC_LIST || ch == '\b') {
    SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    result = CallWindowProcA(reinterpret_cast<WNDPROC>(mClgTableWindows().editorProc), editor, WM_CHAR, ch, data);
    return true;
  }
  SendMessageA(editor, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  // The selected part was removed above; mClgTypeAhead then gives the full text for the typed
  // character, the caret goes to its end, and the text is marked as modified so that it is stored
  // later.
  const std::string text = mClgTypeAhead(window, static_cast<char>(ch), false);
  SetWindowTextA(editor, text.c_str());
  SendMessageA(editor, EM_SETSEL, text.size(), text.size());
  SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
  return true;
}

// Whether Tab (Shift+Tab backward) has a cell of the active row to go to: then the
// table keeps the key and moves there; from the row's last cell (first, backward) it
// goes on to the dialog's next control.
bool TabStaysInRow(HWND editor) {
  const ClgTableWidget* w = mClgLockTableWidget(TableOf(editor));
  if (!w) return false;
  // With columns 0 to 4, Tab from column 3 leads to 4 and stays in the table; from 4 it leads to
  // 5, which Valid refuses, so the dialog gets the key.
  const INT4 next = w->activeColumn + (Down(VK_SHIFT) ? -1 : 1);
  return Valid(*w, next, w->activeRow);
}

// Messages that are not consumed go on to the edit control's saved procedure, including both focus
// messages, which are only observed here.
LRESULT CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam) {
  ClgTableWindows& tw = mClgTableWindows();
  LRESULT result = 0;
  switch (message) {
    case WM_GETDLGCODE: {
      // Without DLGC_WANTARROWS the dialog manager would use the arrow keys to go from control to
      // control.
      LRESULT code = CallWindowProcA(reinterpret_cast<WNDPROC>(tw.editorProc), editor, message, wParam, lParam) | DLGC_WANTARROWS;
      // lParam points to the message being asked about, or is null for a general query. Tab is
      // claimed for that one key press, so at the row's end it still works as the dialog's own
      // Tab.
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      if (m && m->message == WM_KEYDOWN && m->wParam == VK_TAB && TabStaysInRow(editor)) code |= DLGC_WANTTAB;
      return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wParam == VK_TAB && message == WM_KEYDOWN && TabStaysInRow(editor)) {
        // The typed text is stored first; a refused one keeps the cell.
        if (ClgTableWidget* w = mClgLockTableWidget(TableOf(editor)))
          MoveInTable(TableOf(editor), *w, false, Down(VK_SHIFT), false, (lParam & (1L << 30)) != 0);
        return 0;
      }
      if (wParam != VK_TAB && EditorKey(editor, wParam, lParam, result)) return result;
      break;
    case WM_CHAR:
      if (wParam == '\t') return 0;  // Tab moves between cells or controls; it is never a cell's text
      if (EditorChar(editor, wParam, lParam, result)) return result;
      break;
    case WM_SETFOCUS: {
      HWND window = TableOf(editor);
      if (ClgTableWidget* w = mClgLockTableWidget(window)) {
        tw.lastFocusBox = w->boxNumber;
        w->focus = 1;  // also before the dialog lists the window
        // The table of the focused editor becomes the book's active one, and the variable list is
        // brought up to date for it.
        mClgSetActiveTable(w->hTable, 1);
        mClgTableVarList(window, *w);
        InvalidateRect(window, nullptr, FALSE);
      }
      UpdateFocusMarks(editor);
      break;
    }
    case WM_KILLFOCUS: {
      HWND window = TableOf(editor);
      if (ClgTableWidget* w = mClgLockTableWidget(window)) {
        tw.lastEditor = editor;
        tw.lastColumn = w->activeColumn;
        // wParam is the window about to get the focus. If that is the table window itself the mark
        // stays, because its WM_SETFOCUS hands the focus straight back to the editor.
        w->focus = reinterpret_cast<HWND>(wParam) == window ? 1 : 0;
        if (mIsTableActive(w->hTable)) mClgSetActiveTable(w->hTable, 0);
        InvalidateRect(window, nullptr, FALSE);
      }
      UpdateFocusMarks(reinterpret_cast<HWND>(wParam));
      break;
    }
    default: break;
  }
  return CallWindowProcA(reinterpret_cast<WNDPROC>(tw.editorProc), editor, message, wParam, lParam);
}

// The switch works out a new first column; the tail then applies it in one place. The first column
// is not moved left of firstScrollable.
void HScroll(HWND window, ClgTableWidget& w, int code, int position) {
  const INT4 count = mClgTableColumnCount(w), lastVisible = mClgLastVisibleColumn(w);
  INT4 first = w.firstColumn;
  switch (code) {
    case SB_LINELEFT: first = std::max(first - 1, w.firstScrollable); break;
    // Once the last column is visible there is nothing further to bring in.
    case SB_LINERIGHT:
      if (lastVisible < count - 1) ++first;
      break;
    case SB_PAGELEFT: {
      // The page that ends just left of the present first column.
      INT4 width = 0, c = first - 1;
      const INT4 room = w.cells.right - w.cells.left;
      while (c >= w.firstScrollable && width + w.columnWidths[static_cast<size_t>(c)] <= room) width += w.columnWidths[static_cast<size_t>(c--)];
      // With columns 50 wide, room for 200 and first column 6, the loop takes columns 5, 4, 3 and
      // 2 and stops, so the page starts at 2.
      first = std::max(c + 1, w.firstScrollable);
      // If the column to the left is wider than the room, the loop takes nothing and first would
      // not change; one column is stepped instead so that the key still moves.
      if (first == w.firstColumn) first = std::max(first - 1, w.firstScrollable);
      break;
    }
    case SB_PAGERIGHT: {
      first = std::min(lastVisible + 1, count - 1);
      INT4 width = 0, c = count - 1;
      const INT4 room = w.cells.right - w.cells.left;
      while (c >= w.firstScrollable && width + w.columnWidths[static_cast<size_t>(c)] <= room) width += w.columnWidths[static_cast<size_t>(c--)];
      // The page does not start further right than needed to show the last column. With columns 0
      // to 9 of width 50, room for 200 and columns 3 to 6 visible, 7 is wanted but 6 already shows
      // 6 to 9, so 6 is taken.
      first = std::min(first, std::max(c + 1, w.firstScrollable));
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Dragging to the right is ignored once the last column is visible, or when the position
      // lies outside the column count; dragging to the left goes through and is clamped.
      if (position > first && (position < 1 || position > count || lastVisible == count - 1)) break;
      first = std::clamp(position, w.firstScrollable, std::max(count - 1, w.firstScrollable));
      break;
    case SB_LEFT: first = w.firstScrollable; break;
    default: return;
  }
  if (first == w.firstColumn) return;
  w.firstColumn = first;
  InvalidateTableArea(window, w);
  if (w.hScroll) SetScrollPos(H(w.hScroll), SB_CTL, first, TRUE);
  // The editor is a child window and does not move with the painted cells, so it is placed again,
  // or hidden when its cell has left the view.
  if (InView(w, w.activeColumn, w.activeRow)) mClgPlaceEditor(window, w, w.activeColumn, w.activeRow);
  else ShowWindow(H(w.editor), SW_HIDE);
}

void VScroll(HWND window, ClgTableWidget& w, int code, int position) {
  ClgTableWindows& tw = mClgTableWindows();
  const INT4 companion = w.record.word(w.box + kTblCompanion);
  // A table can name a companion box that scrolls along with it. The shared mirroring flag stops
  // the companion from scrolling this table in return, which would otherwise recurse without end;
  // each table limits the step by its own rows.
  if (!tw.mirroring && companion >= 0) {
    if (HWND other = H(mClgTableWindowOf(companion))) {
      tw.mirroring = true;
      if (ClgTableWidget* o = mClgLockTableWidget(other)) VScroll(other, *o, code, position);
      tw.mirroring = false;
    }
  }
  const INT4 page = std::max(1, mClgLastVisibleRow(w) - w.firstRow + 1);
  INT4 first = w.firstRow;
  switch (code) {
    case SB_LINEUP:
      if (first - 1 >= 1) --first;
      break;
    case SB_LINEDOWN:
      if (mClgLastVisibleRow(w) + 1 <= w.rowCount) ++first;
      break;
    case SB_PAGEUP: first = std::max(1, first - page); break;
    // The last page stays full: with 25 rows, a page of 10 and first row 11, first becomes min(21,
    // 16) = 16. When the rows are fewer than a page the result is 1.
    case SB_PAGEDOWN: first = std::max(1, std::min(first + page, w.rowCount - page + 1)); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      if (position >= 1 && position <= w.rowCount) first = std::max(1, std::min(position, w.rowCount - page + 1));
      break;
    default: return;
  }
  if (first != w.firstRow) {
    // Hiding a window can take the focus from it, so this is noted first and the focus is given
    // back below.
    const bool hadFocus = GetFocus() == H(w.editor);
    // The editor lies over the cells and is hidden before their pixels are shifted.
    ShowWindow(H(w.editor), SW_HIDE);
    // A negative value moves the picture up: going from first row 5 to 8 with rows 16 high gives
    // (5 - 8) * 16 = -48. ScrollWindowEx invalidates the strip that is uncovered.
    const INT4 pixels = (w.firstRow - first) * w.rowHeight;
    w.firstRow = first;
    RECT area{w.cells.left, w.cells.top, w.cells.right, w.cells.bottom};
    ScrollWindowEx(window, 0, pixels, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    // The labels left of the cells lie outside the scrolled area and are repainted whole.
    RECT labels{0, w.cells.top, w.cells.left, w.cells.bottom};
    InvalidateRect(window, &labels, FALSE);
    if (hadFocus) SetFocus(H(w.editor));
  }
  // Done even when the first row did not change, so a thumb dragged to a refused position returns
  // to the true one.
  SetVPosition(w);
  if (InView(w, w.activeColumn, w.activeRow)) mClgPlaceEditor(window, w, w.activeColumn, w.activeRow);
}

// The drag step: the row under the mouse (scrolling a row outside the cells).
void DragTo(HWND window, ClgTableWidget& w, INT4 y) {
  // y is in client coordinates and may lie above or below the cells. There the view scrolls by one
  // row per call, and the drag timer repeats the call while the mouse stands still.
  INT4 row = w.dragRow;
  if (y < w.cells.top) {
    VScroll(window, w, SB_LINEUP, 0);
    row = w.firstRow;
  } else if (y >= w.cells.bottom) {
    VScroll(window, w, SB_LINEDOWN, 0);
    row = mClgLastVisibleRow(w);
  } else {
    INT4 c = 0;
    mClgTableHitTest(w, w.cells.left, y, c, row);
  }
  // The hit test can give the heading or a row past the end; the drag keeps to rows 1 to rowCount.
  row = std::clamp(row, 1, std::max(w.rowCount, 1));
  // Back on the row where the drag began, the selection is dissolved and the editor shown again.
  if (row == w.activeRow) {
    mClgClearTableSelection(window);
    w.dragRow = row;
    ShowWindow(H(w.editor), SW_SHOW);
    SetFocus(H(w.editor));
    return;
  }
  if (row == w.dragRow && w.selColumn >= 0) return;
  // Passing true for repeating keeps the extension silent, as a drag should not beep.
  ExtendSelection(window, w, false, false, true, row);
}

void EndDrag(HWND window, ClgTableWidget& w) {
  if (!w.dragging) return;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which calls
  // this function again, and that inner call must return at once.
  w.dragging = false;
  KillTimer(window, kDragTimer);
  if (GetCapture() == window) ReleaseCapture();
}

// The caller must have committed the typed text, since the reload overwrites it. The reload reads
// activeColumn, so the new column is set before it.
void ChangeColumn(HWND window, ClgTableWidget& w, INT4 column) {
  const INT4 old = w.activeColumn;
  mClgPlaceEditor(window, w, column, w.activeRow);
  w.activeColumn = column;
  mClgReloadEditor(w.editor);
  mClgPaintDropButtonNow(window, old);
  mClgPaintDropButtonNow(window, column);
  mClgTableVarList(window, w);
}

void ButtonDown(HWND window, ClgTableWidget& w, INT4 x, INT4 y, bool shift) {
  POINT p{x, y};
  RECT whole{w.whole.left - 2, w.whole.top - 2, w.whole.right + 2, w.whole.bottom + 2};
  if (PtInRect(&whole, p)) InvalidateRect(window, &whole, FALSE);
  // A click outside the cells gives the focus to the table window, whose WM_SETFOCUS passes it to
  // the editor; when the editor already has it, nothing is done.
  auto focusRule = [&]() {
    if (GetFocus() != H(w.editor)) SetFocus(window);
  };
  RECT table{w.table.left, w.table.top, w.table.right, w.table.bottom};
  if (!PtInRect(&table, p)) return focusRule();
  INT4 column = -1, row = -1;
  mClgTableHitTest(w, x, y, column, row);
  if (column < 0 || row > w.rowCount) return focusRule();
  if (!IsWindowVisible(H(w.editor))) {
    ShowWindow(H(w.editor), SW_SHOW);
    SetFocus(H(w.editor));
  }
  // In the heading, a click on the drop button opens the list, and a click elsewhere selects the
  // whole column. Either way the column first becomes the active one, unless the typed text is
  // refused.
  if (row == 0) {
    ClgTableRect b;
    mClgDropButtonRect(w, column, b);
    const bool onButton = mClgColumnShowsButton(w, column) && x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    if (column != w.activeColumn) {
      mClgClearTableSelection(window);
      if (!mClgCommitEditor(w.editor)) return;
      if (!onButton && column > mClgLastVisibleColumn(w)) HScroll(window, w, SB_THUMBPOSITION, column);
      ChangeColumn(window, w, column);
    }
    if (onButton) {
      w.pressed = 1;
      mClgPaintDropButtonNow(window, column);
      if (mClgColumnHasDropList(w, column)) mClgShowDropList(window);
      return;
    }
    w.selColumn = column;
    w.selFirst = w.selLast = -1;
    InvalidateCell(window, w, column, 0);
    InvalidateRows(window, w, column, 1, w.rowCount);
    return;
  }
  if (row < 1) return;
  mClgClearTableSelection(window);
  // With the mouse captured, moves and the button release arrive here even outside the window; the
  // timer keeps the scrolling going when no moves come.
  SetCapture(window);
  w.dragging = true;
  SetTimer(window, kDragTimer, kDragStep, nullptr);
  // Shift extends from the active cell to the clicked row; the active cell and its editor text
  // stay.
  if (shift) {
    DragTo(window, w, y);
    if (!InView(w, w.activeColumn, w.activeRow)) ShowWindow(H(w.editor), SW_HIDE);
    return;
  }
  mClgScrollToCell(column, row, window);
  // A refused text keeps its cell, so the drag that was just started is taken back.
  if (!mClgCommitEditor(w.editor)) return EndDrag(window, w);
  mClgMoveActiveCell(column, row, window);
  w.dragRow = row;
  ShowWindow(H(w.editor), SW_SHOW);
}

}  // namespace

void mClgSubclassTableEditor(MHWND editor) {
  ClgTableWindows& tw = mClgTableWindows();
  const LONG_PTR previous = SetWindowLongPtrA(H(editor), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProc));
  // Edit controls share one class procedure, so a single saved pointer serves the editors of all
  // tables. Keeping the first value also prevents EditorProc from being saved as its own
  // predecessor, which would make it call itself.
  if (!tw.editorProc) tw.editorProc = reinterpret_cast<void*>(previous);
}

// An editor that is already destroyed, or one for which no procedure was saved, is left alone.
void mClgUnsubclassTableEditor(MHWND editor) {
  if (mClgTableWindows().editorProc && IsWindow(H(editor)))
    SetWindowLongPtrA(H(editor), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mClgTableWindows().editorProc));
}

// Returns 0 when the book refuses the text. The editor is touched only if the cell is the active
// one; other cells are just repainted.
INT4 mClgSetWidgetCell(MHWND window, INT4 column, const std::string& text, bool bNoCheck, INT4 row) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return 0;
  HWND editor = H(w->editor);
  DWORD a = 0, b = 0;
  SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  const bool caretAtEnd = a == b;
  mClgSelectTable(w->hTable, 1);
  INT4 start = 0, length = 0;
  const INT4 ok = mClgSetCell(column, text, bNoCheck, row, start, length);
  std::string stored;
  if (ok) mClgGetCellText(column, row, stored);
  // Setting a cell can change how many rows the table shows, so the count and the scroll range are
  // read anew.
  w->rowCount = static_cast<INT4>(mClgShownRowCt(w->hTable));
  mClgSelectTable(w->hTable, 0);
  if (w->vScroll) SetScrollRange(H(w->vScroll), SB_CTL, 1, std::max(w->rowCount, 1), TRUE);
  if (column == w->activeColumn && row == w->activeRow) {
    // The editor gets the text as the book stored it, which can differ from what was typed; a
    // caret at the end stays at the end. After a refusal the typed text remains and the part
    // reported by start and length is selected.
    if (ok) {
      SetWindowTextA(editor, stored.c_str());
      if (caretAtEnd) SendMessageA(editor, EM_SETSEL, stored.size(), stored.size());
      else SendMessageA(editor, EM_SETSEL, a, b);
    } else {
      SendMessageA(editor, EM_SETSEL, start, start + length);
    }
  }
  InvalidateCell(H(window), *w, column, row);
  return ok;
}

// Returns 0 only when the book refuses modified text, and callers then stay in the cell.
// Unmodified text is blanked, so a caller that goes on has to fill the editor again, as
// mClgMoveActiveCell and ChangeColumn do.
INT4 mClgCommitEditor(MHWND editor) {
  ClgTableWidget* w = mClgLockTableWidget(GetParent(H(editor)));
  if (!w) return 1;
  if (SendMessageA(H(editor), EM_GETMODIFY, 0, 0)) {
    if (!mClgSetWidgetCell(GetParent(H(editor)), w->activeColumn, EditorText(H(editor)), false, w->activeRow)) return 0;
    SendMessageA(H(editor), EM_SETMODIFY, FALSE, 0);
    return 1;
  }
  SetWindowTextA(H(editor), "");
  return 1;
}

// For storing without leaving the cell: unmodified text is not blanked, as mClgCommitEditor would
// do.
INT4 mClgStoreTypedText(MHWND editor) {
  if (!SendMessageA(H(editor), EM_GETMODIFY, 0, 0)) return 1;
  return mClgCommitEditor(editor);
}

void mClgReloadEditor(MHWND editor) {
  ClgTableWidget* w = mClgLockTableWidget(GetParent(H(editor)));
  if (!w) return;
  const std::string text = ReadCell(*w, w->activeColumn, w->activeRow);
  SetWindowTextA(H(editor), text.c_str());
  // Selecting the whole text lets the next typed character replace it, and makes WholeSelected
  // true, so the arrow keys go on to the neighbouring cell.
  SendMessageA(H(editor), EM_SETSEL, 0, -1);
  SendMessageA(H(editor), EM_SETMODIFY, FALSE, 0);
}

// Moves the edit box without changing the active cell or the text; callers update those
// themselves. A cell out of view hides the box.
void mClgPlaceEditor(MHWND window, ClgTableWidget& w, INT4 column, INT4 row) {
  ClgTableRect r;
  if (!mClgTableCellRect(w, column, row, r) || !InView(w, column, row)) {
    ShowWindow(H(w.editor), SW_HIDE);
    return;
  }
  // The last column may be cut off by the table's edge, and the editor must not reach beyond it.
  r.right = std::min(r.right, w.cells.right);
  SetWindowPos(H(w.editor), nullptr, r.left + 1, r.top + 1, r.right - r.left, w.rowHeight, SWP_NOZORDER);
  if (!IsWindowVisible(H(w.editor))) ShowWindow(H(w.editor), SW_SHOW);
  (void)window;
}

// Precondition: the typed text has been committed, because the editor is emptied here. The active
// cell is set before the reload, which reads its position from the widget.
void mClgMoveActiveCell(INT4 column, INT4 row, MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  mClgClearTableSelection(window);
  SetWindowTextA(H(w->editor), "");
  const INT4 old = w->activeColumn;
  mClgPlaceEditor(window, *w, column, row);
  w->activeColumn = column;
  w->activeRow = row;
  w->dragRow = row;
  mClgReloadEditor(w->editor);
  if (old != column) {
    mClgPaintDropButtonNow(window, old);
    mClgPaintDropButtonNow(window, column);
    mClgTableVarList(window, *w);
  }
}

void mClgScrollToCell(INT4 column, INT4 row, MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  HWND h = H(window);
  // A column just beside the view is reached by line scrolling; one further away becomes the first
  // column directly.
  if (w->firstColumn == column + 1) {
    HScroll(h, *w, SB_LINELEFT, 0);
  } else if (mClgLastVisibleColumn(*w) == column - 1) {
    // Columns differ in width, so dropping one narrow column on the left may not make room for a
    // wide one on the right; the step is repeated until the column is visible or the first column
    // stops changing.
    while (column > mClgLastVisibleColumn(*w) && mClgLastVisibleColumn(*w) < mClgTableColumnCount(*w) - 1) {
      const INT4 before = w->firstColumn;
      HScroll(h, *w, SB_LINERIGHT, 0);
      if (w->firstColumn == before) break;
    }
  } else if (column < w->firstColumn || column > mClgLastVisibleColumn(*w)) {
    w->firstColumn = std::max(column, w->firstScrollable);
    InvalidateTableArea(h, *w);
    if (w->hScroll) SetScrollPos(H(w->hScroll), SB_CTL, w->firstColumn, TRUE);
  }
  // The row just below the page needs one line step, while other rows out of view go through a
  // thumb position, which VScroll limits so that the last page stays full.
  if (mClgLastVisibleRow(*w) == row - 1) VScroll(h, *w, SB_LINEDOWN, 0);
  else if (row < w->firstRow || row > mClgLastVisibleRow(*w)) VScroll(h, *w, SB_THUMBPOSITION, row);
}

void mClgShowActiveCell(MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w || InView(*w, w->activeColumn, w->activeRow)) return;
  ShowCell(H(window), *w);
  mClgPlaceEditor(window, *w, w->activeColumn, w->activeRow);
  SetFocus(H(w->editor));
}

void mClgClearTableSelection(MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w || w->selColumn < 0) return;
  const INT4 column = w->selColumn;
  const bool whole = w->selFirst < 0;
  // The range is taken before the fields are reset, so that just the marked cells are repainted.
  // selFirst goes back to 0 and not to -1, because a negative value stands for the whole column.
  const INT4 a = whole ? 1 : w->selFirst, b = whole ? w->rowCount : w->selLast;
  w->selColumn = -1;
  w->selFirst = w->selLast = 0;
  InvalidateRows(H(window), *w, column, a, b);
  if (whole) InvalidateCell(H(window), *w, column, 0);
}

void mClgUpdateTableFocusMarks() { UpdateFocusMarks(GetFocus()); }

namespace {
// The focus marks with the window that has (or is about to have) the focus.
void UpdateFocusMarks(HWND focus) {
  for (INT4 b = 0; b < kMaxBoxes; ++b) {
    HWND window = H(mClgTableWindowOf(b));
    ClgTableWidget* w = mClgLockTableWidget(window);
    if (!w) continue;
    // The focus belongs to a table when it is on the table window or on a direct child such as the
    // editor. A null focus clears the marks.
    const INT4 mark = focus && (GetParent(focus) == window || focus == window) ? 1 : 0;
    if (mark == w->focus) continue;
    w->focus = mark;
    // A changed mark repaints the window only when something is selected in it.
    if (w->selColumn >= 0) InvalidateRect(window, nullptr, FALSE);
  }
}
}  // namespace

// True means the message is handled and result holds the answer; false leaves it to the caller.
bool mClgTableMessage(MHWND handle, ClgTableWidget& w, unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
  HWND window = H(handle);
  result = 0;
  switch (message) {
    case WM_SETFOCUS:
      // Row 0 means there is no active cell to edit; otherwise the editor takes the focus, with
      // its text selected.
      if (w.activeRow != 0) {
        SetFocus(H(w.editor));
        if (GetWindowTextLengthA(H(w.editor)) > 0) SendMessageA(H(w.editor), EM_SETSEL, 0, -1);
      }
      mClgUpdateTableFocusMarks();
      return true;
    case WM_KILLFOCUS:
      UpdateFocusMarks(reinterpret_cast<HWND>(wParam));
      mClgTableWindows().lastEditor = w.editor;
      mClgTableWindows().lastColumn = w.activeColumn;
      return true;
    case WM_HSCROLL: HScroll(window, w, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return true;
    case WM_VSCROLL: VScroll(window, w, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return true;
    case WM_LBUTTONDOWN:
      ButtonDown(window, w, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), (wParam & MK_SHIFT) != 0);
      return true;
    case WM_MOUSEMOVE:
      // While the mouse is captured, y can be negative above the window; the cast to short keeps
      // the sign.
      if (w.dragging) DragTo(window, w, static_cast<short>(HIWORD(lParam)));
      return true;
    case WM_TIMER: {
      if (!w.dragging || wParam != kDragTimer) return false;
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      // Inside the cells WM_MOUSEMOVE does the work; the timer acts when the mouse rests outside
      // them and no moves arrive.
      if (p.y < w.cells.top || p.y >= w.cells.bottom) DragTo(window, w, p.y);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      EndDrag(window, w);
      return true;
    case WM_SETCURSOR: {
      if (LOWORD(lParam) != HTCLIENT) return false;
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      INT4 column = -1, row = -1;
      mClgTableHitTest(w, p.x, p.y, column, row);
      // The arrow is shown outside the table and over a drop button; elsewhere cursor resource 301
      // is used, with the arrow again if it cannot be loaded. The TRUE result keeps the default
      // handling from setting another cursor.
      bool arrow = p.x < w.table.left || p.x >= w.table.right || p.y < w.table.top || p.y >= w.table.bottom;
      if (!arrow && row == 0 && column >= 0 && mClgColumnShowsButton(w, column)) {
        ClgTableRect b;
        mClgDropButtonRect(w, column, b);
        arrow = p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
      }
      HCURSOR cursor = arrow ? nullptr : LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(301));
      SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
      result = TRUE;
      return true;
    }
    case WM_COMMAND:
      // Notifications from the editor and commands with id 0 are not the drop list's; other ids
      // are passed to it.
      if (LOWORD(wParam) == 0 || LOWORD(wParam) == kClgTableEditorId) return false;
      mClgDropListCommand(handle, LOWORD(wParam));
      return true;
    case WM_KEYDOWN:
      // Escape during a drag stops it and leaves the selection as far as it had got; at other
      // times the key is left to the caller.
      if (wParam == VK_ESCAPE && w.dragging) {
        EndDrag(window, w);
        return true;
      }
      return false;
    default: return false;
  }
}
