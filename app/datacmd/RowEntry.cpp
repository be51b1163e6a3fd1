// Row-wise data entry: READROWS and the storage it prepares (see RowEntry.h).
#include "datacmd/RowEntry.h"

#include <algorithm>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/DataEntryFrame.h"
#include "interp/CommandKit.h"
#include "interp/DataReadState.h"
#include "datacmd/EntrySnapshot.h"
#include "datacmd/FormatSpec.h"
#include "datacmd/IoBlock.h"
#include "interp/ArgumentChecks.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "worksheet/DateTime.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kLongestText = 80;

IOBLOCK& Io() { return mIoBlock(); }
INT4 Listed(INT4 list, INT4 i, const WorkArea& WORK) { return WORK.Int(list + i - 1); }

// The type a column of the list takes from the FORMAT: the width of an A item
// (within the longest text a column holds), -1 for any other data item.
void TypesFromFormat(WorkArea& WORK) {
  IOBLOCK& io = Io();
  const FormatItem* items = mFormatTable(io.FormatTable, WORK);
  INT4 data = 0;
  for (INT4 k = 0; k < io.FormatItemCount && data < io.ColumnCount; ++k) {
    if (!mIsFormatDataItem(items[k].kind)) continue;
    const INT4 width = std::min(items[k].last - items[k].first + 1, kLongestText);
    // An A item over positions 5 to 12 gives 8, one over 100 positions is cut to 80. Items that
    // carry no data have been skipped, so data stays in step with the column list.
    WORK.SetInt(io.ColumnTypes + data, items[k].kind == kFmtText ? std::max(width, 1) : -1);
    ++data;
  }
}

// The type of listed column i: its text width, or -1.
INT4 ListedType(INT4 i, const WorkArea& WORK) { return Listed(Io().ColumnTypes, i, WORK); }

// The type of distinct column d: that of its first listing.
INT4 DistinctType(INT4 d, const WorkArea& WORK) {
  IOBLOCK& io = Io();
  const INT4 c = Listed(io.DistinctList, d, WORK);
  // A column listed twice takes the type of its first listing, so its storage has one width.
  for (INT4 i = 1; i <= io.ColumnCount; ++i)
    if (Listed(io.ColumnList, i, WORK) == c) return ListedType(i, WORK);
  return -1;
}

// Words per row over the distinct columns.
INT4 DistinctWords(const WorkArea& WORK) {
  INT4 words = 0;
  for (INT4 d = 1; d <= Io().DistinctCount; ++d) words += mRowWords(DistinctType(d, WORK));
  return words;
}

void TakeRowBuffer(WorkArea& WORK) {
  IOBLOCK& io = Io();
  // WordsPerRow counts a repeated column once, but StoreRow steps through the buffer by listed
  // column, so the buffer has at least one word for each listing.
  io.RowBufferSize = std::max(io.WordsPerRow, io.ColumnCount);
  WRKGET(io.RowBufferSize, kWorkWords, io.RowBuffer, WORK);
}

void PrepareMatrix(WorkArea& WORK) {
  IOBLOCK& io = Io();
  const INT4 r = io.RowsWanted, c = io.ColumnCount;
  // Asked for before the row buffer is taken, so the request includes it: 10 rows by 3 columns
  // asks for 36 words, 30 for the matrix and 3 for the buffer, with 3 over.
  WRKCHK((r + 2) * c, WORK);
  if (Failed()) return;
  io.WordsPerRow = c;
  TakeRowBuffer(WORK);
  io.Capacity = r;
  const INT4 zero = 0, fresh = 1;
  MATALC(r, c, io.MatrixNumber, zero, fresh, WORK);
  if (Failed()) return;
  const INT4 start = mGetRCAddress(VT_MAT, io.MatrixNumber);
  // Matrix columns lie end to end: with r = 10 the third starts at start + 20. StoreRow then
  // writes row k at that address + k.
  for (INT4 j = 1; j <= c; ++j) WORK.SetInt(io.AddressList + j - 1, start + (j - 1) * r);
}

void PrepareRead(WorkArea& WORK) {
  IOBLOCK& io = Io();
  // The types must be set before DistinctWords, which derives the words per row from them.
  if (io.FormatState == kFormatValid) TypesFromFormat(WORK);
  io.WordsPerRow = DistinctWords(WORK);
  TakeRowBuffer(WORK);
  if (Failed()) return;
  // A stated row count gives an exact capacity, which RoomForRow does not extend for READ.
  // Otherwise the capacity is the smaller of what fits and the length hint: 9000 free words at 3 a
  // row with a hint of 1000 gives 1000 rows, and RoomForRow grows it later.
  if (io.RowsWanted > 0) {
    WRKCHK(io.RowsWanted * io.WordsPerRow, WORK);
    io.Capacity = io.RowsWanted;
  } else {
    WRKCHK(io.WordsPerRow, WORK);
    io.Capacity = std::min(WRKFRE(WORK) / io.WordsPerRow, std::max(mGetHighestLength(), 1));
  }
  if (Failed()) return;
  for (INT4 d = 1; d <= io.DistinctCount && !Failed(); ++d) {
    const INT4 c = Listed(io.DistinctList, d, WORK);
    const INT4 type = DistinctType(d, WORK);
    const INT4 reset = 0, fresh = 1;
    // A text column is first reset with no rows, then given its rows at the text width; a numeric
    // column needs one call.
    if (type > 0) {
      COLALC(0, c, reset, fresh, WORK);
      TXTALC(io.Capacity, type, c, WORK);
    } else {
      COLALC(io.Capacity, c, reset, fresh, WORK);
    }
    mFClearColumnMark(c);
  }
}

