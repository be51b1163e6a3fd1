// CCF: cross correlations of two series at lags -K .. K (see TimeSeries.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/NumericUtils.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/quality/TimeSeries.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

// Settles the arguments and the number of lags, then checks that both columns have equal counts
// and start in the same row, before any sum is formed. CCFCMD then adds up products of deviations
// from the two means, once with y ahead and once with x ahead. One vector with lag 0 in the middle
// takes the quotients and goes to CORRGRAPH. A failed check ends the command before the graph.
constexpr INT4 kUseSubset = 1;

// The arguments [K] C C; K is 0 when not given. False after a message.
bool ReadArguments(INT4& K, bool& given, INT4& x, INT4& y, WorkArea& WORK) {
  SetStoringMark(false);
  const INT4 args = mArgCount();
  if (args < 2 || args > 3) return !Report(msg::kIllegalArgumentCount, sev::kError);
  given = mArgKind(1) != kColumn;
  // Three columns fail here: the first argument is then no K, so exactly two are expected.
  if (args != (given ? 3 : 2)) return !Report(msg::kIllegalArgument, sev::kError);
  const INT4 at = given ? 2 : 1;
  if (mArgKind(at) != kColumn || mArgKind(at + 1) != kColumn) return !Report(msg::kIllegalArgument, sev::kError);
  if (given) K = ARGINT(1, WORK);
  x = mArgRef(at);
  y = mArgRef(at + 1);
  return !Failed();
}

// The row of the first non-missing value from row `from` on.
INT4 FirstValueRow(INT4 column, INT4 from, WorkArea& WORK) {
  const INT4 rows = Rows(column);
  const double* v = rows > 0 ? ColumnValues(column, WORK) : nullptr;
  for (INT4 r = from; r <= rows; ++r)
    if (!mIsMissingValue(v[r - 1])) return r;
  return 0;
}

}  // namespace

void CCFCMD(WorkArea& WORK) {
  INT4 K = 0, xc = 0, yc = 0;
  bool given = false;
  if (!ReadArguments(K, given, xc, yc, WORK)) return;
  INT4 first = 0, last = 0;
  if (!ConsecutiveRows(xc, first, last)) return;
  INT4 nx = 0, ny = 0, missing = 0;
  mFGetColStorage(kColumn, xc, nx, missing);
  mFGetColStorage(kColumn, yc, ny, missing);
  if (nx != ny) return REPERR(msg::kColumnLengthsNotEqual, sev::kError);
  if (nx <= 1) return REPERR(msg::kNotEnoughData, sev::kError);
  const INT4 n = nx;
  if (!given) K = static_cast<INT4>(std::sqrt(static_cast<double>(n)) + 10.0);
  // A K typed as 0 or less becomes 1. Without K, n = 100 gives 10 + 10 = 20 lags and N = 41
  // values.
  K = std::max(std::min(K, n - 1), 1);
  const INT4 N = 2 * K + 1;
  WRKCHK(N, WORK);
  if (Failed()) return;
  // Both series begin in the same row, so that equal counts pair values of the
  // same times.
  const INT4 xFirst = FirstValueRow(xc, first, WORK);
  const INT4 yFirst = FirstValueRow(yc, first, WORK);
  if (xFirst == 0 || xFirst != yFirst) return REPERR(msg::kImproperMissingData, sev::kSevere);
  SHOWSESS();
  double m1 = 0.0, s1 = 0.0, m2 = 0.0, s2 = 0.0;
  MEANSD(xc, kUseSubset, m1, s1, WORK);
  MEANSD(yc, kUseSubset, m2, s2, WORK);
  if (Failed()) return;
  // A column without spread makes the product 0, which must not reach the division by D.
  if (!(s1 * s2 > 0.0)) return REPERR(msg::kImpossible, sev::kError);
  // The divisor is the same at every lag, although a sum at lag l has only n - l products.
  const double D = (n - 1) * s1 * s2;
  const double* x = ColumnValues(xc, WORK) + (xFirst - 1);
  const double* y = ColumnValues(yc, WORK) + (yFirst - 1);
  for (INT4 t = 0; t < n; ++t)
    if (mIsMissingValue(x[t]) || mIsMissingValue(y[t])) return REPERR(msg::kImproperMissingData, sev::kSevere);
  std::vector<double> c(static_cast<size_t>(N));
  for (INT4 l = 0; l <= K; ++l) {
    double ahead = 0.0, behind = 0.0;
    for (INT4 t = 0; t + l < n; ++t) {
      ahead += (x[t] - m1) * (y[t + l] - m2);
      behind += (x[t + l] - m1) * (y[t] - m2);
    }
    // Lag l goes to index K + l and lag -l to K - l: with K = 2, lags -2 .. 2 fill indexes 0 .. 4,
    // the order CORRGRAPH numbers them in.
    c[static_cast<size_t>(K + l)] = ahead / D;
    c[static_cast<size_t>(K - l)] = l == 0 ? ahead / D : behind / D;
  }
  CORRGRAPH(c, kGraphCcf, xc, yc, WORK);
}
