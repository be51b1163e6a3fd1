// The widths of the text columns of tab-delimited input: TXTWIDEN, TXTSHRNK and
// ROWCOPY (see TabInput.h).
#include <algorithm>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/IoBlock.h"
#include "datacmd/RowEntry.h"
#include "datacmd/TabInput.h"
#include "worksheet/VariableRef.h"

namespace {

IOBLOCK& Io() { return mIoBlock(); }
INT4 Column(INT4 j, WorkArea& WORK) { return WORK.Int(Io().ColumnList + j - 1); }
INT4 Type(INT4 j, WorkArea& WORK) { return WORK.Int(Io().ColumnTypes + j - 1); }

// Gives listed column j new storage of the width for the capacity and re-packs
// the rows read so far into it; false when the work area has no room (the column
// keeps its storage then).
bool Repack(INT4 j, INT4 width, WorkArea& WORK) {
  IOBLOCK& io = Io();
  const INT4 c = Column(j, WORK);
  const INT4 oldWidth = Type(j, WORK);
  const INT4 oldStart = mGetRCAddress(VT_COL, c);
  TXTALC(io.Capacity, width, c, WORK);
  if (Failed()) return false;
  // New storage lies above the old one, so the rows never overlap.
  const INT4 newStart = mGetRCAddress(VT_COL, c);
  ROWCOPY(io.RowsRead, oldStart, oldWidth, newStart, width, WORK);
  WORK.SetInt(io.AddressList + j - 1, newStart);
  WORK.SetInt(io.ColumnTypes + j - 1, width);
  io.WordsPerRow += mRowWords(width) - mRowWords(oldWidth);
  return true;
}

}  // namespace

bool mTabFitRowBuffer(WorkArea& WORK) {
  IOBLOCK& io = Io();
  if (io.WordsPerRow <= io.RowBufferSize) return true;
  INT4 size = io.RowBufferSize;
  while (size < io.WordsPerRow) size *= 2;
  INT4 buffer = 0;
  WRKGET(size, kWorkWords, buffer, WORK);
  if (Failed()) return false;
  WORK.MoveWords(buffer, io.RowBuffer, io.RowBufferSize);
  io.RowBuffer = buffer;
  io.RowBufferSize = size;
  return true;
}

void TXTWIDEN(const INT4& j, const INT4& width, WorkArea& WORK) {
  IOBLOCK& io = Io();
  const INT4 oldWidth = Type(j, WORK);
  if (width <= oldWidth) return;
  const INT4 wordsBefore = io.WordsPerRow;
  io.WordsPerRow += mRowWords(width) - mRowWords(oldWidth);
  const bool fits = mTabFitRowBuffer(WORK);
  io.WordsPerRow = wordsBefore;
  if (fits) Repack(j, width, WORK);
}

void TXTSHRNK(WorkArea& WORK) {
  IOBLOCK& io = Io();
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    const INT4 width = Type(j, WORK);
    if (width <= 0) continue;
    const INT4 widest = std::max(1, WORK.Int(io.WidestList + j - 1));
    if (mRowWords(widest) < mRowWords(width) && !Repack(j, widest, WORK)) return;
  }
}

void ROWCOPY(const INT4& n, const INT4& from, const INT4& oldWidth, const INT4& to, const INT4& newWidth,
             WorkArea& WORK) {
  const INT4 oldWords = mRowWords(oldWidth);
  const INT4 newWords = mRowWords(newWidth);
  const INT4 kept = std::min(oldWords, newWords);
  for (INT4 i = 0; i < n; ++i) WRDCPY(from + i * oldWords, kept, to + i * newWords, newWords, WORK);
}
