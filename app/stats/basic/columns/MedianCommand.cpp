// MEDI: the median of a column's nonmissing values over the selected rows.
#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

// low and high are the positions (from 0) of the two middle values: both 2 for m = 5, but 1 and 2
// for m = 4. nth_element leaves nothing larger in front of position high, so the lower middle
// value is the largest of that front part. For 4, 1, 3, 2 the upper is 3, the lower is 2 and the
// median 2.5.
double colcmd::mMedianBySelection(double* x, INT4 m) {
  const INT4 low = (m + 1) / 2 - 1, high = (m + 2) / 2 - 1;
  std::nth_element(x, x + high, x + m);
  const double upper = x[high];
  if (low == high) return upper;
  const double lower = *std::max_element(x, x + high);
  return (lower + upper) / 2.0;
}

void MEDIANCMD(WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 1 || n > 2) return Fail(msg::kIllegalArgumentCount);
  const INT4 storeKind = n == 2 ? mArgKind(2) : 0;
  if (mArgKind(1) != kColumn || (n == 2 && storeKind != kConstant && storeKind != kColumn))
    return Fail(msg::kIllegalArgument);
  const INT4 column = mArgRef(1);
  const INT4 rows = Rows(column);
  if (rows < 1) return Fail(msg::kNoDataInColumn);

  double median = kMissingValue;
  {
    // The inner block ends the scratch space before StoreValue runs, so the space can be given
    // back before a result column is taken from the work area.
    Scratch scratch(rows, kWorkDoubles, WORK);
    if (!scratch.ok()) return;
    double* values = scratch.doubles();
    const double* x = ColumnValues(column, WORK);
    INT4 m = 0;
    const SelectedRows selected(rows);
    for (INT4 r = 1; r <= rows; ++r)
      if (!mIsMissingValue(x[r - 1]) && selected(r)) values[m++] = x[r - 1];
    // When each row is missing or unselected, the median is the missing value: it is printed and
    // stored like any other result, and no error is recorded.
    median = m == 0 ? kMissingValue : mMedianBySelection(values, m);
  }
  PUTTITLE();
  mPutText("   Median of ");
  PutColumnName(column, WORK);
  mPutText(" = ");
  PutFiveDigits(median);
  OUTLINE();
  if (n == 2)
    StoreValue(storeKind, mArgRef(2), median, WORK);
  else
    SHOWSESS();
}