void PrepareInsert(WorkArea& WORK) {
  IOBLOCK& io = Io();
  std::vector<INT4> columns(static_cast<size_t>(io.ColumnCount));
  for (INT4 i = 1; i <= io.ColumnCount; ++i) columns[static_cast<size_t>(i - 1)] = Listed(io.ColumnList, i, WORK);
  INT4 length = 0;
  ARGSAMELEN(length, io.ColumnCount, columns.data());
  if (Failed()) return;
  io.OldRows = length;
  // Without a row pair the new rows go at the end: for 12 old rows FirstRow is 12, the first new
  // row is 13, and no old rows follow.
  if (!io.RowPairGiven) {
    io.FirstRow = length;
    io.SecondRow = length + 1;
  }
  // INSERT keeps the kinds the columns already have; the FORMAT is only checked against them.
  for (INT4 i = 1; i <= io.ColumnCount; ++i) {
    const INT4 width = mGetRCTextWidth(VT_COL, columns[static_cast<size_t>(i - 1)]);
    WORK.SetInt(io.ColumnTypes + i - 1, width > 0 ? width : -1);
  }
  if (io.FormatState == kFormatValid) {
    const FormatItem* items = mFormatTable(io.FormatTable, WORK);
    INT4 data = 0;
    for (INT4 k = 0; k < io.FormatItemCount; ++k) {
      if (!mIsFormatDataItem(items[k].kind)) continue;
      ++data;
      // A numeric column has type -1, so an A item for it is refused, as is a 10-wide item for an
      // 8-wide column. The count is tested first to keep ListedType within the list.
      if (items[k].kind == kFmtText && data <= io.ColumnCount &&
          ListedType(data, WORK) < items[k].last - items[k].first + 1) {
        mPutError("Cannot insert text into a narrower column.");
        return;
      }
    }
  }
  io.WordsPerRow = DistinctWords(WORK);
  TakeRowBuffer(WORK);
  // No room is made yet: the first row finds RowsRead equal to Capacity and RoomForRow calls for
  // growth.
  io.Capacity = 0;
}

// DT items make their columns date/time columns with the item's pattern.
void DateTimeColumns(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.FormatState != kFormatValid || io.MatrixFlag) return;
  const FormatItem* items = mFormatTable(io.FormatTable, WORK);
  INT4 data = 0;
  for (INT4 k = 0; k < io.FormatItemCount; ++k) {
    if (!mIsFormatDataItem(items[k].kind)) continue;
    // Counted before the kind is tested, so that other data items also use up their place in the
    // column list.
    ++data;
    if (items[k].kind != kFmtDateTime || data > io.ColumnCount) continue;
    const INT4 c = Listed(io.ColumnList, data, WORK);
    const TimeFormatRecord pattern = mFormatItemPattern(items[k]);
    const INT4 dateTime = 3;
    mFSetRCFormatType(c, dateTime);
    mFSetRCDateFmt(c, pattern);
  }
}

}  // namespace

void PREPROWS(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.MatrixFlag)
    PrepareMatrix(WORK);
  else if (io.InsertFlag)
    PrepareInsert(WORK);
  else
    PrepareRead(WORK);
  if (Failed()) return;
  // Addresses are taken only after all the columns have their storage, one for each listing.
  // PrepareMatrix has already filled the list for a matrix.
  for (INT4 i = 1; i <= io.ColumnCount && !io.MatrixFlag; ++i) {
    const INT4 c = Listed(io.ColumnList, i, WORK);
    WORK.SetInt(io.AddressList + i - 1, mGetRCAddress(VT_COL, c));
  }
  // The hint is never lowered here; RoomForRow doubles it once the capacity has reached it.
  mSetHighestLength(std::max(mGetHighestLength(), io.Capacity));
  DateTimeColumns(WORK);
}

void READROWS(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.Abandon || Failed()) return;
  if (io.FormatState == kFormatFailed) {
    REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  INT4 ok = 0;
  IOFRAMEOPEN(ok, WORK);
  if (!ok) {
    io.PrintAfterRead = 0;
    return;
  }
  // Taken before PREPROWS, which resets the columns or matrix. INSERT needs no snapshot, because
  // SetLengths in DATAENTRY cuts the columns back to their old rows.
  EntrySnapshot snapshot;
  if (io.MatrixFlag) {
    snapshot.TakeMatrix(io.MatrixNumber, WORK);
  } else if (!io.InsertFlag) {
    std::vector<INT4> distinct(static_cast<size_t>(io.DistinctCount));
    for (INT4 d = 1; d <= io.DistinctCount; ++d) distinct[static_cast<size_t>(d - 1)] = Listed(io.DistinctList, d, WORK);
    snapshot.TakeColumns(distinct.data(), io.DistinctCount);
  }
  mDataReadState().ReadIntoMatrix = io.MatrixFlag;
  // Cleared first because a failure in PREPROWS skips DATAENTRY, which otherwise sets the flag.
  io.EntryFailed = 0;
  if (!io.TabFlag) PREPROWS(WORK);
  if (!Failed()) {
    PUTTITLE();
    DATAENTRY(WORK);
  } else {
    io.EntryFailed = 1;
  }
  if (io.EntryFailed) {
    io.PrintAfterRead = 0;
    if (io.MatrixFlag || !io.InsertFlag) snapshot.Restore(WORK);
  }
  // Reached after success and failure alike once the frame is open, so that the frame is closed on
  // both paths.
  ENDDIALOGUE();
  IOFRAMECLOSE(WORK);
}
