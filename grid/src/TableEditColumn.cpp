// The edit column: its cells' painting, the in-place editor (an edit box, or a
// drop-down list in a combo-box column) laid over the active cell, and the saving
// and loading of the active cell's text.
#include <windows.h>

#include <string>

#include "TableEditors.h"
#include "TableObjects.h"

mTableEditColumn::~mTableEditColumn() {
  if (editor) {
    // Set before DestroyWindow, which can hand the focus back and so call mSetFocus during the
    // destruction. Pending typing is not saved, as the row table goes next.
    destroying = 1;
    SetWindowLongPtrA(editor, GWLP_USERDATA, 0);  // the editor's procedures no longer reach this column
    DestroyWindow(editor);
    editor = nullptr;
  }
}

INT4 mTableEditColumn::mSetFocus() {
  // Destroying the focused editor hands the focus back to the table window, whose
  // WM_SETFOCUS must not focus this column again half-way through losing it.
  if (destroying) return 0;
  // SetFocus sends its messages before it returns, so this method can be entered again from
  // within; the counter tracks the depth.
  ++bSettingFocus;
  if (!focused) dirty = 1;
  focused = 1;
  mTableCheck(bSettingFocus >= 0 && bSettingFocus <= 10, "bSettingFocus >=0 && bSettingFocus <= 10");
  if (editor) SetFocus(editor);
  --bSettingFocus;
  return 1;
}

INT4 mTableEditColumn::mKillFocus() {
  ++killingFocus;
  if (focused) dirty = 1;
  focused = 0;
  if (editor && !destroying) {
    destroying = 1;
    // The typed text exists only in the editor's window, so it must be saved before that window
    // goes.
    mCommitEditor();
    if (!mIsReadOnly()) HideCaret(editor);
    HWND closing = editor;
    // Cleared before DestroyWindow, so that calls arriving during the destruction find no editor
    // to use.
    editor = nullptr;
    DestroyWindow(closing);
    destroying = 0;
  }
  --killingFocus;
  return 1;
}

void mTableEditColumn::mUpdate() {
  if (dirty) mInvalidate();
  mCommitEditor();
  mPlaceEditor();
}

void mTableEditColumn::mInvalidate() {
  InvalidateRect(window, &rect, TRUE);
  dirty = 0;
  // The editor is refilled from the stored text, and an edit box gets all of it selected so that
  // typing replaces it.
  mLoadEditor();
  if (editor && !(style & (TBLS_READONLY | TBLS_COMBOBOX))) {
    SendMessageA(editor, EM_SETSEL, 0, -1);
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
  }
}

void mTableEditColumn::mPaintCell(HDC dc, INT4 visibleRow, const RECT& cell) {
  const mTableRowData* data = mRow(topRow + visibleRow);
  COLORREF background = GetSysColor(COLOR_WINDOW);
  // The highlight of the active cell wins over the cell's own colour, which wins over the window
  // colour. A stored colour of 0 or less counts as none.
  if (visibleRow == activeVisibleRow && focused && !mIsReadOnly())
    background = GetSysColor(COLOR_HIGHLIGHT);
  else if (data && data->background > 0)
    background = static_cast<COLORREF>(data->background);
  // The stock DC brush takes its colour from the device context, so there is no brush to create or
  // delete for each cell.
  SetDCBrushColor(dc, background);
  FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  MoveToEx(dc, cell.left, cell.top, nullptr);
  LineTo(dc, cell.left, cell.bottom);
  LineTo(dc, cell.right, cell.bottom);
  LineTo(dc, cell.right, cell.top);
  LineTo(dc, cell.left, cell.top);
  // Visible rows beyond the data have no record; they still get their background and frame.
  if (!data || !data->text[0]) return;
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, cell.left + 2, cell.top + 3, data->text, static_cast<int>(strnlen(data->text, kTableCellTextMax)));
}

void mTableEditColumn::mSetActiveVisibleRow(INT4 row) {
  // Saving has to come before the row changes, or the old cell's typing would land in the new one.
  // The load below then fetches the new cell's text.
  mCommitEditor();
  activeVisibleRow = row;
  dirty = 1;
  mTableCheck(row == mGetActiveVisibleRow(), "iNewRow == mGetActiveVisibleRow()");
  mLoadEditor();
}

