// Single cells of the current worksheet's columns inserted, deleted and replaced,
// and the data extent (see CellEdits.h).
#define QVX_MODULE "CellEdits"

#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorkArea.h"
#include "interp/InterpreterShell.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/ExistingVariables.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBookWindows.h"
#include "interp/CommandKit.h"

namespace {

// Text rows are stored blank-padded in a stride of the text width raised to the
// next multiple of 8.
INT4 RowStride(INT4 width) { return (width + 7) / 8 * 8; }

INT4 TrimmedLength(const char* text, INT4 length) {
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t' || text[length - 1] == '\r' ||
                        text[length - 1] == '\n'))
    --length;
  return length;
}

// Past the column's end a deletion changes nothing, and so does an insertion
// unless a paste is in progress (it then replaces). Result: the operation to carry
// out, 0 for none.
INT4 EffectiveOperation(INT4 row, INT4 rows, INT4 operation) {
  if (row <= rows) return operation;
  if (operation == deleteOp) return 0;
  if (operation == insertOp) return mReadCurrentDE().bPasteBusy ? replaceOp : 0;
  return operation;
}

// The missing count after an edit that made `delta` more values missing; it stays
// unknown when it was unknown, or when the new value lies beyond the big-value
// limit (the next count converts it to missing).
void KeepMissingCount(INT4 col, INT4 before, INT4 delta, const double* value) {
  const bool ordinary = !value || *value == kMissingValue || std::fabs(*value) <= GETBIG();
  mSetRCMissingCt(VT_COL, col, before >= 0 && ordinary ? before + delta : -1);
}

INT4 Missing(double value) { return value == kMissingValue ? 1 : 0; }

// Rows are inserted and deleted in place: the words above the row move by one, and
// the column's storage is neither copied nor its missing values counted again.
MBOOL NumericCellOp(INT4 col, INT4 row, INT4 operation, const double* value) {
  const INT4 rows = mGetRCRowCt(VT_COL, col);
  operation = EffectiveOperation(row, rows, operation);
  if (operation == 0) return MTRUE;
  WorkArea& work = mWorkArea();
  const INT4 before = mGetRCMissingCt(VT_COL, col);
  const double stored = value ? *value : kMissingValue;
  switch (operation) {
    case replaceOp:
      if (row > rows) {
        if (!mResizeColumn(col, row)) return MFALSE;
        work.SetWord(mGetRCAddress(VT_COL, col) + row, stored);
        KeepMissingCount(col, before, row - 1 - rows + Missing(stored), value);
      } else {
        const INT4 at = mGetRCAddress(VT_COL, col) + row;
        const INT4 delta = Missing(stored) - Missing(work.Word(at));
        work.SetWord(at, stored);
        KeepMissingCount(col, before, delta, value);
      }
      return MTRUE;
    case insertOp: {
      if (work.top >= work.limit) {
        mDEReportNoSpace();
        return MFALSE;
      }
      const INT4 one = 1, after = row - 1;
      ROWINS(&col, one, after, one, work);
      if (mErrorCount() > 0) return MFALSE;
      mSetHighestLength(std::max(mGetHighestLength(), rows + 1));
      const double inserted = value && mReadCurrentDE().bPasteBusy ? *value : kMissingValue;
      work.SetWord(mGetRCAddress(VT_COL, col) + row, inserted);
      KeepMissingCount(col, before, Missing(inserted), value && mReadCurrentDE().bPasteBusy ? value : nullptr);
      return MTRUE;
    }
    default: {
      const INT4 removed = Missing(work.Word(mGetRCAddress(VT_COL, col) + row));
      const INT4 one = 1, after = row - 1;
      ROWDEL(col, after, one, work);
      if (!mResizeColumn(col, rows - 1)) return MFALSE;
      KeepMissingCount(col, before, -removed, nullptr);
      return MTRUE;
    }
  }
}

// Row r of a text column: the stride bytes from its first character.
char* TextRow(INT4 col, INT4 row) { return mGetColCellAddr(col, row, nullptr); }

