// The objects behind one "TableControl" window: the table (mTableWidget) owns one
// column (mTableEditColumn) and one label (mTableButton) for each visible column.
// Every message and paint pass goes through the virtual operations below, which each
// class keeps in the order declared here.
#pragma once
#include <windows.h>

#include <array>
#include <string>

#include "qvxbase.h"
#include "qvxgrid.h"

// Every consistency check of the library: the base library's non-fatal box naming
// the expression, the module and the line; the operation goes on after it. Gives
// the condition.
#define mTableCheck(cond, text) ((cond) ? true : (mAssert((text), "TableWidget", __LINE__, MFALSE, 0), false))

inline constexpr INT4 kTableColumnCapacity = 24;
inline constexpr INT4 kTableCellTextMax = 127;
inline constexpr INT4 kTableChoicesMax = 255;
inline constexpr INT4 kTableDefaultTextLimit = 256;

// The module whose instance every child window of the library is created with.
HINSTANCE mTableModuleInstance();
void mTableRecordModule(HINSTANCE instance);

class mTableObject {
 public:
  mTableObject() = default;
  mTableObject(const mTableObject&) = delete;
  mTableObject& operator=(const mTableObject&) = delete;
  virtual ~mTableObject() = default;
  virtual INT4 mKillFocus() { return 1; }
  virtual INT4 mCanTakeFocus() { return 0; }
  virtual INT4 mSetFocus() { return 0; }
  virtual void mUpdate();
  virtual void mInvalidate();
  virtual void mPaint(HDC, const RECT&) {}

  // Places the object with its own width and height.
  void mPlaceAt(INT4 x, INT4 y) { rect = RECT{x, y, x + width, y + height}; }

  INT4 width = -1;
  INT4 height = -1;
  RECT rect{};
  INT4 focused = 0;
  INT4 canTakeFocus = 1;
  INT4 dirty = 1;
  HWND window = nullptr;
};

class mTableItem : public mTableObject {
 public:
  virtual const char* mGetTypeName() { return nullptr; }
  virtual INT4 mOnKey(UINT, INT4, INT4, INT4, INT4) { return 0; }
  virtual INT4 mOnClick(INT4, INT4, INT4) { return 0; }
  virtual void mNavigate(INT4, INT4) {}

  INT4 index = 0;
};

// The label above a column.
class mTableButton : public mTableItem {
 public:
  INT4 mCanTakeFocus() override { return 0; }
  void mPaint(HDC dc, const RECT& area) override;
  const char* mGetTypeName() override { return "mTableButton"; }

  bool hasText = false;
  std::string text;
};

// One element of a column's row data table.
struct mTableRowData {
  INT4 background;  // 0x00BBGGRR; 0 or below: the window colour
  INT4 reserved;
  char text[kTableCellTextMax + 1];
};

class mTableColumn : public mTableItem {
 public:
  ~mTableColumn() override;
  INT4 mKillFocus() override;
  INT4 mCanTakeFocus() override { return canTakeFocus; }
  INT4 mSetFocus() override;
  void mPaint(HDC dc, const RECT& area) override;
  const char* mGetTypeName() override { return "mTableColumn"; }
  INT4 mOnKey(UINT key, INT4 context, INT4 ctrl, INT4 shift, INT4 previous) override;
  INT4 mOnClick(INT4 x, INT4 y, INT4 doubleClick) override;
  void mNavigate(INT4 code, INT4 count) override;
  virtual void mPaintCell(HDC, INT4, const RECT&) {}
  virtual void mSetActiveVisibleRow(INT4 row);
  virtual INT4 mGetCellText(INT4 row, char* buffer, INT4 length);
  virtual void mCommitEditor() { mEnsureRowData(); }
  virtual void mLoadEditor() { mEnsureRowData(); }

  INT4 mGetActiveVisibleRow() const { return activeVisibleRow; }
  // The active data row; -1 when the column has no active row.
  INT4 mGetActiveRow() const { return activeVisibleRow < 0 ? -1 : topRow + activeVisibleRow; }
  INT4 mCellHeight() const { return visibleRowCount > 0 ? height / visibleRowCount : 0; }
  RECT mCellRect(INT4 visibleRow) const;
  void mSetTopRow(INT4 row);
  // Whether a move of the code would scroll this column.
  bool mMoveScrolls(INT4 code) const;
  bool mIsReadOnly() const { return (style & TBLS_READONLY) != 0; }

  // Row data: created zero-filled on first need; null when the row is outside the
  // table or the table could not be had.
  bool mEnsureRowData();
  mTableRowData* mRow(INT4 row);
  // Stores a cell's text (cut to 127 characters) or colour; false for a bad row.
  bool mStoreText(INT4 row, const char* text);
  bool mStoreColour(INT4 row, INT4 colour);

