// The sort of a column's rows, index vectors and the level-list routines fed from a
// column number (SORTCOL, IDXVEC, IDXCOL, GRPBLDC, GRPCOL; see ColumnSort.h).
#include <algorithm>
#include <array>

#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "compute/LevelLists.h"
#include "compute/UtilityCheck.h"
#include "compute/ColumnSort.h"
#include "compute/MergeSorts.h"
#include "compute/ScratchColumns.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kHere = 0;  // the worksheet word of the access layer: the current worksheet
constexpr INT4 kColumn = VT_COL;
constexpr INT4 kLongestText = 128;  // longer than any text width (at most 80)

INT4 Address(INT4 c) { return mFGetRCAddress(kColumn, c, kHere); }
INT4 Rows(INT4 c) { return mFGetRCRowCt(kColumn, c, kHere); }
INT4 TextWidth(INT4 c) { return mFGetRCTextWidth(kColumn, c, kHere); }

// A scratch column prepared for `length` values; -1 when none could be had.
INT4 ScratchColumn(INT4 length, WorkArea& WORK) {
  const INT4 s = mScratchColumns().take(WORK);
  if (s < 1) {
    REPERR(msg::kImpossible, sev::kSevere);  // no scratch column: the rows cannot be put in order
    return -1;
  }
  const INT4 options = 0;
  const INT4 fresh = 1;
  COLALC(length, s, options, fresh, WORK);
  if (Failed()) {
    mScratchColumns().giveBack(s);
    return -1;
  }
  return s;
}

// Row i of scratch column s = the rank of text column c's row i in c's value order.
// A text that is not in the order (rank at the big-value limit) is given the
// missing value instead: it still sorts after every ranked text, but it does not
// widen the numeric sort's tolerance, which is relative to the largest key and
// would otherwise make all the small ranks compare equal.
void FillRanks(INT4 c, INT4 s, WorkArea& WORK) {
  const INT4 rows = Rows(c);
  const INT4 length = std::min(TextWidth(c), kLongestText);
  const INT4 target = Address(s);
  std::array<char, kLongestText> text;
  for (INT4 i = 1; i <= rows; ++i) {
    TXTGET(i, c, length, FSTRING{text.data(), length}, WORK);
    const double rank = mFGetColTextRank(c, FSTRING{text.data(), length}, length);
    WORK.SetWord(target + i, rank >= GETBIG() ? kMissingValue : rank);
  }
}

// Row i of scratch column s = the level of c's row i in the list D (levels by first
// appearance), the missing value for a row without a level.
void FillLevels(INT4 c, INT4 s, INT4 D, WorkArea& WORK) {
  const INT4 rows = Rows(c);
  const INT4 target = Address(s);
  for (INT4 i = 1; i <= rows; ++i) {
    INT4 level = 0;
    GRPCOL(c, i, level, D, WORK);
    WORK.SetWord(target + i, level > 0 ? level : kMissingValue);
  }
}

}  // namespace

void SORTCOL(const INT4& c, const INT4& n, INT4* index, const INT4& desc, const INT4& nocase, const INT4& unused,
             WorkArea& WORK, WorkArea& IWORK) {
  const INT4 width = TextWidth(c);
  const INT4 stored = mFGetRCLength(kColumn, c, kHere);
  const INT4 numeric = 0;
  if (width == 0) {
    MSORTVAL(Address(c), n, numeric, index, desc, nocase, unused, WORK, IWORK);
    return;
  }
  INT4 scratch = -1;
  if (mFHasColTextOrder(c)) {
    scratch = ScratchColumn(stored, WORK);
    if (scratch < 0) return;
    FillRanks(c, scratch, WORK);
  } else if (mFIsColOrderKind1(c)) {
    const INT4 allRows = 0;
    const INT4 noCodes = 0;
    const INT4 multiplier = 1;
    INT4 L = 0;
    INT4 D = 0;
    GRPNAM(Address(c), c, Rows(c), allRows, nullptr, 0, multiplier, width, noCodes, nullptr, L, D, WORK);
    if (Failed()) return;
    scratch = ScratchColumn(stored, WORK);
    if (scratch < 0) return;
    FillLevels(c, scratch, D, WORK);
  } else {
    MSORTVAL(Address(c), n, width, index, desc, nocase, unused, WORK, IWORK);
    return;
  }
  MSORTVAL(Address(scratch), n, numeric, index, desc, nocase, unused, WORK, IWORK);
  mScratchColumns().giveBack(scratch);
}

void IDXVEC(const INT4& n, INT4& index, WorkArea& WORK, WorkArea& IWORK) {
  if (n == 0) return;
  WRKGET(n, kWorkIntegers, index, WORK);
  if (Failed() || n < 1) return;
  for (INT4 i = 1; i <= n; ++i) IWORK.SetInt(index + i, i);
}

void IDXCOL(const INT4& c, INT4& index, INT4& n, WorkArea& WORK, WorkArea& IWORK) {
  n = Rows(c);
  IDXVEC(n, index, WORK, IWORK);
}

void GRPBLDC(const INT4& c, const INT4& subset, INT4& L, INT4& D, WorkArea& WORK, WorkArea& IWORK) {
  GRPBLD(Address(c), Rows(c), TextWidth(c), subset, L, D, WORK, IWORK);
}

void GRPCOL(const INT4& c, const INT4& row, INT4& level, const INT4& D, WorkArea& WORK) {
  if (c < 1 || c > MAXCOL) UtilityInternalError("113400");
  GRPSET(Address(c), row, level, D, WORK);
}
