// The base object, the label and the column: row data, moves within a column, keys
// while the table window itself holds the focus, and clicks.
#include <windows.h>

#include "TableObjects.h"
#include "qvxservice.h"

namespace {
HINSTANCE g_module = nullptr;
ServiceSlot<TableBeep> g_beep;
}  // namespace

HINSTANCE mTableModuleInstance() { return g_module; }
void mTableRecordModule(HINSTANCE instance) { g_module = instance; }

void TableBeep::mBeep() { mMessageBeep(MB_OK); }
TableBeep& mTableBeep() { return g_beep.get(); }
void mSetTableBeep(TableBeep* beep) { g_beep.install(beep); }

// Acts only when a change has set dirty. The invalidation clears the flag, so a second call
// without a change in between does nothing.
void mTableObject::mUpdate() {
  if (dirty) mInvalidate();
}

void mTableObject::mInvalidate() {
  InvalidateRect(window, &rect, TRUE);
  dirty = 0;
}

void mTableButton::mPaint(HDC dc, const RECT& area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A label without text still gets its face and frame.
  if (!hasText) return;
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, area.left + 2, area.top + 2, text.c_str(), static_cast<int>(std::min<size_t>(text.size(), 511)));
}

// A column that never stored anything has no table, so the handle may be null here.
mTableColumn::~mTableColumn() {
  if (rowDataHandle) {
    mUnlock(rowDataHandle);
    mFree(rowDataHandle);
  }
}

INT4 mTableColumn::mKillFocus() {
  // Only a real change of focus marks the column for repainting; repeated calls cost nothing.
  if (focused) dirty = 1;
  focused = 0;
  return 1;
}

INT4 mTableColumn::mSetFocus() {
  if (!focused) dirty = 1;
  focused = 1;
  return 1;
}

void mTableColumn::mPaint(HDC dc, const RECT& area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  for (INT4 i = 0; i < visibleRowCount; ++i) mPaintCell(dc, i, mCellRect(i));
}

// With rect.top 20 and a cell height of 16, visible row 2 spans 52 to 68. One cell's bottom is the
// next one's top, and PtInRect leaves the bottom edge out, so a click on that line belongs to the
// lower cell.
RECT mTableColumn::mCellRect(INT4 visibleRow) const {
  const INT4 h = mCellHeight();
  return RECT{rect.left, rect.top + visibleRow * h, rect.left + width, rect.top + (visibleRow + 1) * h};
}

void mTableColumn::mSetTopRow(INT4 row) {
  // Commit first: the editor's text is stored under the active row, which shifts with topRow.
  mCommitEditor();
  topRow = row;
  dirty = 1;
}

void mTableColumn::mSetActiveVisibleRow(INT4 row) {
  activeVisibleRow = row;
  dirty = 1;
}

// Allocates the row table on first need. A row count of 0 returns false without recording a
// failure, so a later call can still succeed; a failed allocation is not tried again.
bool mTableColumn::mEnsureRowData() {
  if (pRowDataTable) return true;
  if (rowDataFailed || rowCount <= 0) return false;
  rowDataHandle = mAlloc(0, static_cast<size_t>(rowCount) * sizeof(mTableRowData), MEM_MAY_FAIL);
  if (rowDataHandle) pRowDataTable = static_cast<mTableRowData*>(mLock(rowDataHandle));
  // A column whose table could not be had stores and reads nothing from then on.
  rowDataFailed = !mTableCheck(pRowDataTable != nullptr, "pRowDataTable");
  return !rowDataFailed;
}

// Never allocates. Null means either a row out of range or that nothing has been stored yet.
mTableRowData* mTableColumn::mRow(INT4 row) {
  if (row < 0 || row >= rowCount || !pRowDataTable) return nullptr;
  return &pRowDataTable[row];
}

bool mTableColumn::mStoreText(INT4 row, const char* text) {
  if (row < 0 || row >= rowCount || !mEnsureRowData()) return false;
  char* cell = pRowDataTable[row].text;
  mStrNCopy(cell, text, kTableCellTextMax);
  // Text that fills the cell is cut at kTableCellTextMax and still needs its terminator.
  cell[kTableCellTextMax] = '\0';
  return true;
}

bool mTableColumn::mStoreColour(INT4 row, INT4 colour) {
  if (row < 0 || row >= rowCount || !mEnsureRowData()) return false;
  pRowDataTable[row].background = colour;
  return true;
}

// A null buffer asks for the size: "abc" gives 4, the terminator included. With a buffer of 3
// bytes the same cell gives "ab" and returns 2.
INT4 mTableColumn::mGetCellText(INT4 row, char* buffer, INT4 length) {
  if (row < 0 || row >= rowCount || rowDataFailed) return 0;
  // Until something is stored every cell is empty.
  const char* text = pRowDataTable ? pRowDataTable[row].text : "";
  if (!buffer) return mStrLen(text) + 1;
  if (length <= 0) return 0;
  mStrNCopy(buffer, text, length - 1);
  buffer[length - 1] = '\0';
  return mStrLen(buffer);
}

