// Automatic histogram intervals and HCUT (see HistogramIntervals.h).
#include "graph/engine/HistogramIntervals.h"

#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/scale/AxisScale.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;
constexpr INT4 kMostDiscreteValues = 10;
constexpr INT4 kFinestResolution = 9;

// The values of a column (missing ones included).
std::span<const double> Values(INT4 column, WorkArea& WORK) {
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  return {WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1), static_cast<size_t>(std::max(n, 0))};
}

}  // namespace

void HINTERVAL(std::span<const INT4> columns, INT4 lowest, INT4 highest, HistogramIntervals& out, WorkArea& WORK) {
  out = HistogramIntervals{};
  const bool automatic = lowest < 2;
  INT4 N = 0, e = kFinestResolution;
  double low = kMissingValue, high = kMissingValue;
  for (INT4 c : columns) {
    const std::span<const double> v = Values(c, WORK);
    for (double x : v) {
      if (x == kMissingValue) continue;
      ++N;
      low = low == kMissingValue ? x : std::min(low, x);
      high = high == kMissingValue ? x : std::max(high, x);
    }
    if (automatic && !v.empty()) {
      double largest = 0.0;
      for (double x : v)
        if (x != kMissingValue) largest = std::max(largest, std::fabs(x));
      INT4 p = 0;
      VALFMT(v.data(), 0, static_cast<INT4>(v.size()), p, largest);
      e = std::min(e, p);
    }
  }
  if (N == 0) return;
  double first = 0.0, last = 0.0, w = 0.0;
  INT4 k = 0;
  const double r = gscale::Pow10(e);
  const INT4 m = automatic ? static_cast<INT4>(std::lround((high - low) / r)) + 1 : kMostDiscreteValues + 1;
  if (m <= kMostDiscreteValues) {
    // One interval per possible value.
    k = m, first = low, last = high, w = r;
  } else {
    INT4 k1 = lowest, k2 = highest;
    if (automatic) {
      k1 = static_cast<INT4>(std::cbrt(16.0 * N)) + 1;
      k2 = k1 + (k1 + 1) / 2;
    }
    ScaleInputs in;
    in.nmin = k1, in.nmax = k2, in.dmin = low, in.dmax = high;
    in.mnls = 0.15, in.mxls = 0.0, in.mnus = 0.0, in.mxus = 0.15;
    in.toll = 0.5, in.tolu = 0.5, in.tolerance = 1e-12;
    const ScaleResult s = GSCALE(in);
    k = s.ticks, first = s.tmin, last = s.tmax, w = s.step;
    if (automatic && first + w / 2.0 <= low) --k, first += w;
    if (automatic && high < last - w / 2.0) --k, last -= w;
  }
  if (k == 0) k = 1, last += w;
  out.k = k, out.first = first, out.last = last, out.width = w;
  out.lower = first - w / 2.0;
  out.upper = last + w / 2.0;
  for (INT4 i = 0; i <= k; ++i) out.cuts.push_back(out.lower + i * w);
}

void HCUTCMD(WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = pc.ArgCount;
  if (n < 2) return REPERR(msg::kTooFewArguments, kSevere);
  std::vector<INT4> data;
  for (INT4 i = 0; i < n; ++i) {
    if (pc.ArgKind[i] != VT_COL) return REPERR(msg::kColumnExpected, kSevere);
    const INT4 c = pc.ArgRef[i];
    if (i == n - 1) break;
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return REPERR(msg::kIllegalTextUse, kSevere);
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return REPERR(msg::kNoDataInColumn, kSevere);
    if (mGetRCMissingCt(VT_COL, c) >= rows) return REPERR(msg::kAllMissing, kSevere);
    data.push_back(c);
  }
  HistogramIntervals intervals;
  HINTERVAL(data, 0, 0, intervals, WORK);
  if (Failed()) return;
  const INT4 target = pc.ArgRef[n - 1], count = static_cast<INT4>(intervals.cuts.size());
  COLALC(count, target, 0, 1, WORK);
  if (Failed()) return;
  std::copy(intervals.cuts.begin(), intervals.cuts.end(), WORK.Words(mFGetRCAddress(VT_COL, target, 0) + 1));
}
