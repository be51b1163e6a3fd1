// Walking a group index cell by cell, and the rows without missing values
// (GRPFST, GRPNXT, CMPROW; see GroupIndex.h).
#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "qvxconsts.h"
#include "compute/UtilityCheck.h"

namespace {

// Where the parts of a group index lie.
struct Layout {
  INT4 rows;     // n
  INT4 columns;  // c as stored
  INT4 table;    // G
  INT4 cells;    // N
};

Layout Read(const WorkArea& IWORK, INT4 B) {
  Layout l{};
  l.rows = IWORK.Int(B);
  l.columns = IWORK.Int(B + l.rows + 1);
  l.table = IWORK.Int(B + l.rows + l.columns + 2);
  l.cells = IWORK.Int(l.table);
  return l;
}

}  // namespace

INT4 GRPFST(const INT4& B, const INT4& c, const INT4&, const INT4& direction, INT4* counters, WorkArea& IWORK) {
  if (IWORK.Int(B) == 0) return 0;
  const Layout l = Read(IWORK, B);
  if (l.columns != c) UtilityInternalError("296600");
  if (direction == 0) counters[0] = 0;
  if (direction == 1) counters[0] = l.cells + 1;
  for (INT4 j = 1; j < c; ++j) counters[j] = 1;
  if (c >= 1) counters[c] = 0;
  return l.cells;
}

void GRPNXT(const INT4& B, const INT4& c, const INT4& direction, INT4* counters, INT4& count, INT4& position,
            WorkArea& IWORK) {
  if (IWORK.Int(B) == 0) return;
  const Layout l = Read(IWORK, B);
  if (direction == 1) --counters[0];
  if (direction == 0) ++counters[0];
  const INT4 k = counters[0];
  if (k < 1 || k > l.cells) {
    // Past either end of the table: no rows rather than a read outside it.
    UtilityInternalError("302800");
    count = 0;
    position = B;
    return;
  }
  const INT4 first = IWORK.Int(l.table + k);
  count = IWORK.Int(l.table + k + 1) - first;
  position = B + first - 1;

  // The level counters, last column fastest.
  for (INT4 j = c; j >= 1; --j) {
    const INT4 levels = IWORK.Int(B + l.rows + 1 + j);
    if (counters[j] < levels) {
      ++counters[j];
      return;
    }
    counters[j] = 1;
  }
  UtilityInternalError("304500");
}

void CMPROW(const INT4& c, const INT4* addresses, const INT4& n, INT4& count, INT4& index, WorkArea& WORK,
            WorkArea& IWORK) {
  count = 0;
  WRKGET(n, kWorkIntegers, index, WORK);
  if (mErrorState().IERROR > 0) return;
  for (INT4 r = 1; r <= n; ++r) {
    bool missing = false;
    for (INT4 k = 0; k < c && !missing; ++k) missing = WORK.Word(addresses[k] + r) == kMissingValue;
    if (missing) continue;
    IWORK.SetInt(index + count, r);
    ++count;
  }
  if (count < n && mErrorState().IERROR == 0) WRKREL(n - count, kWorkIntegers, n, WORK);
}