// Nonzero, returned for Tab, stops the window procedure from passing the key on. Arrow and paging
// keys go to the table object as TBLM_NAVIGATE.
INT4 mTableColumn::mOnKey(UINT key, INT4, INT4, INT4, INT4) {
  INT4 code;
  switch (key) {
    case VK_TAB: return 1;
    case VK_PRIOR: code = TBLNAV_PAGEUP; break;
    case VK_NEXT: code = TBLNAV_PAGEDOWN; break;
    case VK_END: code = TBLNAV_END; break;
    case VK_HOME: code = TBLNAV_HOME; break;
    case VK_LEFT: code = TBLNAV_LEFT; break;
    case VK_UP: code = TBLNAV_UP; break;
    case VK_RIGHT: code = TBLNAV_RIGHT; break;
    case VK_DOWN: code = TBLNAV_DOWN; break;
    default: return 0;
  }
  SendMessageA(window, TBLM_NAVIGATE, static_cast<WPARAM>(code), 0);
  return 0;
}

// Tells whether a move may change topRow. Up and down do so only from the first or last visible
// row; the page, Home and End moves answer true without a closer look.
bool mTableColumn::mMoveScrolls(INT4 code) const {
  const INT4 row = mGetActiveRow();
  switch (code) {
    case TBLNAV_UP: return row > 0 && activeVisibleRow == 0;
    case TBLNAV_DOWN: return row + 1 < rowCount && activeVisibleRow == visibleRowCount - 1;
    case TBLNAV_PAGEUP:
    case TBLNAV_PAGEDOWN:
    case TBLNAV_HOME:
    case TBLNAV_END: return true;
    default: return false;
  }
}

void mTableColumn::mNavigate(INT4 code, INT4 count) {
  switch (code) {
    case TBLNAV_UP:
      if (mGetActiveRow() <= 0) return;
      mCommitEditor();
      if (activeVisibleRow > 0) {
        mSetActiveVisibleRow(activeVisibleRow - 1);
      } else {
        --topRow;
        dirty = 1;
      }
      return;
    case TBLNAV_DOWN:
      if (mGetActiveRow() + 1 >= rowCount) return;
      mCommitEditor();
      if (activeVisibleRow != visibleRowCount - 1) {
        mSetActiveVisibleRow(activeVisibleRow + 1);
      } else {
        ++topRow;
        dirty = 1;
      }
      return;
    case TBLNAV_PAGEUP:
    case TBLNAV_PAGEDOWN:
      // One step fewer than the visible rows: with 5 visible, paging down from the lowest one
      // scrolls by 4. Steps past either end do nothing.
      for (INT4 i = 0; i < visibleRowCount - 1; ++i) mNavigate(code == TBLNAV_PAGEUP ? TBLNAV_UP : TBLNAV_DOWN, 0);
      return;
    case TBLNAV_HOME:
      mCommitEditor();
      topRow = 0;
      dirty = 1;
      mSetActiveVisibleRow(0);
      return;
    case TBLNAV_END:
      // With fewer data rows than visible rows the top row stays 0 and the last data
      // row becomes active.
      mCommitEditor();
      // 10 rows with 4 visible give topRow 6 and active row 3; 3 rows with 5 visible give 0 and 2.
      topRow = std::max(rowCount - visibleRowCount, 0);
      dirty = 1;
      mSetActiveVisibleRow(std::min(visibleRowCount, rowCount - topRow) - 1);
      return;
    case TBLNAV_GOTOROW:
      // Starting from Home, a count beyond the last row simply stops there.
      mNavigate(TBLNAV_HOME, 0);
      for (INT4 i = 0; i < count; ++i) mNavigate(TBLNAV_DOWN, 0);
      return;
    default: return;
  }
}

INT4 mTableColumn::mOnClick(INT4 x, INT4 y, INT4 doubleClick) {
  const INT4 before = activeVisibleRow;
  const POINT point{x, y};
  if (!PtInRect(&rect, point)) return 0;
  // A column without the focus must first be activated by the table; a refusal drops the whole
  // click, double-click notification included.
  if (!focused && !SendMessageA(window, TBLM_ACTIVATE, 0, reinterpret_cast<LPARAM>(this))) return 0;
  bool found = false;
  for (INT4 i = 0; i < visibleRowCount; ++i) {
    const RECT cell = mCellRect(i);
    if (!PtInRect(&cell, point)) continue;
    mTableCheck(!found, "bFound == FALSE");
    found = true;
    mSetActiveVisibleRow(i);
    mInvalidate();
  }
  if (before != -1 && activeVisibleRow != before) mInvalidate();
  if (doubleClick) {
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), TBLN_DBLCLK),
                 reinterpret_cast<LPARAM>(window));
  }
  return 1;
}
