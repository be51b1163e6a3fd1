// What the rest of the program asks of the data editor: the Data window
// (DataWindow.h) and the editor state it keeps (worksheet/DataEditorState.h).
#pragma once
#include "compute/WindowSideState.h"
#include "qvxtypes.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/WorksheetPreferences.h"

// The data editor's busy flag (mDEIsBusy, mDESetBusy) is read by the statistical
// side and kept with the access layer (compute/WindowSideState.h); the editor sets it.

// The data editor's standard column width setting (mGetDEColWidthSetting) is read by
// the worksheet model and kept with it (worksheet/WorksheetPreferences.h); the
// editor sets it.

// The data editor's windows, as the current worksheet's editor state holds them:
// the cell-edit window is the one it names, and there is a block selection when its
// anchor and corner differ; errors go to a box while the editor's own file operation
// runs; the status notice does nothing. Tests steer these, and
// the change notice below, by installing a DataEditorWindow of their own.

// Shows "Current Worksheet: " followed by the current worksheet's title in the status line.
void mShowCurrentWorksheetStatus();
// The handle of the data editor's cell-edit window.
MHWND mGetCellEditWindow();
// 1 when the data editor's two selection corners differ.
MBOOL mDEHasBlockSelection();
// 1 when the data editor is the source of the current file operation (its file
// errors then go to a box); without the editor, 0.
MBOOL mDEReportsErrorsInBox();
// Marks a file operation that the data editor starts itself (the Data window's Save
// Window As, Manage Worksheets' Open and Save As) for its lifetime: the operation's
// file errors go to a box, where the user is looking.
class DEFileOperation {
 public:
  DEFileOperation();
  ~DEFileOperation();
  DEFileOperation(const DEFileOperation&) = delete;
  DEFileOperation& operator=(const DEFileOperation&) = delete;
};

// After column c of the current worksheet changed: clears the editor's pending-change
// mark, flags the column modified and, unless the worksheet holds its updates,
// advises the DDE links of that column.
void mNoteColumnChanged(INT4 c);

// Cells, widths and measurements of the current worksheet's data window (the
// column display of the worksheet model calls them): worksheet/DataEditorCells.h.

// The data editor's settings. mDEApplySettings asks the installed grid to apply them
// again; neither the default grid nor the data window's re-applies anything, so it
// does nothing. The brushing indicator is a setting of each
// worksheet's editor state (DataEditorBrushing.h).
void mDEApplySettings();

// The grid of the current worksheet's data window, as the column refresh after a
// command uses it. The active cell, the cell-edit flag and the compressed display
// are the current worksheet's editor state's. The default grid is that of a program
// without data windows: no column is on screen, and the repaints, the cell editor's
// placement, the compressed display's mapping and the scroll ranges do nothing; the
// data window installs its own grid (mInstallDataWindowGrid, DataWindow.h).
// The data extent is computed from the current worksheet and kept as plain state.
// Tests steer the grid, and the settings above, by installing a DataEditorGrid of
// their own.
MBOOL mGetIsCellActive();  // the cell editor is open on a cell
INT4 mGetActiveCol();      // column of the active cell; 0 when none
MBOOL mGetIsCompressed();  // the compressed display (empty columns hidden) is on
// The largest row count over the current worksheet's columns; -1 when none is in use.
INT4 mGetLastRow();
// Screen position of column c: its left and right pixel edges; 1 when the column is
// on screen, 0 otherwise (left and right are then 0).
MBOOL mDEGetColumnPosition(INT4 c, INT4& left, INT4& right);
void mDEPlaceCellEditor();    // re-places the cell editor on the active cell
void mDERestoreCellEditor();  // shows the cell editor again after a full repaint
void mDERepaintColumn(INT4 c);  // repaints column c's area of the grid
void mDERepaintGrid();          // repaints the whole grid
// Repaints column c when it is on screen (the statistical side's entry).
void mFDERedrawColumn(const INT4& c);
void mDEUpdateCompressedMap();  // rebuilds the compressed display's column mapping
void mDESetScrollRanges();      // sets the scroll ranges from the stored extent

// The data extent of the current worksheet (mDEGetDataExtent of dataedit/CellEdits.h)
// with 0 in place of -1: lowest and highest column in use (0 and 0 when none), the
// largest row count of those columns and the number of columns in use.
struct DEDataExtent {
  INT4 firstColumn;
  INT4 lastColumn;
  INT4 rowCount;
  INT4 columnsInUse;
};
DEDataExtent mDEGetDataExtent();
// Stores the extent the grid is laid out for in the current worksheet's editor state
// (its cached extent); 1 when it differs from the one stored.
MBOOL mDEStoreDataExtent(const DEDataExtent& extent);
// The cached extent of the current worksheet's editor state, with 0 for -1.
DEDataExtent mDEGetStoredExtent();

// --------------------------------------------------------- replaceable services
// (see qvxservice.h); the defaults are the behaviour described above.

// The data editor's window behind mShowCurrentWorksheetStatus, mGetCellEditWindow,
// mDEHasBlockSelection and mNoteColumnChanged.
class DataEditorWindow {
 public:
  virtual ~DataEditorWindow() = default;
  virtual void showCurrentWorksheetStatus() {}
  virtual MHWND getCellEditWindow();
  virtual MBOOL hasBlockSelection();  // the current editor state's two selection corners differ
  virtual MBOOL reportsErrorsInBox();  // a DEFileOperation lives
  virtual void noteColumnChanged(INT4 c);
};
DataEditorWindow& mDataEditorWindow();
void mSetDataEditorWindow(DataEditorWindow* window);  // nullptr restores the default

// The settings and the grid behind mDEApplySettings, mGetIsCellActive,
// mGetActiveCol, mGetIsCompressed, mDEGetColumnPosition, mDEPlaceCellEditor,
// mDERepaintColumn and mDERepaintGrid.
class DataEditorGrid {
 public:
  virtual ~DataEditorGrid() = default;
  virtual void applySettings() {}
  virtual MBOOL isCellActive();
  virtual INT4 activeCol();
  virtual MBOOL isCompressed();
  virtual MBOOL getColumnPosition(INT4 c, INT4& left, INT4& right);
  virtual void placeCellEditor() {}
  virtual void repaintColumn(INT4 /*c*/) {}
  virtual void repaintGrid() {}
};
DataEditorGrid& mDataEditorGrid();
void mSetDataEditorGrid(DataEditorGrid* grid);  // nullptr restores the default
