// What the brushing dialogs change (see BrushDialogs.h): the ID settings of the
// program or of one graph, the brushing colour, the indicator settings, and the
// indicator column stored from the brushed rows.
#define QVX_MODULE "BrushChc"
#include <cstring>
#include <optional>

#include "compute/ColumnStorage.h"
#include "compute/TemporarilyCurrent.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorksheetServices.h"
#include "graph/elements/BrushDialogs.h"
#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushedRows.h"
#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushingSettings.h"
#include "graphlib/GraphLibraryServices.h"
#include "graphlib/include/qvxgebook.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// The graph's "BrushRows": the number of worksheet rows its data come from.
INT4 GraphBrushRows() {
  // Gives 0 when the library lacks the export or there is no current graph;
  // mBrushStoreIndicatorColumn stores nothing for a count of 0. The opened segment has to be
  // closed again before returning.
  auto show = mGraphLibraryExportAs<INT2 (*)(const char*)>("mShowUserInteger");
  if (!show || mDLShowExistenceOf("?Current", "self") != 1) return 0;
  mDLOpenSegment("?Current");
  const INT4 rows = show("BrushRows");
  mDLCloseSegment();
  return rows;
}

// The numbers are copied while the block is locked, so the result stays valid after SetBookColumns
// frees that block.
std::vector<INT2> BookColumns(const GEBOOK& book) {
  std::vector<INT2> columns;
  if (!book.hIDVars || book.nIDVarCt <= 0) return columns;
  const INT2* list = static_cast<const INT2*>(mLock(book.hIDVars));
  columns.assign(list, list + book.nIDVarCt);
  mUnlock(book.hIDVars);
  return columns;
}

