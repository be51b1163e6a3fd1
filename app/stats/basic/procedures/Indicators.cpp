// INDI: one indicator column for each distinct value of a column (numbers or
// text), 1 in the rows of that value and 0 elsewhere.
#include <cmath>
#include <cstdint>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "worksheet/RowMask.h"

using namespace colcmd;

namespace {

constexpr INT4 kMostIndicators = 100;

// Each row's group number, 1, 2, ... for the distinct nonmissing values (numbers
// or texts) in ascending order; the missing value for a missing value or a blank
// text. The level list is given back afterwards.
bool GroupNumbers(INT4 column, INT4 n, double* groups, WorkArea& WORK) {
  const INT4 mark = WRKTOP(WORK);
  const INT4 allRows = 0;
  INT4 levels = 0, list = 0;
  GRPBLDC(column, allRows, levels, list, WORK, WORK);
  if (Failed()) return false;
  for (INT4 r = 1; r <= n; ++r) {
    INT4 level = 0;
    GRPCOL(column, r, level, list, WORK);
    groups[r - 1] = level > 0 ? level : kMissingValue;
  }
  WRKSTP(mark, WORK);
  return !Failed();
}

}  // namespace

void INDICMD(WorkArea& WORK) {
  ARGCOLS(2, kMostIndicators + 1);
  ARGCOL(1);
  if (Failed()) return;
  const INT4 column = mArgRef(1);
  const INT4 n = Rows(column);
  if (n == 0) return Fail(msg::kNoDataInColumn);
  if (mRowMaskCount(n) == 0) return Fail(msg::kNotEnoughData);

  Scratch scratch(n, kWorkDoubles, WORK);
  if (!scratch.ok()) return;
  double* groups = scratch.doubles();
  if (!GroupNumbers(column, n, groups, WORK)) return;

  double low = 0.0, high = 0.0;
  XMINMS(groups, n, low, high);
  INT4 whole = 0;
  NDECMS(whole, n, groups, low, high);
  if (whole == 0) return Fail(msg::kNonIntegerValue);
  const INT4 gmin = static_cast<INT4>(std::round(low));
  const INT4 gmax = static_cast<INT4>(std::round(high));
  const INT4 indicators = mArgCount() - 1;
  if (indicators != gmax - gmin + 1) return Fail(msg::kStorageColumnCount);

  const int64_t words = static_cast<int64_t>(indicators) * n;
  if (words > kWorkIndexLimit) return Fail(msg::kInsufficientStorage);
  WRKCHK(static_cast<INT4>(words), WORK);
  if (Failed()) return;
  for (INT4 k = 1; k <= indicators; ++k)
    if (!PrepareColumn(n, mArgRef(k + 1), false, WORK)) return;
  std::vector<double*> columns;
  for (INT4 k = 1; k <= indicators; ++k) columns.push_back(ColumnValues(mArgRef(k + 1), WORK));
  // An unselected row whose value lies outside the selected rows' groups has no
  // indicator column: it is missing in all of them, as a missing value is.
  for (INT4 r = 0; r < n; ++r) {
    const double g = groups[r];
    const bool inRange = !mIsMissingValue(g) && g >= gmin && g <= gmax;
    for (INT4 k = 0; k < indicators; ++k)
      columns[k][r] = !inRange ? kMissingValue : (static_cast<INT4>(g) - gmin == k ? 1.0 : 0.0);
  }
}
