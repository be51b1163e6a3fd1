// The row statistics of the first command table (RSUM to RSSQ): one statistic of
// each row across columns, stored constants and numbers, into a column.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// The room a line must still have before another column name is added to it.
constexpr INT4 kNameRoom = 32;

// The statistics as the command table numbers them within kind 4.
enum Statistic : INT4 {
  // These numbers differ from those of the column statistics: here 5 is the minimum and 6 the
  // maximum, there 4 is the maximum and 5 the minimum. The two enums cannot be exchanged.
  kSum = 2, kMean = 3, kStdev = 4, kMinimum = 5, kMaximum = 6, kRange = 7, kMedian = 8,
  kMissingCount = 9, kNonmissingCount = 10, kCount = 11, kSumOfSquares = 12,
};

// Needs at least one value and may reorder x. For four values the two indexes are 1 and 2; for
// five both are 2, so the mean is the middle value itself.
double Median(std::vector<double>& x) {
  const size_t k = x.size();
  if (k == 1) return x[0];
  if (k == 2) return (x[0] + x[1]) / 2.0;
  std::sort(x.begin(), x.end());
  return (x[(k - 1) / 2] + x[k / 2]) / 2.0;
}

// The statistic of one row's values x (k of them) with m missing.
double RowValue(INT4 s, std::vector<double>& x, INT4 m) {
  const INT4 k = static_cast<INT4>(x.size());
  switch (s) {
    case kMissingCount: return m;
    case kNonmissingCount: return k;
    case kCount: return k + m;
    default: break;
  }
  // A row without values, or with too few for a spread, gives a missing result instead of an
  // error, so the other rows are still computed. The counts above are returned before this test.
  if (k == 0 || (k == 1 && (s == kStdev || s == kRange))) return kMissingValue;
  double sum = 0.0;
  for (double v : x) sum += v;
  switch (s) {
    case kSum: return sum;
    case kMean: return sum / k;
    case kStdev: {
      const double mean = sum / k;
      double ss = 0.0;
      for (double v : x) ss += (v - mean) * (v - mean);
      // The divisor k - 1 is at least 1 here, because a single value was turned away above. For 1,
      // 2, 3 the squares sum to 2, and the result is 1.
      return std::sqrt(ss / (k - 1));
    }
    case kMinimum: return *std::min_element(x.begin(), x.end());
    case kMaximum: return *std::max_element(x.begin(), x.end());
    case kRange: return *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end());
    case kMedian: return Median(x);
    default: {
      double ssq = 0.0;
      for (double v : x) ssq += v * v;
      return ssq;
    }
  }
}

// "No Data in " and the names of the empty columns, as many as fit.
void PutEmptyColumns(const std::vector<INT4>& empty, WorkArea& WORK) {
  mPutText("No Data in ");
  for (INT4 c : empty) {
    // The room is tested before each name, so a long list ends in "etc." instead of running over
    // the line.
    if (!OUTFITS(kNameRoom)) {
      mPutText("etc.");
      break;
    }
    OUTSKIP(1);
    PutColumnName(c, WORK);
  }
  OUTLINE();
  OUTLINE();
}

}  // namespace

void ROWSTATCMD(WorkArea& WORK) {
  const INT4 s = mParsedCommand().Table1Function;
  const INT4 n = mArgCount();
  if (n < 2) return Fail(msg::kTooFewArguments);

  std::vector<INT4> empty;
  INT4 length = 0;
  bool allColumns = true;
  // Stops before argument n, which is the destination and is checked later by RowResult.
  for (INT4 i = 1; i < n; ++i) {
    const INT4 kind = mArgKind(i);
    if (kind == kMatrix) return Fail(msg::kIllegalArgument);
    if (kind == kColumn) {
      const INT4 rows = Rows(mArgRef(i));
      if (rows == 0) empty.push_back(mArgRef(i));
      length = std::max(length, rows);
    } else {
      allColumns = false;
      // The value is not kept; the call is made for the errors it may record, which the Failed()
      // test after the loop picks up.
      ARGREAL(i, WORK);
    }
  }
  if (Failed()) return;
  if (!empty.empty()) PutEmptyColumns(empty, WORK);
  // Empty columns are named but do not stop the command unless they are the whole input. A
  // constant or number next to them is enough for a result.
  if (allColumns && static_cast<INT4>(empty.size()) == n - 1) return Fail(msg::kNoDataInColumn);
  // Constants and numbers have no length of their own, so without a nonempty column they make one
  // row.
  if (!allColumns && length == 0) length = 1;

  std::vector<Operand> inputs;
  // The inputs are resolved before RowResult prepares the destination. If the destination is also
  // an input, its operand must hold the old location, since the column is then given new storage.
  for (INT4 i = 1; i < n; ++i) inputs.emplace_back(i);
  const RowResult result(n, length, WORK);
  if (!result.ok()) return;

  std::vector<double> values;
  values.reserve(inputs.size());
  for (INT4 r = 1; r <= length; ++r) {
    values.clear();
    INT4 missing = 0;
    for (const Operand& input : inputs) {
      // A column that has ended adds neither a value nor a missing count, and At must not be asked
      // beyond its rows. With columns of 3 and 5 rows, the count for row 4 is 1.
      if (input.kind() == kColumn && input.rows() < r) continue;
      const double x = input.At(r, WORK);
      if (mIsMissingValue(x))
        ++missing;
      else
        values.push_back(x);
    }
    result.Set(r, RowValue(s, values, missing), WORK);
  }
}