// The book's own list takes a new block of the columns (none for no columns).
void SetBookColumns(GEBOOK& book, const std::vector<INT2>& columns) {
  // Handle and count are cleared before anything can return, so an empty list or a failed
  // allocation leaves the book without columns and not with a freed handle.
  if (book.hIDVars) mFree(book.hIDVars);
  book.hIDVars = nullptr;
  book.nIDVarCt = 0;
  if (columns.empty()) return;
  book.hIDVars = mAlloc(3, columns.size() * sizeof(INT2), 0);
  if (!book.hIDVars) {
    mAssert("pvarlist->hVarList", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  std::memcpy(mLock(book.hIDVars), columns.data(), columns.size() * sizeof(INT2));
  mUnlock(book.hIDVars);
  // The count is set last, once the block holds the data, because BookColumns reads as many
  // entries as it says.
  book.nIDVarCt = static_cast<INT2>(columns.size());
}

// The worksheet brushing applies to: the active graph's, else the current one.
Worksheet* BrushWorksheet() {
  if (MHWND associate = mGetGraphAssociate(nullptr)) return mCFindWorksheet(associate);
  return mGetCurrentWorksheet();
}

}  // namespace

GEBOOK* mBrushActiveBook() {
  auto active = mGraphLibraryExportAs<MHANDLE (*)()>("mGetActiveBook");
  MHANDLE handle = active ? active() : nullptr;
  if (!handle) return nullptr;
  // The library keeps its active book locked, so the address stays valid.
  GEBOOK* book = static_cast<GEBOOK*>(mLock(handle));
  mUnlock(handle);
  return book;
}

MHWND mBrushDialogOwner() {
  const GEBOOK* book = mBrushActiveBook();
  return book ? book->hWnd : nullptr;
}

// Returns a copy, so a dialog can edit it freely; nothing changes in the program or the book until
// mBrushApplyIdChoice gets the record.
BrushIdRecord mBrushIdsInUse(const GEBOOK* book) {
  BrushIdRecord r;
  r.defaultForAll = !book || book->bSharedIDs ? MTRUE : MFALSE;
  if (r.defaultForAll) {
    const BrushIdSettings& global = mBrushingSettings().ids;
    r.showRows = global.showRows;
    r.showIds = global.showIds;
    r.columns = global.columns;
  } else {
    r.showRows = book->bIDRows ? MTRUE : MFALSE;
    r.showIds = book->bIDVars ? MTRUE : MFALSE;
    r.columns = BookColumns(*book);
  }
  return r;
}

void mBrushApplyIdChoice(const BrushIdRecord& r, GEBOOK* book) {
  if (book) book->bSharedIDs = r.defaultForAll;
  // A graph that shares the settings only has its flag set here: its own rows, IDs and columns
  // stay as they were. In the other case the program's settings stay untouched.
  if (r.defaultForAll || !book) {
    BrushIdSettings& global = mBrushingSettings().ids;
    global.showRows = r.showRows;
    global.showIds = r.showIds;
    global.columns = r.columns;
    return;
  }
  book->bIDRows = r.showRows;
  book->bIDVars = r.showIds;
  SetBookColumns(*book, r.columns);
}

void mGESetBrushIDVars(void) {
  GEBOOK* book = mBrushActiveBook();
  BrushIdRecord record = mBrushIdsInUse(book);
  if (!mBrushRunIDVarDialog(record)) return;
  // The selection is cleared while the old lines are still listed; the rebuild comes after the new
  // settings are in place, since it has to list the points with them.
  mBrushClearPaletteSelection();
  mBrushApplyIdChoice(record, book);
  mBrushRebuildPalette();
}

void mGESetBrushingColor(void) {
  INT2 index = mBrushingSettings().colourIndex;
  // The chooser has already stored the new colour in the brushing settings. It returns 0 on Cancel
  // and also for an unchanged colour, and then nothing is redrawn.
  if (!mBrushChooseColor(index)) return;
  mGESetIndexBrush(index);
  mBrushRebuildPalette();
  mDLUpdateDisplay();
}

void mGBCreateIndicatorVariable(void) {
  BrushIndicatorSettings settings = mBrushingHost().indicatorSettings();
  BrushIndicatorRecord record;
  record.create = settings.on;
  record.column = settings.column;
  // The length is taken afresh from the current graph, not from the saved settings, and goes back
  // into them after OK.
  record.rowCount = GraphBrushRows();
  record.autoUpdate = settings.autoUpdate;
  record.codeReversed = settings.codeReversed;
  record.commands = settings.commands;
  if (!mBrushRunIndicatorDialog(record)) return;
  settings.on = record.create;
  settings.column = record.column;
  settings.rowCount = record.rowCount;
  settings.autoUpdate = record.autoUpdate;
  settings.codeReversed = record.codeReversed;
  settings.commands = record.commands;
  // The settings must be handed over before the column is stored, because
  // mBrushStoreIndicatorColumn reads them from the host again.
  mBrushingHost().setIndicatorSettings(settings);
  if (settings.on) mBrushStoreIndicatorColumn();
}

void mBrushStoreIndicatorColumn(void) {
  const BrushIndicatorSettings settings = mBrushingHost().indicatorSettings();
  const INT4 n = settings.rowCount;
  if (n <= 0) {
    mAssert("fiRowCt > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  Worksheet* worksheet = BrushWorksheet();
  if (!worksheet) return;
  const bool temporary = worksheet != mGetCurrentWorksheet();
  // Declared outside the if so that the bracket lasts to the end of the function, covering the
  // parsing, naming and writing of the column below.
  std::optional<TemporarilyCurrent> bracket;
  if (temporary) bracket.emplace(worksheet);
  BrushIndicatorRecord record;
  INT4 start = 0, length = 0;
  // The settings keep the column only as text, so it is resolved again at each store; a name that
  // was new the first time may belong to a column by now.
  if (!mGEVerifyIndiColumn(settings.column.c_str(), &record, &start, &length)) return;
  INT4 column = record.resolved;
  if (column < 0) {
    // A resolved value of -7 means that unused column 7 is to be used, and it gets its name before
    // the data are written.
    column = -column;
    mSetRCNameChecked(VT_COL, column, record.newName.c_str());
  }
  const std::vector<double> values = mBrushIndicatorValues(worksheet->handle, n, settings.codeReversed);
  // A numeric column of the same length is written only when a value differs.
  bool write = mIsRCText(VT_COL, column) || mGetRCRowCt(VT_COL, column) != n;
  // The loop is skipped when the column is text or has another length, so rows are compared only
  // where both sides have n values. Row 1 is compared with values[0].
  for (INT4 row = 1; !write && row <= n; ++row)
    write = mGetRCDataValue(VT_COL, column, row, 1) != values[static_cast<size_t>(row - 1)];
  if (write) mSetRCDataValues(VT_COL, column, n, 1, values.data());
  // Every value is 0 or 1: none is missing.
  mSetRCMissingCt(VT_COL, column, 0);
  mRefreshDataWindowColumns(0);
  // The commands run only after a real change, so a repeated brush with the same result does not
  // run them again. They are also left out when the worksheet was made current just for this call.
  if (write && !settings.commands.empty() && !temporary) mBrushingHost().submitCommands(settings.commands);
}

INT4 mKeepBrushDialogExports() { return 1; }