INT4 mTableEditColumn::mGetCellText(INT4 row, char* buffer, INT4 length) {
  if (row < 0 || row >= rowCount) return 0;
  // Pending typing is saved into the active cell, whichever cell is asked for.
  if (changed) mCommitEditor();
  return mTableColumn::mGetCellText(row, buffer, length);
}

// Writes the editor's text to the active row only if it was changed, then clears the flag, so
// repeated calls are cheap.
void mTableEditColumn::mCommitEditor() {
  mEnsureRowData();
  if (changed && editor) {
    char text[kTableCellTextMax + 1] = {};
    GetWindowTextA(editor, text, sizeof text);
    mStoreText(mGetActiveRow(), text);
  }
  changed = 0;
}

void mTableEditColumn::mLoadEditor() {
  mEnsureRowData();
  if (!editor) return;
  const mTableRowData* data = mRow(mGetActiveRow());
  SetWindowTextA(editor, data ? data->text : "");
}

DWORD mTableEditColumn::mGetEditorStyle() {
  return WS_CHILD | WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
}

void mTableEditColumn::mApplyTextLimit() {
  // A drop-down list has no text to type. In an edit box the limit binds typing only; longer text
  // loaded from the cell is not cut.
  if (editor && !mIsCombo()) SendMessageA(editor, EM_LIMITTEXT, static_cast<WPARAM>(textLimit), 0);
}

namespace {

HWND CreateEditor(mTableEditColumn& column, const char* className, DWORD style, WNDPROC keyProcedure,
                  WNDPROC& previous) {
  // Created with no size; mPlaceEditor moves it over the cell.
  HWND editor = CreateWindowExA(WS_EX_CLIENTEDGE, className, "", style, 0, 0, 0, 0, column.window,
                                reinterpret_cast<HMENU>(1), mTableModuleInstance(), nullptr);
  if (!editor) return nullptr;
  SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
  // The control's former procedure is kept so that the key procedure can pass messages on to it.
  previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keyProcedure)));
  SetWindowLongPtrA(editor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&column));
  return editor;
}

// Fills the list with the choices, cut at line feeds (runs of them give no empty
// items).
void FillChoices(HWND list, const char* choices) {
  // Emptied first, as the list is refilled on each placing.
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  std::string all(choices);
  size_t start = 0;
  // For "A\n\nB" the cuts fall at 1, 2 and 4, giving the items A and B; start then becomes 5 and
  // ends the loop.
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    const std::string item = all.substr(start, end - start);
    if (!item.empty()) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    start = end + 1;
  }
}

}  // namespace

void mTableEditColumn::mPlaceEditor() {
  if (activeVisibleRow == -1 || !focused || mIsReadOnly()) return;
  const RECT r = mCellRect(activeVisibleRow);
  if (mIsCombo()) {
    if (!editor) {
      // The two low bits choose the kind of combo box, so they are cleared before CBS_DROPDOWNLIST
      // is set. Without WS_VISIBLE the list stays hidden until it is in place.
      const DWORD listStyle = (mGetEditorStyle() & ~(WS_VISIBLE | 3u)) | CBS_DROPDOWNLIST;
      editor = CreateEditor(*this, "combobox", listStyle, &mTableListKeyProc, mTablePreviousListProc());
      if (!editor) return;
    }
    SetFocus(editor);
    // A combo box's height includes its dropped list: a 16-pixel cell gives 64.
    MoveWindow(editor, r.left + 1, r.top + 1, r.right - r.left - 1, 4 * (r.bottom - r.top), TRUE);
    ShowWindow(editor, SW_SHOW);
    FillChoices(editor, choices);
    const mTableRowData* data = mRow(mGetActiveRow());
    // Starting at -1 searches the whole list for the first item that begins with the stored text;
    // without a match nothing is selected.
    SendMessageA(editor, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(data ? data->text : ""));
    return;
  }
  if (!editor) {
    editor = CreateEditor(*this, "edit", mGetEditorStyle(), &mTableEditKeyProc, mTablePreviousEditProc());
    if (!editor) return;
  }
  mApplyTextLimit();
  SetFocus(editor);
  ShowCaret(editor);
  // A cell from 100,20 to 180,36 puts the editor at 101,21 with size 79 by 15, leaving the cell's
  // left and top lines visible.
  MoveWindow(editor, r.left + 1, r.top + 1, r.right - r.left - 1, r.bottom - r.top - 1, TRUE);
  mLoadEditor();
  SendMessageA(editor, EM_SETSEL, 0, -1);
  SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}
