// The column block operations (see ColumnBlocks.h).
#define QVX_MODULE "ColumnBlocks"

#include "dataedit/ColumnBlocks.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorkArea.h"
#include "dataedit/CellEdits.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBookWindows.h"

namespace {

// Text rows are stored at a width rounded up to a multiple of 8: 1 to 8 give 8, 9 gives 16, 80
// stays 80.
INT4 Stride(INT4 width) { return (width + 7) / 8 * 8; }

// The rows a record's block holds (its size over the row bytes).
INT4 BlockRows(const DEColumnRecord& record) {
  if (!record.rows || record.rowBytes <= 0) return 0;
  return static_cast<INT4>(GlobalSize(record.rows) / static_cast<SIZE_T>(record.rowBytes));
}

// The work-area bytes of rows first to first + count - 1 of the column (row bytes
// `stride`), the column's rows beginning at `base`.
char* RowsAt(char* base, INT4 stride, INT4 first) { return base + static_cast<size_t>(stride) * (first - 1); }

// Where an insertion puts the block and how many copies: r <= L inserts W copies and
// P rows at r; past the end the last copy is cut to the block's data rows.
struct InsertPlan {
  INT4 wholes, partial, newRows;
};
// With L = 5, r = 3, n = 2, wholes = 2 and partial = 1 the column grows to 5 + 4 + 1 = 10 rows.
// Past the end, trailing rows without values are dropped: L = 5, r = 8, n = 4, d = 3 and one whole
// copy become 0 wholes and 3 rows, so newRows is 7 + 3 = 10, the gap at rows 6 and 7 included.
InsertPlan PlanInsert(INT4 L, INT4 r, INT4 n, INT4 d, INT4 wholes, INT4 partial) {
  if (r <= L) return InsertPlan{wholes, partial, L + wholes * n + partial};
  if (partial == 0) {
    wholes -= 1;
    partial = d;
  } else {
    partial = std::min(partial, d);
  }
  return InsertPlan{wholes, partial, (r - 1) + wholes * n + partial};
}

// Writes the block's rows (W copies and its first P rows) from `at`; rows the block
// does not hold are the empty value (missing or blanks).
void WriteCopies(char* at, const char* block, INT4 blockRows, INT4 n, const InsertPlan& plan, INT4 stride,
                 INT4 sourceStride, const void* empty) {
  const INT4 total = plan.wholes * n + plan.partial;
  for (INT4 i = 0; i < total; ++i) {
    // Row i comes from block row i mod n, so the partial copy starts again at the block's first
    // row; n = 3 gives 0, 1, 2, 0, 1. The max keeps an empty block from dividing by zero.
    const INT4 source = i % std::max(n, 1);
    char* row = at + static_cast<size_t>(stride) * i;
    if (block && source < blockRows) {
      // The empty value goes in first so that a text row narrower than the column's stride ends in
      // blanks.
      std::memcpy(row, empty, static_cast<size_t>(stride));
      std::memcpy(row, block + static_cast<size_t>(sourceStride) * source, static_cast<size_t>(std::min(stride, sourceStride)));
    } else {
      std::memcpy(row, empty, static_cast<size_t>(stride));
    }
  }
}

// Resizes the column to rows of the stride (text when width > 0); the first rows
// keep their values, new rows are empty.
bool Resize(INT4 c, INT4 rows, INT4 width) {
  return width > 0 ? mResizeTextColumn(c, rows, width) != 0 : mResizeColumn(c, rows) != 0;
}

char* ColumnBase(INT4 c, INT4 width) {
  if (width > 0) return mGetRCTextPtr(VT_COL, c);
  return reinterpret_cast<char*>(mGetRCValuePtr(VT_COL, c));
}

// Makes room in the column, writes the copies and turns the record into the deletion that undoes
// it. The record's rows are freed once written; when Resize fails, the record and its rows are
// left as they were.
INT4 Insert(DEColumnRecord& rec, MBOOL notNameRow, INT4 wholes, INT4 partial, bool text) {
  const INT4 c = rec.column, L = mGetRCRowCt(VT_COL, c), r = rec.firstRow, n = rec.rowCount, d = rec.dataRows;
  if (r > L && d == 0 && notNameRow) {
    rec.operation = 0;
    rec.rowCount = 0;
    return kBlockDone;
  }
  const INT4 oldWidth = L > 0 && text ? mGetRCTextWidth(VT_COL, c) : 0;
  // The column takes the wider of its own and the block's width, so existing text is not cut.
  const INT4 width = text ? std::max({rec.textWidth, oldWidth, 1}) : 0;
  const INT4 stride = text ? Stride(width) : 8;
  const InsertPlan plan = PlanInsert(L, r, n, d, wholes, partial);
  if (!Resize(c, plan.newRows, width)) return kBlockNoRoom;
  char* base = ColumnBase(c, width);
  const INT4 at = r;  // rows L + 1 to r - 1, past the old end, are empty already
  const INT4 added = plan.wholes * n + plan.partial;
  // Opens the gap by moving the tail down: L = 5, r = 3 and added = 2 move rows 3 to 5 to rows 5
  // to 7. The ranges can overlap, hence memmove.
  if (r <= L) std::memmove(RowsAt(base, stride, r + added), RowsAt(base, stride, r), static_cast<size_t>(stride) * (L - r + 1));
  // WriteCopies copies a full stride from this buffer, so the stride must stay within 88 bytes.
  // Numbers use just the first 8, which hold the missing value.
  char empty[88];
  std::memset(empty, ' ', sizeof empty);
  if (!text) std::memcpy(empty, &kMissingValue, sizeof kMissingValue);
  const char* block = rec.rows ? static_cast<const char*>(GlobalLock(rec.rows)) : nullptr;
  WriteCopies(RowsAt(base, stride, at), block, BlockRows(rec), n, plan, stride, rec.rowBytes, empty);
  if (block) GlobalUnlock(rec.rows);
  if (rec.rows) GlobalFree(rec.rows);
  rec.rows = nullptr;
  rec.operation = deleteOp;
  // The undo also removes the gap rows made by an insertion past the end: L = 5, r = 8 and newRows
  // = 10 give a deletion of 5 rows from row 6.
  rec.firstRow = std::max(std::min(L + 1, r), 1);
  rec.rowCount = plan.newRows - L;
  rec.dataRows = 0;
  rec.length = plan.newRows;
  if (text) {
    rec.rowBytes = stride;
    rec.textWidth = width;
  }
  return kBlockDone;
}

INT4 Delete(DEColumnRecord& rec, MBOOL notNameRow, bool text) {
  const INT4 c = rec.column, L = mGetRCRowCt(VT_COL, c), r = std::max(rec.firstRow, 1);
  // Cuts the run to rows the column has: with L = 5, r = 4 and 10 rows asked, k is 2; a start past
  // the end gives 0.
  const INT4 k = std::max(0, std::min(rec.rowCount, L - r + 1));
  if (k == 0 && notNameRow) {
    rec.operation = 0;
    rec.rowCount = 0;
    rec.dataRows = 0;
    return kBlockDone;
  }
  const INT4 width = text && L > 0 ? mGetRCTextWidth(VT_COL, c) : 0;
  const INT4 stride = width > 0 ? Stride(width) : 8;
  MHANDLE saved = k > 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(stride) * k) : nullptr;
  if (k > 0 && !saved) return kBlockNoRoom;
  if (k > 0) {
    char* base = ColumnBase(c, width);
    std::memcpy(GlobalLock(saved), RowsAt(base, stride, r), static_cast<size_t>(stride) * k);
    GlobalUnlock(saved);
    std::memmove(RowsAt(base, stride, r), RowsAt(base, stride, r + k), static_cast<size_t>(stride) * (L - r - k + 1));
    if (!Resize(c, L - k, width)) {
      GlobalFree(saved);
      return kBlockNoRoom;
    }
  }
  if (rec.rows) GlobalFree(rec.rows);
  rec.rows = saved;
  rec.operation = insertOp;
  rec.firstRow = r;
  rec.rowCount = k;
  rec.dataRows = k;
  rec.length = L - k;
  rec.rowBytes = stride;
  rec.textWidth = width;
  // Type 0 marks text in a record, so a number column whose own type is 0 is recorded as 4.
  rec.formatType = width > 0 ? 0 : (mGetRCFormatType(VT_COL, c) == 0 ? 4 : mGetRCFormatType(VT_COL, c));
  if (rec.formatType == 3) {
    TimeFormatRecord format{};
    mGetRCDateFmt(VT_COL, c, &format);
    std::memcpy(rec.dateFormat, format.words, sizeof rec.dateFormat);
  }
  return kBlockDone;
}

}  // namespace

