// Growing and shrinking columns, text columns and matrices while keeping their
// values, and inserting and deleting rows in place (see ColumnStorage.h).
#define QVX_MODULE "ColumnStorage"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnStorageInternal.h"
#include "compute/ErrorRecorder.h"
#include "compute/MacroBlockTable.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "qvxmessages.h"
#include "worksheet/VariableNames.h"
#include "compute/WorkAreaMemory.h"
#include "worksheet/VariableRef.h"

using columnstorage::RecordChange;
using columnstorage::WordsPerRow;

namespace {
constexpr INT4 kReuseNoReset = 3;  // allocation flags: no reset, storage may be reused

MBOOL NoSpace() {
  mDEReportNoSpace();
  return MFALSE;
}

}  // namespace

// ------------------------------------------------------------------- resizing

MBOOL mResizeColumn(INT4 c, INT4 n) {
  WorkArea& WORK = mWorkArea();
  const INT4 oldRows = mGetRCRowCt(VT_COL, c);
  const INT4 oldStart = mGetRCAddress(VT_COL, c);
  if (!mAllocColumn(c, n, kReuseNoReset)) return NoSpace();
  const INT4 start = mGetRCAddress(VT_COL, c);
  WORK.MoveWords(start + 1, oldStart + 1, std::min(oldRows, n));
  if (n > oldRows) WORK.FillWords(start + oldRows + 1, n - oldRows, kMissingValue);
  WRKPK0(WORK);
  return MTRUE;
}

MBOOL mResizeTextColumn(INT4 c, INT4 rows, INT4 width) {
  if (c < 1 || rows < 0) return MFALSE;
  WorkArea& WORK = mWorkArea();
  const INT4 oldWidth = mGetRCTextWidth(VT_COL, c);
  const INT4 oldRows = mGetRCRowCt(VT_COL, c);
  const INT4 oldStart = mGetRCAddress(VT_COL, c);
  if (width == -1) width = oldWidth;
  if (!mAllocTextColumn(c, rows, width, 0)) return NoSpace();
  // Text storage is always new, so the old rows are intact.
  const INT4 start = mGetRCAddress(VT_COL, c);
  const size_t rowBytes = static_cast<size_t>((width + 7) / 8) * 8;
  const size_t oldRowBytes = static_cast<size_t>((oldWidth + 7) / 8) * 8;
  char* target = WORK.WordChars(start + 1);
  const char* source = WORK.WordChars(oldStart + 1);
  for (INT4 row = 0; row < rows; ++row) {
    char* cell = target + static_cast<size_t>(row) * rowBytes;
    std::memset(cell, ' ', rowBytes);
    if (row < oldRows) std::memcpy(cell, source + static_cast<size_t>(row) * oldRowBytes, std::min(rowBytes, oldRowBytes));
  }
  WRKPK0(WORK);
  return MTRUE;
}

// Element (i, j) moves from (j - 1) x r0 + i to (j - 1) x r + i. When the storage is
// reused in place, elements are moved in ascending order while rows shrink (every
// target lies at or below its source) and in descending order while they grow.
MBOOL mResizeMatrix(INT4 m, INT4 r, INT4 c) {
  WorkArea& WORK = mWorkArea();
  const INT4 oldRows = mGetRCRowCt(VT_MAT, m);
  const INT4 oldColumns = mGetRCColCt(VT_MAT, m);
  const INT4 oldStart = mGetRCAddress(VT_MAT, m);
  if (!mAllocMatrix(m, r, c, kReuseNoReset)) return NoSpace();
  const INT4 start = mGetRCAddress(VT_MAT, m);
  const INT4 rows = std::min(oldRows, r);
  const INT4 columns = std::min(oldColumns, c);
  const double* from = WORK.Words(oldStart + 1);
  double* to = WORK.Words(start + 1);
  auto move = [&](INT4 i, INT4 j) {
    to[static_cast<size_t>(j) * r + i] = from[static_cast<size_t>(j) * oldRows + i];
  };
  if (r <= oldRows) {
    for (INT4 j = 0; j < columns; ++j)
      for (INT4 i = 0; i < rows; ++i) move(i, j);
  } else {
    for (INT4 j = columns - 1; j >= 0; --j)
      for (INT4 i = rows - 1; i >= 0; --i) move(i, j);
  }
  for (INT4 j = 0; j < c; ++j)
    for (INT4 i = 0; i < r; ++i)
      if (i >= rows || j >= columns) to[static_cast<size_t>(j) * r + i] = kMissingValue;
  WRKPK0(WORK);
  return MTRUE;
}

// ---------------------------------------------------------------- rows in place

