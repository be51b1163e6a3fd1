// RANK: ranks of a column's values over the selected rows, ties within a small
// relative tolerance sharing the mean of their positions; NSCO: normal scores
// from those ranks.
#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "kernels/RadixSort.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// Single-precision constants of the program, widened.
constexpr double kHundredth = static_cast<double>(0.01f);
constexpr double kScoreScale = static_cast<double>(4.91f);
constexpr double kScorePower = static_cast<double>(0.14f);

// Gives the members of a run of ties, sorted positions first..last (from 1), the
// mean of their positions.
void RankRun(const INT4* order, INT4 first, INT4 last, double* ranks) {
  // Sorted positions 2 and 3 share rank 2.5. The order array holds row numbers from 1, hence the
  // two subtractions when a rank is put back in its row.
  const double rank = (first + last) / 2.0;
  for (INT4 p = first; p <= last; ++p) ranks[order[p - 1] - 1] = rank;
}

}  // namespace

void RANKCMD(WorkArea& WORK) {
  INT4 input = 0, output = 0, n = 0;
  if (!TwoColumns(input, output, n)) return;

  // Both scratch areas are taken before the output column is prepared. They end in reverse order
  // of declaration, so the one taken last is released first.
  Scratch values(n, kWorkDoubles, WORK);
  Scratch order(n, kWorkIntegers, WORK);
  if (!values.ok() || !order.ok()) return;
  double* v = values.doubles();
  const double* x = ColumnValues(input, WORK);
  INT4 m = 0;
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    // Unselected rows become missing in the copy, so the sort and the tie search treat them like
    // missing values and their ranks stay missing.
    v[r - 1] = selected(r) ? x[r - 1] : kMissingValue;
    if (!mIsMissingValue(v[r - 1])) ++m;
  }
  if (m == 0) return Fail(msg::kNoDataInColumn);
  double low = 0.0, high = 0.0;
  XMINMX(x, n, low, high);
  // An absolute part of the tie tolerance, scaled by the column's largest magnitude: 1000 gives
  // about 1e-11. It keeps the threshold above zero for values at or near 0.
  const double tolerance = std::max(std::fabs(low), std::fabs(high)) * 1e-12 * kHundredth;

  // The input need not be preserved even if it is also the output: the values to rank are already
  // in v, and x is not read after this point.
  if (!PrepareColumn(n, output, false, WORK)) return;
  double* ranks = ColumnValues(output, WORK);
  for (INT4 r = 0; r < n; ++r) ranks[r] = kMissingValue;
  INT4* p = order.integers();
  // The loop below reads just the first m positions, so it depends on the missing values being
  // ordered last.
  mRadixOrder(v, n, p);

  INT4 first = 1;
  double reference = v[p[0] - 1];
  double threshold = std::fabs(reference) * 1e-12 + tolerance;
  for (INT4 k = 2; k <= m; ++k) {
    const double value = v[p[k - 1] - 1];
    // Each value is compared with the first member of its run, not with its neighbour, so a chain
    // of tiny steps cannot stretch a tie without limit.
    if (std::fabs(value - reference) <= threshold) continue;
    RankRun(p, first, k - 1, ranks);
    first = k;
    reference = value;
    threshold = std::fabs(reference) * 1e-12 + tolerance;
  }
  // The loop closes a run when a larger value appears, so the last run is closed here. For 10, 20,
  // 20, 30 the ranks are 1, 2.5, 2.5 and 4.
  RankRun(p, first, m, ranks);
}

void NSCORESCMD(WorkArea& WORK) {
  if (mArgCount() != 2) return Fail(msg::kIllegalArgumentCount);
  INT4 count = 0, missing = 0;
  // The count is read before ranking because the output may replace the input column. An argument
  // of another kind is left for RANKCMD to report.
  if (mArgKind(1) == kColumn) mFGetColStorage(kColumn, mArgRef(1), count, missing);
  RANKCMD(WORK);
  if (Failed()) return;
  const INT4 output = mArgRef(2);
  const INT4 n = Rows(output);
  double* y = ColumnValues(output, WORK);
  for (INT4 r = 0; r < n; ++r) {
    if (mIsMissingValue(y[r])) continue;
    // Turns a rank into a probability strictly between 0 and 1: with count = 3, rank 2 gives 1.625
    // / 3.25 = 0.5, whose score is 0.
    const double p = (y[r] - 0.375) / (count + 0.25);
    // Tukey's lambda approximation to the standard normal quantile, applied in place over the
    // ranks.
    y[r] = kScoreScale * (std::pow(p, kScorePower) - std::pow(1.0 - p, kScorePower));
  }
}
