// GRID: two columns filled with the points of a regular grid that matches the
// character plot size, sorted by Y and then X, ready for CONTOUR (see ContourPlot.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/ContourPlot.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/SessionSwitches.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Fills a Y and an X column with every point of a regular grid sized to the character plot.
// GRIDARGS reads the columns and optional ranges into GridArgs, whose limits default to -1 and 1;
// GRIDSCL is then called once per axis, and GRIDCMD allocates both columns and writes the points.
// The Y axis is scaled at two positions per plot line and only every second one is used, so
// GRIDSCL works with even end indexes.
struct GridArgs {
  INT4 yColumn = 0, xColumn = 0;
  double yLow = -1.0, yHigh = 1.0, xLow = -1.0, xHigh = 1.0;
};

bool IsColumn(INT4 i) { return mArgKind(i) == VT_COL; }

// Checks the arguments: Y X, Y low high X, Y X low high or Y low high X low high.
bool GRIDARGS(GridArgs& a, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n != 2 && n != 4 && n != 6) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return false;
  }
  if (!IsColumn(1)) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return false;
  }
  a.yColumn = mArgRef(1);
  // Position of the X column among the arguments: 2 when Y has no range, 4 when it has one.
  INT4 xAt = 2;
  // With four arguments the second one decides: a number starts the range of Y, a column is X and
  // the range follows it.
  if (n == 6 || (n == 4 && !IsColumn(2))) {
    if (IsColumn(2) || IsColumn(3)) {
      REPERR(msg::kIllegalArgument, sev::kSevere);
      return false;
    }
    a.yLow = ARGREAL(2, WORK);
    a.yHigh = ARGREAL(3, WORK);
    xAt = 4;
  }
  if (!IsColumn(xAt)) {
    REPERR(n == 2 ? msg::kColumnExpected : msg::kIllegalArgument, sev::kSevere);
    return false;
  }
  a.xColumn = mArgRef(xAt);
  // Exactly two arguments left after X are its range.
  if (n - xAt == 2) {
    if (IsColumn(xAt + 1) || IsColumn(xAt + 2)) {
      REPERR(msg::kIllegalArgument, sev::kSevere);
      return false;
    }
    a.xLow = ARGREAL(xAt + 1, WORK);
    a.xHigh = ARGREAL(xAt + 2, WORK);
  }
  // Catches errors recorded while the numbers were read, before their values are compared.
  if (mErrorCount() > 0) return false;
  if (a.yHigh <= a.yLow || a.xHigh <= a.xLow) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return false;
  }
  return true;
}

}  // namespace

void GRIDSCL(const double& low, const double& high, const INT4& positions, double& increment, double& origin,
             INT4& first, INT4& last) {
  double inc = (high - low) / (positions + 0.001);
  // The floors keep the step above zero and from becoming tiny beside a large upper limit.
  inc = std::max({inc, 0.0001 * std::fabs(high), 1.0E-8});
  for (;;) {
    inc = mNiceIncrement(inc, false);
    // Puts the origin at a multiple of 10 steps, roughly 10 or more positions below the range.
    origin = 10.0 * inc * std::round((high - (positions + 10) * inc) / (10.0 * inc));
    first = mCharNearest((low - origin) / inc);
    last = mCharNearest((high - origin) / inc);
    // Widens both ends to even indexes: 5 to 9 becomes 4 to 10.
    first = 2 * (first / 2);
    last = (last + 1) / 2 * 2;
    // Rounding the step and widening the ends can add positions, so the step grows until the count
    // fits.
    if (last - first + 1 <= positions) break;
    inc *= 1.01;
  }
  // An end that misses its limit is moved inside: a low limit at 4.5 steps gives first = 5, a high
  // limit at 7.5 gives last = 7.
  if (std::fabs(first * inc + origin - low) > 1.0E-12) first = static_cast<INT4>(std::trunc((low - origin) / inc + 1.0));
  if (std::fabs(last * inc + origin - high) > 1.0E-12) last = static_cast<INT4>(std::trunc((high - origin) / inc));
  increment = inc;
}

void GRIDCMD(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  GridArgs a;
  if (!GRIDARGS(a, WORK)) return;
  GridAxis y, x;
  GRIDSCL(a.yLow, a.yHigh, 2 * mSessionSwitches().CharGraphHeight, y.step, y.origin, y.first, y.last);
  GRIDSCL(a.xLow, a.xHigh, mSessionSwitches().CharGraphWidth, x.step, x.origin, x.first, x.last);
  // Counts every second index: 4 to 8 gives 3 lines (4, 6, 8), and 4 to 7 gives 2.
  const INT4 yCount = (y.last - y.first + 2) / 2;
  const INT4 xCount = x.last - x.first + 1;
  const INT4 rows = yCount * xCount;
  WRKCHK(2 * rows, WORK);
  static constexpr INT4 kClear = 0, kFresh = 1;
  COLALC(rows, a.yColumn, kClear, kFresh, WORK);
  COLALC(rows, a.xColumn, kClear, kFresh, WORK);
  if (mErrorCount() > 0) return;
  // Both addresses are looked up after both allocations, so they refer to the final storage.
  double* yv = WORK.Words(mFGetRCAddress(VT_COL, a.yColumn, 0) + 1);
  double* xv = WORK.Words(mFGetRCAddress(VT_COL, a.xColumn, 0) + 1);
  INT4 row = 0;
  // Y varies slowest and X fastest, which is the ascending order CONTDATA insists on.
  for (INT4 j = 0; j < yCount; ++j) {
    for (INT4 i = x.first; i <= x.last; ++i, ++row) {
      yv[row] = (y.first + 2 * j) * y.step + y.origin;
      xv[row] = i * x.step + x.origin;
    }
  }
}
