// The data window's grid and settings, as far as the data editor exists (see
// DataEditorServices.h).
#include <algorithm>

#include "compute/VariableAccess.h"
#include "dataedit/DataEditorServices.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {
constinit ServiceSlot<DataEditorGrid> g_grid;
}  // namespace

DataEditorGrid& mDataEditorGrid() { return g_grid.get(); }
void mSetDataEditorGrid(DataEditorGrid* grid) { g_grid.install(grid); }

void mDEApplySettings() { mDataEditorGrid().applySettings(); }


MBOOL mGetIsCellActive() { return mDataEditorGrid().isCellActive(); }
INT4 mGetActiveCol() { return mDataEditorGrid().activeCol(); }
MBOOL mGetIsCompressed() { return mDataEditorGrid().isCompressed(); }

INT4 mGetLastRow() {
  const DEDataExtent extent = mDEGetDataExtent();
  return extent.columnsInUse > 0 ? extent.rowCount : -1;
}

MBOOL mDEGetColumnPosition(INT4 c, INT4& left, INT4& right) {
  return mDataEditorGrid().getColumnPosition(c, left, right);
}

// No column is on screen without a data window.
MBOOL DataEditorGrid::getColumnPosition(INT4, INT4& left, INT4& right) {
  left = right = 0;
  return MFALSE;
}

void mDEPlaceCellEditor() { mDataEditorGrid().placeCellEditor(); }

void mDERestoreCellEditor() {}

void mDERepaintColumn(INT4 c) { mDataEditorGrid().repaintColumn(c); }

void mFDERedrawColumn(const INT4& c) {
  INT4 left = 0, right = 0;
  if (mDEGetColumnPosition(c, left, right)) mDERepaintColumn(c);
}

void mDERepaintGrid() { mDataEditorGrid().repaintGrid(); }

void mDEUpdateCompressedMap() {}
void mDESetScrollRanges() {}

DEDataExtent mDEGetDataExtent() {
  DEDataExtent extent{0, 0, 0, 0};
  const INT4 last = mGetLastColID();
  for (INT4 c = mGetFirstColID(); c <= last; ++c) {
    if (!mIsRCInUse(VT_COL, c)) continue;
    if (extent.firstColumn == 0) extent.firstColumn = c;
    extent.lastColumn = c;
    extent.rowCount = std::max(extent.rowCount, mGetRCRowCt(VT_COL, c));
    ++extent.columnsInUse;
  }
  return extent;
}

StoredDataExtent& mStoredDataExtent() {
  static StoredDataExtent stored;
  return stored;
}

MBOOL mDEStoreDataExtent(const DEDataExtent& extent) {
  DEDataExtent& stored = mStoredDataExtent().extent;
  const bool changed = extent.firstColumn != stored.firstColumn ||
                       extent.lastColumn != stored.lastColumn ||
                       extent.rowCount != stored.rowCount ||
                       extent.columnsInUse != stored.columnsInUse;
  stored = extent;
  return changed ? MTRUE : MFALSE;
}

DEDataExtent mDEGetStoredExtent() { return mStoredDataExtent().extent; }
