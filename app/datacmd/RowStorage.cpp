// Storage of a row-wise entry: words per row, room for more rows and the address
// list (see RowEntry.h).
#include <algorithm>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

// Gives column c new storage for `rows` rows of its present kind and width.
// Options of COLALC: keep the column's format and its update mark.
void NewStorage(INT4 c, INT4 rows, WorkArea& WORK) {
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  if (width > 0) {
    TXTALC(rows, width, c, WORK);
  } else {
    const INT4 keep = 3, fresh = 1;
    COLALC(rows, c, keep, fresh, WORK);
  }
}

}  // namespace

INT4 mRowWords(INT4 width) { return width > 0 ? (width - 1) / 8 + 1 : 1; }

bool mGrowRows(INT4 extra, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  const INT4 newCapacity = io.Capacity + extra;
  const int64_t needed = static_cast<int64_t>(io.OldRows + newCapacity) * io.WordsPerRow;
  if (extra < 1 || needed > WRKFRE(WORK)) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  const INT4 head = io.FirstRow + io.RowsRead;
  const INT4 tail = io.OldRows - io.FirstRow;
  // Where no old rows follow the new ones, a numeric column whose storage ends at the
  // top of the work area grows there, its rows staying where they are; the others
  // move to new storage, after which the last of them ends at the top and grows in
  // place the next time.
  std::vector<bool> grown(static_cast<size_t>(io.DistinctCount), false);
  for (INT4 d = 1; d <= io.DistinctCount && tail == 0; ++d) {
    const INT4 c = WORK.Int(io.DistinctList + d - 1);
    grown[static_cast<size_t>(d - 1)] = mGetRCTextWidth(VT_COL, c) == 0 && COLGROW(io.OldRows + newCapacity, c, WORK);
  }
  for (INT4 d = 1; d <= io.DistinctCount; ++d) {
    if (grown[static_cast<size_t>(d - 1)]) continue;
    const INT4 c = WORK.Int(io.DistinctList + d - 1);
    const INT4 p = mRowWords(mGetRCTextWidth(VT_COL, c));
    const INT4 oldStart = mGetRCAddress(VT_COL, c);
    NewStorage(c, io.OldRows + newCapacity, WORK);
    if (mErrorCount() > 0) return false;
    // The old words stay where they were until the next compaction.
    const INT4 start = mGetRCAddress(VT_COL, c);
    WORK.MoveWords(start + 1, oldStart + 1, head * p);
    WORK.MoveWords(start + (io.FirstRow + newCapacity) * p + 1, oldStart + (io.FirstRow + io.Capacity) * p + 1,
                   tail * p);
  }
  io.Capacity = newCapacity;
  mSetHighestLength(std::max(mGetHighestLength(), io.OldRows + newCapacity));
  for (INT4 i = 1; i <= io.ColumnCount; ++i)
    WORK.SetInt(io.AddressList + i - 1, mGetRCAddress(VT_COL, WORK.Int(io.ColumnList + i - 1)));
  return true;
}
