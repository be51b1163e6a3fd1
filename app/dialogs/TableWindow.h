// The attribute table window: a table box of a dialog shown as a grid in a child
// window of the class "ProGrf" (a header row of captions, numbered data rows, an
// optional row-label column that does not scroll, optional scroll bars, and an
// in-place editor over the active cell). The cells live in the table book; the window
// shows them, edits the active cell through the book's setters, and keeps the active
// cell, a selection of rows of one column and the scroll positions.
//
// The geometry (sizes, cell rectangles, the hit test, cutting a text to a width and
// the type-ahead of list columns) is computed here without windows; TableWindow_w.cpp
// and the files after it make the window, its keys, mouse, scrolling and drop lists.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

// The dialog's scale factors: ANSI fixed font (fx, fy) and system font (sx, sy).
struct ClgTableScale {
  double fx = 1, fy = 1, sx = 1, sy = 1;
};

struct ClgTableRect {
  INT4 left = 0, top = 0, right = 0, bottom = 0;
};

// Control ids of a table window's children.
inline constexpr INT4 kClgTableEditorId = 300, kClgTableVScrollId = 100, kClgTableHScrollId = 200;
// Table window style bits read by the window.
inline constexpr UINT2 kClgTableHScroll = 1, kClgTableTallHeader = 32, kClgTableVScroll = 64;
// The most characters the in-place editor takes.
inline constexpr INT4 kClgTableEditorLimit = 80;

// One table window's record. Window handles are pointer-sized here (the record is
// never written anywhere).
struct ClgTableWidget {
  INT4 height = 0, width = 0;
  INT4 activeColumn = 0, activeRow = 1;
  MHWND vScroll = nullptr, hScroll = nullptr, editor = nullptr;
  ClgTableRect table, below, whole, cells;
  INT4 paintX = 0, paintY = 0;
  INT4 firstColumn = 0, firstRow = 1;
  INT4 selColumn = -1, selFirst = 0, selLast = 0, dragRow = 0;  // selFirst -1: the whole column
  INT4 rowCount = 0, firstScrollable = 0, headerHeight = 0;
  INT4 focus = 0;
  INT4 pressed = 0;
  // What the window was made from.
  clg::RecordView record;
  long box = 0;          // word offset of the table box record
  INT4 boxNumber = 0;
  UINT4 hTable = 0;
  ClgTableScale scale;
  INT4 rowHeight = 20, margin = 3;
  // Pixel widths: of every column (a row-label column: its whole width), and of each
  // group variable's label cell in a row-label column.
  std::vector<INT4> columnWidths;
  std::vector<INT4> labelWidths;
  bool rowLabels = false;  // column 0 is a row-label column
  bool dragging = false;
};

// Geometry, from the record and the scale: R, M, header height, the column and label
// widths, and the window's size before its frame (system scroll bar sizes given).
void mClgMeasureTableWidget(ClgTableWidget& w, INT4 vScrollWidth, INT4 hScrollHeight);
// The rectangles of a new window and its first cell (creation steps 1 and 2).
void mClgPlaceTableAreas(ClgTableWidget& w);
// The rectangle of cell (column, row); false for a column out of view.
bool mClgTableCellRect(const ClgTableWidget& w, INT4 column, INT4 row, ClgTableRect& rect);
INT4 mClgLastVisibleColumn(const ClgTableWidget& w);
INT4 mClgLastVisibleRow(const ClgTableWidget& w);
// The cell under a point: column -1 off the columns, row 0 the header, -1 off the rows.
void mClgTableHitTest(const ClgTableWidget& w, INT4 x, INT4 y, INT4& column, INT4& row);
// The column's class and flags from its definition.
INT4 mClgWidgetColumnClass(const ClgTableWidget& w, INT4 column);
UINT2 mClgWidgetColumnFlags(const ClgTableWidget& w, INT4 column);
long mClgWidgetColumnDef(const ClgTableWidget& w, INT4 column);
INT4 mClgTableColumnCount(const ClgTableWidget& w);
// Whether a column shows a drop button, and whether it has a drop list.
bool mClgColumnShowsButton(const ClgTableWidget& w, INT4 column);
bool mClgColumnHasDropList(const ClgTableWidget& w, INT4 column);

