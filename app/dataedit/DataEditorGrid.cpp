// The data window's grid and settings, as far as the data editor exists (see
// DataEditorServices.h).
#include <algorithm>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataEditorServices.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableRef.h"

namespace {
// Passes requests about the data window's grid to the one object held in this slot, and measures
// and stores the extent of the data. The base class methods here answer from the current editor
// state or report no position. Extents handed to callers use 0 for "none", while the stored form
// uses -1, so values are converted on the way in and out.
constinit ServiceSlot<DataEditorGrid> g_grid;
}  // namespace

DataEditorGrid& mDataEditorGrid() { return g_grid.get(); }
void mSetDataEditorGrid(DataEditorGrid* grid) { g_grid.install(grid); }

void mDEApplySettings() { mDataEditorGrid().applySettings(); }


MBOOL mGetIsCellActive() { return mDataEditorGrid().isCellActive(); }
MBOOL DataEditorGrid::isCellActive() { return mReadCurrentDE().bIsCellActive; }
// The active cell's column, 0 when no cell is active.
INT4 DataEditorGrid::activeCol() { return mReadCurrentDE().bIsCellActive ? mReadCurrentDE().i4ActiveCol : 0; }
MBOOL DataEditorGrid::isCompressed() { return mReadCurrentDE().bIsCompressed; }
INT4 mGetActiveCol() { return mDataEditorGrid().activeCol(); }
MBOOL mGetIsCompressed() { return mDataEditorGrid().isCompressed(); }

INT4 mGetLastRow() {
  // The count of columns in use decides, not the row count: columns without rows give 0, and no
  // columns at all give -1.
  const DEDataExtent extent = mDEGetDataExtent();
  return extent.columnsInUse > 0 ? extent.rowCount : -1;
}

MBOOL mDEGetColumnPosition(INT4 c, INT4& left, INT4& right) {
  return mDataEditorGrid().getColumnPosition(c, left, right);
}

// No column is on screen without a data window.
MBOOL DataEditorGrid::getColumnPosition(INT4, INT4& left, INT4& right) {
  // Both edges are set even on failure, so a caller that ignores the result still reads defined
  // values.
  left = right = 0;
  return MFALSE;
}

void mDEPlaceCellEditor() { mDataEditorGrid().placeCellEditor(); }

void mDERestoreCellEditor() {}

void mDERepaintColumn(INT4 c) { mDataEditorGrid().repaintColumn(c); }

void mFDERedrawColumn(const INT4& c) {
  INT4 left = 0, right = 0;
  // A column without a position is skipped, so no repaint is asked for.
  if (mDEGetColumnPosition(c, left, right)) mDERepaintColumn(c);
}

void mDERepaintGrid() { mDataEditorGrid().repaintGrid(); }

void mDEUpdateCompressedMap() {}
void mDESetScrollRanges() {}

// The extent of mDEGetDataExtent (CellEdits.h) with 0 for "none".
DEDataExtent mDEGetDataExtent() {
  INT4 lastCol = 0, firstCol = 0, lastRow = 0, colsInUse = 0;
  mDEGetDataExtent(lastCol, firstCol, lastRow, colsInUse);
  // Negative answers become 0, while the count of columns in use passes through unchanged.
  return DEDataExtent{std::max(firstCol, 0), std::max(lastCol, 0), std::max(lastRow, 0), colsInUse};
}

MBOOL mDEStoreDataExtent(const DEDataExtent& extent) {
  // Read before the setters below run, since afterwards the comparison would no longer see the
  // previous extent.
  const DEDataExtent stored = mDEGetStoredExtent();
  const bool changed = extent.firstColumn != stored.firstColumn || extent.lastColumn != stored.lastColumn ||
                       extent.rowCount != stored.rowCount || extent.columnsInUse != stored.columnsInUse;
  // A row count of 7 stays 7, but 0 is stored as -1. mDEGetStoredExtent turns -1 back into 0, so
  // storing an empty extent twice does not count as a change.
  const auto cached = [](INT4 value) { return value > 0 ? value : -1; };
  mSetFirstCol(cached(extent.firstColumn));
  mSetLastCol(cached(extent.lastColumn));
  mSetLastRow(cached(extent.rowCount));
  mSetColsInUse(extent.columnsInUse);
  return changed ? MTRUE : MFALSE;
}

DEDataExtent mDEGetStoredExtent() {
  const DE& de = mReadCurrentDE();
  return DEDataExtent{std::max(de.i4FirstCol, 0), std::max(de.i4LastCol, 0), std::max(de.i4LastRow, 0),
                      de.i4ColsInUse};
}
