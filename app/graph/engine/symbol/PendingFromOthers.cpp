// Temporary forms of the readers' routines that the symbol element calls (see
// PendingFromOthers.h); they go when the readers land.
#include "graph/engine/symbol/PendingFromOthers.h"

#include <algorithm>
#include <cstring>

#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandArguments.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

// Temporary: the column and text-list cases of the label text, without the
// readers' internal checks.
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK,
               WorkArea& IWORK) {
  length = 0;
  if (capacity < 1) return;
  std::memset(text, ' ', static_cast<size_t>(capacity));
  if (k < 1 || r == 0) return;
  if (r < 0) {
    const INT4 column = -r;
    const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
    if (n < 1) return;
    INT4 row = k;
    if (k > n) {
      if (cycle != 1) return;
      row = (k - 1) % n + 1;
    }
    const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
    if (mFGetRCFormatType(column) != 0 || width <= 0) {
      mFGetColCellDisplayText(column, row, FSTRING{text, capacity}, capacity);
    } else {
      const INT4 start = mFGetRCAddress(VT_COL, column, 0);
      const char* from = WORK.WordChars(start + (row - 1) * CHRWRD(width) + 1);
      std::memcpy(text, from, static_cast<size_t>(std::min(width, capacity)));
    }
  } else {
    const INT4 m = IWORK.Int(r);
    if (m < 1) return;
    INT4 j = k;
    if (k > m) {
      if (cycle != 1) return;
      j = (k - 1) % m + 1;
    }
    INT4 got = 0;
    KTXGET(IWORK.Int(r + j), capacity, FSTRING{text, capacity}, got, WORK);
  }
  for (INT4 i = capacity; i >= 1; --i) {
    if (text[i - 1] != ' ' && text[i - 1] != '\0') {
      length = i;
      break;
    }
  }
}

// Temporary: the switch lives here until the option state carries it.
INT4& mRowLabelSwitch() {
  static INT4 rowLabels = 0;
  return rowLabels;
}