MBOOL TextCellOp(INT4 col, INT4 row, INT4 operation, const char* text, INT4 length) {
  const INT4 rows = mGetRCRowCt(VT_COL, col);
  operation = EffectiveOperation(row, rows, operation);
  if (operation == 0) return MTRUE;
  const INT4 oldWidth = rows > 0 ? mGetRCTextWidth(VT_COL, col) : 0;
  if (rows > 0 && oldWidth == 0) {
    mAssert("oldColWidth", QVX_MODULE, __LINE__, MFALSE, 0);
    return MFALSE;
  }
  const bool carries = operation == replaceOp || (operation == insertOp && mReadCurrentDE().bPasteBusy);
  const INT4 newLength = carries && text ? TrimmedLength(text, length) : 0;
  const INT4 width = std::max({newLength, oldWidth, 1});
  const INT4 newRows = operation == replaceOp ? std::max(rows, row) : operation == insertOp ? rows + 1 : rows;
  if (!mResizeTextColumn(col, newRows, width)) return MFALSE;
  const size_t stride = static_cast<size_t>(RowStride(width));
  if (operation == deleteOp) {
    if (row < rows) std::memmove(TextRow(col, row), TextRow(col, row + 1), stride * static_cast<size_t>(rows - row));
    return mResizeTextColumn(col, rows - 1, width);
  }
  if (operation == insertOp && row < newRows)
    std::memmove(TextRow(col, row + 1), TextRow(col, row), stride * static_cast<size_t>(newRows - row));
  char* cell = TextRow(col, row);
  std::memset(cell, ' ', stride);
  if (newLength > 0) std::memcpy(cell, text, static_cast<size_t>(newLength));
  return MTRUE;
}

void HistoryLine(const char* text) { mInterpreterShell().appendHistory(text, static_cast<INT4>(std::strlen(text))); }

// Brings the History window up to date after a successful cell operation: the
// previous worksheet's note when it was changed through the Data window, then the
// current worksheet's caption.
void NoteWorksheetInHistory() {
  if (!mWorksheetChangedSincePrint()) return;
  if (mGetPrevWorksheetEditedFlag()) {
    char note[kDataWindowNoteSize];
    mGetDataWindowNote(note);
    HistoryLine(note);
    mSetPrevWorksheetEditedFlag(MFALSE);
  }
  char caption[kCurrentWorksheetCaptionSize];
  mGetCurrentWorksheetCaption(caption);
  HistoryLine(caption);
  mMarkWorksheetPrinted();
}

}  // namespace

MBOOL mDECellOp(INT4 col, INT4 row, INT4 operation, const void* value, INT4 length, MBOOL isText) {
  if (row < 1 || col < 1) {
    mAssert("row > 0 && col > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return MFALSE;
  }
  // Replacing a cell is instant; moving rows may take a moment.
  const MHANDLE cursor = operation != replaceOp ? mWorkBookWindows().showWaitCursor() : nullptr;
  mSetEditBusy(MTRUE);
  const MBOOL done = isText ? TextCellOp(col, row, operation, static_cast<const char*>(value), length)
                            : NumericCellOp(col, row, operation, static_cast<const double*>(value));
  mSetEditBusy(MFALSE);
  if (operation != replaceOp) mWorkBookWindows().restoreCursor(cursor);
  if (done) {
    mSetWorksheetEditedFlag(MTRUE);
    mUpdateColMissingCt(col);
    mFNoteColumnChanged(col);
  } else if (HWND edit = static_cast<HWND>(mReadCurrentDE().hCellEdit)) {
    SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  return done;
}

void mDEAfterCellOperation(INT4 col) {
  mDEClearUndoKind();
  if (col > 0 && mRCExists(VT_COL, col)) mSetRCModified(VT_COL, col, MFALSE);
  NoteWorksheetInHistory();
}

void mDEGetDataExtent(INT4& lastCol, INT4& firstCol, INT4& lastRow, INT4& colsInUse) {
  lastCol = firstCol = lastRow = colsInUse = 0;
  const INT4 last = mGetLastColID();
  // A column holding rows counts as holding data, and its rows count, whether or not
  // the Data window has caught up with it (its data-present flag and update mark are
  // set again only when it does); an absent column holds nothing and has no name.
  mForEachExistingRCVariable(VT_COL, mGetFirstColID(), last, [&](INT4 c) {
    const INT4 rows = mGetRCRowCt(VT_COL, c);
    const bool hasData = mGetRCHasData(VT_COL, c) || rows > 0;
    if ((!mIsRCNamed(VT_COL, c) && !hasData) || mIsMacroLocalVar(VT_COL, c)) return;
    if (firstCol == 0) firstCol = c;
    lastCol = c;
    ++colsInUse;
    lastRow = std::max(lastRow, rows);
  });
  if (lastCol < 1) lastCol = -1;
  if (firstCol < 1) firstCol = -1;
  if (lastRow < 1) lastRow = -1;
}

MBOOL mDERefreshDataExtent(MBOOL askEmpty) {
  INT4 lastCol = 0, firstCol = 0, lastRow = 0, colsInUse = 0;
  mDEGetDataExtent(lastCol, firstCol, lastRow, colsInUse);
  mSetLastCol(lastCol);
  mSetFirstCol(firstCol);
  mSetLastRow(lastRow);
  mSetColsInUse(colsInUse);
  const bool noRows = lastRow < 1;
  return (askEmpty ? noRows && colsInUse == 0 : noRows) ? MTRUE : MFALSE;
}