INT4 mDEColumnBlockOp(DEColumnRecord& record, MBOOL notNameRow, INT4 wholeRepeats, INT4 partialRows) {
  if (record.operation == 0) return kBlockDone;
  if (partialRows < 0) {
    mAssert("fiPartialBlockCt >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    partialRows = 0;
  }
  const INT4 c = record.column;
  const bool text = record.formatType == 0;
  const bool inserting = record.operation == insertOp;
  // An empty column takes either type; one with content must match the block. The test comes
  // before any change, so a refusal leaves record and column alone.
  if (inserting && !mIsRCEmpty(VT_COL, c)) {
    if (text && !mIsRCText(VT_COL, c)) return kBlockTextIntoNumbers;
    if (!text && mIsRCText(VT_COL, c)) return kBlockNumbersIntoText;
  }
  if (inserting && text && record.rows && (wholeRepeats != 1 || partialRows != 0)) {
    mAssert("(fiWholeBlockRepeatCt == 1) && (fiPartialBlockCt == 0)", QVX_MODULE, __LINE__, MFALSE, 0);
    return kBlockNoRoom;
  }
  const bool wasDate = mIsRCDateTime(VT_COL, c) != 0;
  const bool numericFormat = mIsRCNumericFormat(VT_COL, c) != 0;
  const INT4 blockType = record.formatType;
  UINT4 blockDate[3];
  std::memcpy(blockDate, record.dateFormat, sizeof blockDate);
  const MHANDLE cursor = mWorkBookWindows().showWaitCursor();
  mSetEditBusy(MTRUE);
  // A deletion goes by the column's present type, not by the record's formatType.
  const bool deleteText = !inserting && mIsRCText(VT_COL, c);
  const INT4 result = inserting ? Insert(record, notNameRow, wholeRepeats, partialRows, text)
                                : Delete(record, notNameRow, deleteText);
  mSetEditBusy(MFALSE);
  mWorkBookWindows().restoreCursor(cursor);
  if (result != kBlockDone) return result;
  // A date/time block gives its format to a column that had neither a date/time nor a numeric
  // format, so a format already chosen stays.
  if (inserting && !text && !wasDate && blockType == 3 && !numericFormat) {
    mSetRCFormatType(VT_COL, c, 3);
    TimeFormatRecord format{};
    std::memcpy(format.words, blockDate, sizeof format.words);
    mSetRCDateFmt(VT_COL, c, &format);
  }
  WRKPK0(mWorkArea());
  mSetWorksheetEditedFlag(MTRUE);
  mUpdateColMissingCt(c);
  mColumnEmptied(c);
  mFNoteColumnChanged(c);
  return kBlockDone;
}