namespace {

struct ListedColumn {
  INT4 number;
  INT4 start;
  INT4 wordsPerRow;
};

}  // namespace

// The inserted words come from the top: the listed columns are handled from the
// highest start index down. For each, its rows after `row` and every word above them
// up to the part moved before move up by nrows times the words per row of this
// column and of all listed columns below it, and every variable whose storage lies
// in the moved words (and every block of the macro language there) has its start
// index raised by the same amount. The block of a
// column runs up to the first word of the part moved before it, so that the first
// rows of the column above move with the columns below it.
void ROWINS(const INT4* columns, const INT4& count, const INT4& row, const INT4& nrows, WorkArea& WORK) {
  if (static_cast<int64_t>(nrows) * count > WORK.size) {
    mBookCheck("196900");
    return;
  }
  if (mErrorState().IERROR > 0) return;
  if (row < 0 || nrows < 0) {
    mBookCheck("197200");
    return;
  }
  std::vector<ListedColumn> listed;
  int64_t total = 0;
  for (INT4 k = 0; k < count; ++k) {
    const INT4 c = columns[k];
    const INT4 rows = mGetRCRowCt(VT_COL, c);
    if (rows <= 0 || rows < row) {
      mBookCheck("197600");
      return;
    }
    const INT4 p = WordsPerRow(mGetRCTextWidth(VT_COL, c));
    listed.push_back({c, mGetRCAddress(VT_COL, c), p});
    total += p;
  }
  const int64_t added = static_cast<int64_t>(nrows) * total;
  if (WORK.top + added > WORK.limit) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return;
  }
  if (!mVirtualAllocWithRetry(WORK.top, static_cast<INT4>(added))) {
    REPERR(msg::kNotEnoughMemory, sev::kSevere);
    return;
  }
  std::vector<bool> handled(listed.size(), false);
  int64_t bound = static_cast<int64_t>(WORK.top) + 1;  // first word of the part moved before
  int64_t remaining = total;
  for (size_t step = 0; step < listed.size(); ++step) {
    size_t pick = listed.size();
    for (size_t k = 0; k < listed.size(); ++k)
      if (!handled[k] && listed[k].start < bound && (pick == listed.size() || listed[k].start > listed[pick].start))
        pick = k;
    if (pick == listed.size()) {
      mBookCheck("201100");
      return;
    }
    const ListedColumn& column = listed[pick];
    const int64_t first = static_cast<int64_t>(column.start) + static_cast<int64_t>(row) * column.wordsPerRow + 1;
    if (first > bound - 1 && step > 0) {
      mBookCheck("201500");
      return;
    }
    if (first <= column.start) {
      mBookCheck("201600");
      return;
    }
    const int64_t shift = static_cast<int64_t>(nrows) * remaining;
    if (bound > first)
      WORK.MoveWords(static_cast<INT4>(first + shift), static_cast<INT4>(first), static_cast<INT4>(bound - first));
    for (INT4 kind : {VT_COL, VT_MAT}) {
      const INT4 last = mGetLastVarID(kind);
      for (INT4 number = mGetFirstVarID(kind); number <= last; ++number) {
        const INT4 start = mGetRCAddress(kind, number);
        if (start > column.start && start < bound && mRCExists(kind, number))
          mSetRCAddress(kind, number, static_cast<INT4>(start + shift));
      }
    }
    // The macro language's blocks in the moved words move with them (their starts
    // count 4-byte integers, two to a word).
    for (MacroBlock& block : mMacroBlockTable().entries) {
      const int64_t start = block.start / 2;
      if (block.length != 0 && start > column.start && start < bound) block.start += static_cast<INT4>(2 * shift);
    }
    handled[pick] = true;
    bound = first;
    remaining -= column.wordsPerRow;
  }
  for (const ListedColumn& column : listed) {
    mSetRCLength(VT_COL, column.number, mGetRCLength(VT_COL, column.number) + column.wordsPerRow * nrows);
    RecordChange(VT_COL, column.number);
  }
  WORK.top += static_cast<INT4>(added);
}

void ROWDEL(const INT4& c, const INT4& row, const INT4& nrows, WorkArea& WORK) {
  const INT4 rows = mGetRCRowCt(VT_COL, c);
  if (row < 0 || row > rows) {
    mBookCheck("208200");
    return;
  }
  const INT4 p = WordsPerRow(mGetRCTextWidth(VT_COL, c));
  const INT4 start = mGetRCAddress(VT_COL, c);
  const int64_t words = static_cast<int64_t>(rows - nrows - row) * p;
  if (nrows < 0 || words <= 0) return;
  WORK.MoveWords(start + p * row + 1, start + p * (row + nrows) + 1, static_cast<INT4>(words));
}