  INT4 topRow = 0;
  INT4 rowCount = 0;
  INT4 activeVisibleRow = -1;
  INT4 visibleRowCount = 0;
  MHANDLE rowDataHandle = nullptr;
  mTableRowData* pRowDataTable = nullptr;
  bool rowDataFailed = false;
  INT4 style = 0;
};

// The column class the table creates, with its in-place editor.
class mTableEditColumn : public mTableColumn {
 public:
  ~mTableEditColumn() override;
  INT4 mKillFocus() override;
  INT4 mSetFocus() override;
  void mUpdate() override;
  void mInvalidate() override;
  void mPaintCell(HDC dc, INT4 visibleRow, const RECT& cell) override;
  void mSetActiveVisibleRow(INT4 row) override;
  INT4 mGetCellText(INT4 row, char* buffer, INT4 length) override;
  void mCommitEditor() override;
  void mLoadEditor() override;
  virtual DWORD mGetEditorStyle();

  void mPlaceEditor();
  bool mIsCombo() const { return (style & TBLS_COMBOBOX) != 0; }
  void mApplyTextLimit();

  HWND editor = nullptr;
  INT4 changed = 0;
  INT4 bSettingFocus = 0;
  INT4 killingFocus = 0;
  INT4 destroying = 0;
  INT4 textLimit = kTableDefaultTextLimit;
  char choices[kTableChoicesMax + 1] = {};
};

class mTableWidget : public mTableObject {
 public:
  ~mTableWidget() override;
  INT4 mKillFocus() override;
  INT4 mSetFocus() override;
  void mUpdate() override;
  void mInvalidate() override;
  void mPaint(HDC dc, const RECT& area) override;
  virtual INT4 mInit(HWND tableWindow, const TABLEINIT* record);
  virtual void mSetBounds(INT4 top, INT4 left, INT4 newWidth, INT4 newHeight);
  virtual void mNavigate(INT4 code);

  INT4 mGetVisibleColumnCt() const { return init.iVisibleColumnCt; }
  INT4 mGetClientWidth() const { return width - 4; }
  INT4 mGetClientHeight() const { return height - 4; }
  bool mNeedsScrollBar() const { return init.iRowCt >= init.iVisibleRowCt; }
  // Columns that exist (created at initialisation).
  INT4 mCreatedColumnCt() const;
  // Columns that style, width and row scrolling address: those below iColumnCt that
  // exist.
  INT4 mAddressedColumnCt() const;
  // The column of a visible-column index, null when bad.
  mTableEditColumn* mColumn(INT4 column) const;
  // Positions the shown columns and labels from the sizes; calls visit(column, label)
  // for each; right is the edge a column may not pass. Stops when visit gives true.
  template <class Visit>
  void mWalk(INT4 right, Visit visit);
  void mPlaceScrollBar();
  void mOnVScroll(INT4 code, INT4 thumb);
  INT4 mActivate(mTableColumn* column);
  INT4 mOnClick(INT4 x, INT4 y, INT4 doubleClick);
  INT4 mSetFocusCell(INT4 column, INT4 row);
  INT4 mGetActiveCell(TABLECELL* cell);
  INT4 mMaxTopRow() const;

  std::array<mTableEditColumn*, kTableColumnCapacity> columns{};
  std::array<mTableButton*, kTableColumnCapacity> labels{};
  mTableColumn* active = nullptr;
  INT4 initialised = 0;
  TABLEINIT init{};
  INT4 firstVisibleColumn = 0;
  INT4 reserved = 0;
  HWND scrollBar = nullptr;
  HWND tableWindow = nullptr;

 private:
  void mDestroyColumns();
  void mNavigateRows(INT4 code);
  void mNavigateRight();
  void mNavigateLeft();
};

template <class Visit>
void mTableWidget::mWalk(INT4 right, Visit visit) {
  INT4 x = 2;
  for (INT4 j = firstVisibleColumn; j < mCreatedColumnCt(); ++j) {
    mTableEditColumn* column = columns[j];
    if (x + column->width > right) return;
    column->mPlaceAt(x, init.iRowHeight);
    labels[j]->mPlaceAt(x, 2);
    if (visit(*column, *labels[j])) return;
    x += column->width;
  }
}

// The default beep of refused keys; a test installs its own to hear it.
class TableBeep {
 public:
  virtual ~TableBeep() = default;
  virtual void mBeep();
};
TableBeep& mTableBeep();
void mSetTableBeep(TableBeep* beep);
