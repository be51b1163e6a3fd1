// SETVALUES: the execution routine of SET and of INSERT into one column (see
// SetValueSyntax.h).
#include <algorithm>
#include <cstring>

#include "compute/DataWindowNotices.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/DataEntryFrame.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kFormatItemMost = 511;  // a one-column FORMAT may have at most this many items
constexpr INT4 kFreeFormatMode = 11;
constexpr INT4 kNumericFormat = 1;
constexpr INT4 kWorksheet = 0;

bool IsInsert() { return mIoBlock().InsertFlag != 0; }

// The rows of the old column kept in front of and after the new values.
struct Kept {
  INT4 length = 0;  // the column's length before the entry (0 for SET)
  INT4 before = 0;  // rows 1 to K1
  INT4 first = 1;   // K2: the first of the rows that follow the new values
};

// The rows of an INSERT: K1 and K2 from the row pair or after the last row.
bool InsertRows(INT4 c, Kept& kept) {
  IOBLOCK& io = mIoBlock();
  kept.length = mGetRCRowCt(VT_COL, c);
  if (!io.RowPairGiven) {
    io.FirstRow = kept.length;
    io.SecondRow = kept.length + 1;
  }
  if (kept.length == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  if (io.FirstRow > kept.length) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  kept.before = io.FirstRow;
  kept.first = io.SecondRow;
  return true;
}

INT4 Following(const Kept& kept) { return kept.first <= kept.length ? kept.length - kept.first + 1 : 0; }

// The interpreter's argument list becomes the one column, for the listing after
// the entry.
void ListColumn(INT4 c) {
  mSetArgCount(1);
  mSetArgument(1, VT_COL, c, c);
}

// Reads the values without a FORMAT; false when the entry failed.
bool ReadFreeFormat(INT4 c, const Kept& kept, INT4& count, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  if (IsInsert() && mGetRCTextWidth(VT_COL, c) > 0) {
    mPutError("Text column - need a format statement.");
    return false;
  }
  SetValueStore& s = mSetValueStore();
  const int64_t reserved = static_cast<int64_t>(kept.before) + Following(kept) + 1;
  s.room = std::max<int64_t>(0, static_cast<int64_t>(WRKFRE(WORK)) - reserved);
  s.wanted = io.RowsWanted;
  mParsedCommand().ReadMode = kFreeFormatMode;
  INT4 ok = 1;
  STOPIO(count, ok, WORK);
  if (!ok || Failed()) return false;
  if (s.wanted > 0) count = std::min(count, s.wanted);
  mSetStoreNumbers(c, kept.before, count, kept.first, kept.length, WORK);
  return !Failed();
}

}  // namespace

void mSetStoreNumbers(INT4 c, INT4 before, INT4 count, INT4 first, INT4 length, WorkArea& WORK) {
  const SetValueStore& s = mSetValueStore();
  const INT4 following = first <= length ? length - first + 1 : 0;
  const INT4 total = before + count + following;
  if (total == 0) {
    VARCLR(VT_COL, c, kWorksheet, WORK);
    return;
  }
  WRKCHK(total + 1, WORK);
  if (Failed()) return;
  const INT4 start = WRKTOP(WORK);
  const INT4 old = mGetRCAddress(VT_COL, c);
  // The old storage lies below the top, so the copies never overlap it.
  if (before > 0) WORK.MoveWords(start + 1, old + 1, before);
  std::copy(s.values.begin(), s.values.begin() + count, WORK.Words(start + before + 1));
  if (following > 0) WORK.MoveWords(start + before + count + 1, old + first, following);
  mFSetRCTextWidth(VT_COL, c, kWorksheet, 0);
  COLSET(total, c, start);
}

void SETVALUES(WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  if (io.Abandon || Failed()) return;
  if (io.FormatState == kFormatValid && io.FormatItemCount > kFormatItemMost) {
    mPutText("* ERROR * Maximum format length is ");
    OUTINT(kFormatItemMost, 4);
    mPutText(".");
    OUTFLUSH();
    REPERR(msg::kUnnumbered, sev::kSevere);
    io.PrintAfterRead = 0;
    return;
  }
  INT4 opened = 0;
  IOFRAMEOPEN(opened, WORK);
  if (!opened) {
    io.PrintAfterRead = 0;
    return;
  }
  const INT4 c = WORK.Int(io.ColumnList);
  mFClearColumnMark(c);
  mFNoteColumnChanged(c);
  Kept kept;
  bool ok = !IsInsert() || InsertRows(c, kept);
  if (ok) WRKCHK(io.RowsWanted + kept.length + 10, WORK);
  ok = ok && !Failed();
  if (ok && !IsInsert() && mGetRCTextWidth(VT_COL, c) == 0 && mIsRCDateTime(VT_COL, c))
    mFSetRCFormatType(c, kNumericFormat);
  INT4 count = 0;
  if (ok && io.FormatState == kFormatValid) {
    SETFMT(c, count, WORK);
    ok = !Failed();
  } else if (ok) {
    ok = ReadFreeFormat(c, kept, count, WORK);
  }
  if (ok && io.PrintAfterRead) ListColumn(c);
  if (!ok) io.PrintAfterRead = 0;
  ENDDIALOGUE();
  IOFRAMECLOSE(WORK);
  if (count == 0) mDataWindowNotices().redrawColumn(c);
}