// A text cut to fit: while it is too wide its last character is dropped and ">>"
// ends it.
std::string mClgCutCellText(const std::string& text, const std::function<bool(const std::string&)>& fits);
// Whether a cell's text is drawn against the cell's right edge: a number outside a
// text column.
bool mClgCellAlignsRight(const std::string& text, INT4 columnClass);
// The type-ahead of a list column: the typed text (the editor's first line) with the
// character appended (none for Delete), matched against the allowed items without
// "&", case ignored, cut to the typed length plus 1: empty without a match, the one
// item in its own case, the common start of several cut to that length.
std::string mClgTypeAheadText(const std::string& typed, char ch, bool deleted, const std::vector<std::string>& items,
                              const std::vector<bool>& allowed);
// The rows a choice applies to: the selected rows when the active column is the
// selection column (1 to the row count for the whole column), else the active row.
void mClgChoiceRows(const ClgTableWidget& w, INT4& firstRow, INT4& lastRow, bool& whole);
// The value an ordinary drop-list item stores: "&" removed; with the column's flag 1
// the digits and blanks before the first letter dropped.
std::string mClgChosenItemValue(const std::string& item, UINT2 columnFlags);

// The window class "ProGrf" (registered once) and a table window of box `box` of the
// record, child of `dialog` with control id box; the book's table of the box must
// exist. The window's record: mClgLockTableWidget.
bool mClgRegisterTableWindow();
MHWND mClgCreateTableWindow(MHWND dialog, const clg::RecordView& record, INT4 box, UINT4 hTable, const ClgTableScale& scale);
ClgTableWidget* mClgLockTableWidget(MHWND window);

// Services of the dialog engine on table windows.
INT4 mClgCommitEditor(MHWND editor);
// Stores the editor's typed text when there is any (0 when refused) and leaves the
// editor showing the active cell: for the callers that stay on the cell.
INT4 mClgStoreTypedText(MHWND editor);
void mClgReloadEditor(MHWND editor);
INT4 mClgSetWidgetCell(MHWND window, INT4 column, const std::string& text, bool bNoCheck, INT4 row);
void mClgMoveActiveCell(INT4 column, INT4 row, MHWND window);
void mClgShowActiveCell(MHWND window);
void mClgScrollToCell(INT4 column, INT4 row, MHWND window);
void mClgClearTableSelection(MHWND window);
void mClgUpdateTableFocusMarks();
void mClgShowDropList(MHWND window);
void mClgDropListCommand(MHWND window, INT4 item);
void* mClgTableDropMenu(MHWND window);  // the drop list's menu (HMENU), the caller's to destroy
std::string mClgTypeAhead(MHWND window, char ch, bool deleted);
void mClgFillPickList(MHWND dialog, MHWND list);
void mClgRefreshTableCells(INT4 box, INT4 c1, INT4 c2, INT4 r1, INT4 r2, bool bScroll);
void mClgReloadTableEditor(INT4 box);
void mClgReloadAllTableEditors();
// The editor's text becomes the active cell's (variables chosen in the dialog's list):
// checked and stored, then on to the next cell as a drop-list choice moves, the list
// filled for the new column, and the table focused; a refused text keeps the focus in
// the editor with its faulty part selected.
void mClgStoreEditorInCell(MHWND window);
void mClgGetTableSelection(INT4 box, INT4& column, INT4& firstRow, INT4& lastRow, bool& bWhole);
INT4 mClgLastTableBox();
// The value filter of the column under the box's editor: its word offset in the
// record (read like an edit box's words), -1 for a list column or none.
long mClgEditorColumnFilter(INT4 box);
// The table window of a box of the open dialog (nullptr when none).
MHWND mClgTableWindowOf(INT4 box);
// The picked index of the pick-list sub-dialog (-1 cancelled) and the entry text of
// the column-value sub-dialog, set as those sub-dialogs end.
INT4& mClgPickedIndex();
std::string& mClgEntryText();
// The process-wide values of the table windows.
struct ClgTableWindows {
  INT4 lastFocusBox = -1;       // the table that last had the focus
  MHWND lastEditor = nullptr;   // the editor and active column of the table that last lost it
  INT4 lastColumn = -1;
  MHWND pickWindow = nullptr;   // the table whose pick list is being filled
  bool painting = false, mirroring = false;
  INT4 pickedIndex = -1;
  std::string entryText;
  bool entryGiven = false;
  void* editorProc = nullptr;   // the edit class's window procedure before subclassing
};
ClgTableWindows& mClgTableWindows();
