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
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/AxisScale.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Data that can take at most this many different values at its resolution get one interval per
// value.
constexpr INT4 kMostDiscreteValues = 10;
// A power of ten to start from. Each column with data can lower it, so the smallest exponent found
// among the columns wins.
constexpr INT4 kFinestResolution = 9;

// The values of a column (missing ones included).
std::span<const double> Values(INT4 column, WorkArea& WORK) {
  // The address is that of the word before the first value, hence the + 1. A negative row count
  // gives an empty span.
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  return {WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1), static_cast<size_t>(std::max(n, 0))};
}

// The histogram's nice scale of the data from low to high with from k1 to k2 ticks.
ScaleInputs Inputs(INT4 k1, INT4 k2, double low, double high) {
  ScaleInputs in;
  in.nmin = k1, in.nmax = k2, in.dmin = low, in.dmax = high;
  in.mnls = 0.15, in.mxls = 0.0, in.mnus = 0.0, in.mxus = 0.15;
  in.toll = 0.5, in.tolu = 0.5, in.tolerance = 1e-12;
  return in;
}

// The k intervals of midpoints first .. last by w (automatic: the outer ones that
// miss the data from low to high dropped), their scale ends and cut points.
void Finish(bool automatic, double low, double high, INT4 k, double first, double last, double w,
            HistogramIntervals& out) {
  // Drops the first interval when its upper edge does not exceed the lowest value. With first 0, w
  // 2 and low 1, the interval from -1 to 1 goes and first becomes 2, whose interval starts at 1.
  if (automatic && first + w / 2.0 <= low) --k, first += w;
  // The comparison is strict here, so a highest value lying exactly on the lower edge of the last
  // interval keeps that interval.
  if (automatic && high < last - w / 2.0) --k, last -= w;
  // When the last remaining interval was dropped, first lies one step above last. Raising last by
  // w brings them together again as a single interval.
  if (k == 0) k = 1, last += w;
  out.k = k, out.first = first, out.last = last, out.width = w;
  out.lower = first - w / 2.0;
  out.upper = last + w / 2.0;
  // k intervals need k + 1 cut points: first 10, w 10 and k 3 give 5, 15, 25 and 35. Multiplying
  // instead of adding up keeps rounding errors from building up. The points are appended, so
  // out.cuts must be empty on entry.
  for (INT4 i = 0; i <= k; ++i) out.cuts.push_back(out.lower + i * w);
}

// The intervals of date/time values: counted in the data's time unit from the
// origin of the data axis's descriptor, which they set.
void DateTimeIntervals(std::span<const INT4> columns, INT4 lowest, INT4 highest, INT4 transposed,
                       HistogramIntervals& out, WorkArea& WORK) {
  // The values of all columns are pooled, so that one time unit and one origin serve them all. The
  // format is taken from the first column.
  std::vector<double> values;
  for (INT4 c : columns)
    for (double x : Values(c, WORK))
      if (x != kMissingValue) values.push_back(x);
  // Without values, out stays empty and the axis descriptor is left as it was.
  if (values.empty()) return;
  TimeFormatRecord record{};
  mFGetRCDateFmt(columns.front(), record);
  double origin = 0.0, extent = 0.0;
  const INT4 n = static_cast<INT4>(values.size());
  const INT4 unit = mTimeScaleDefault(values.data(), &n, &record, &origin, &extent);
  DateTimeAxis& axis = mDateTimeAxis(transposed == 1 ? 2 : 1);
  // The descriptor has to be filled in before the conversions further down, which read it through
  // this reference.
  axis = DateTimeAxis{unit, origin, columns.front(), 0};
  const bool automatic = lowest < 2;
  // Units are counted from 0, so an extent of 12 runs from 0 to 11.
  const double high = extent - 1.0;
  constexpr INT4 kFewest = 5, kMost = 40;
  const INT4 k1 = automatic ? kFewest : lowest;
  // Allows up to one tick per time unit within the bounds: an extent of 12 gives 12, 3 gives 5 and
  // 100 gives 40.
  const INT4 k2 = automatic ? std::clamp(static_cast<INT4>(std::floor(extent)), kFewest, kMost) : highest;
  const ScaleResult s = GSCALEDT(Inputs(k1, k2, 0.0, high), transposed == 1 ? 0 : 1);
  Finish(automatic, 0.0, high, s.ticks, s.tmin, s.tmax, s.step, out);
  // The midpoints lie whole units after the origin; a cut point halves the time
  // between two neighbouring midpoints (a unit such as the month has no half).
  for (INT4 i = 0; i <= out.k; ++i) {
    // Cut i lies between midpoints i - 1 and i. At i = 0 and i = k one of the two is a step
    // outside the histogram, which gives the outer edges.
    const double before = mDateTimeAxisValue(axis, out.first + (i - 1) * out.width);
    const double after = mDateTimeAxisValue(axis, out.first + i * out.width);
    // Replaces the cut points Finish counted in time units by date/time values. out.first,
    // out.last, out.width, out.lower and out.upper stay in units.
    out.cuts[static_cast<size_t>(i)] = (before + after) / 2.0;
  }
  out.dateTime = true;
}

}  // namespace

void HINTERVAL(std::span<const INT4> columns, INT4 lowest, INT4 highest, HistogramIntervals& out, WorkArea& WORK,
               INT4 transposed) {
  // Clears what an earlier call left, since Finish appends to the cut points.
  out = HistogramIntervals{};
  // The first column decides for the whole list whether the values are treated as dates or times.
  if (!columns.empty() && mIsDateTimeColumn(columns.front()))
    return DateTimeIntervals(columns, lowest, highest, transposed, out, WORK);
  const bool automatic = lowest < 2;
  INT4 N = 0, e = kFinestResolution;
  double low = kMissingValue, high = kMissingValue;
  for (INT4 c : columns) {
    const std::span<const double> v = Values(c, WORK);
    // These hide the parameters of the same names inside the loop and hold the column's own
    // extremes. The parameters are needed again for k1 and k2.
    double lowest = kMissingValue, highest = -kMissingValue;
    INT4 n = 0;
    for (double x : v) {
      if (x == kMissingValue) continue;
      ++n;
      lowest = std::min(lowest, x);
      highest = std::max(highest, x);
    }
    // Without this, the starting values of an empty column would enter the overall low and high.
    if (n == 0) continue;
    N += n;
    low = low == kMissingValue ? lowest : std::min(low, lowest);
    high = high == kMissingValue ? highest : std::max(high, highest);
    if (automatic) {
      INT4 p = 0;
      // The larger absolute extreme is passed along so that p suits the column's widest value.
      VALFMT(v.data(), 0, static_cast<INT4>(v.size()), p, std::max(std::fabs(lowest), std::fabs(highest)));
      e = std::min(e, p);
    }
  }
  // No values at all leaves out with no cut points, which HISTINTV tests for.
  if (N == 0) return;
  const double r = gscale::Pow10(e);
  // Counts the possible values from low to high in steps of r. Data from 0.5 to 0.9 in tenths give
  // 4 + 1 = 5, and rounding guards against a quotient just under 4. Requested interval counts get
  // 11, which skips the one-per-value case.
  const INT4 m = automatic ? static_cast<INT4>(std::lround((high - low) / r)) + 1 : kMostDiscreteValues + 1;
  // One interval per possible value.
  if (m <= kMostDiscreteValues) return Finish(false, low, high, m, low, high, r, out);
  INT4 k1 = lowest, k2 = highest;
  if (automatic) {
    // The number of ticks grows with the cube root of the count. For N = 100 the root of 1600 is
    // about 11.7, so k1 is 12 and k2 is 12 + 6 = 18.
    k1 = static_cast<INT4>(std::cbrt(16.0 * N)) + 1;
    k2 = k1 + (k1 + 1) / 2;
  }
  const ScaleResult s = GSCALE(Inputs(k1, k2, low, high));
  Finish(automatic, low, high, s.ticks, s.tmin, s.tmax, s.step, out);
}

void HISTINTV(std::span<const INT4> columns, HistogramIntervals& out, std::vector<double>& ticks, WorkArea& WORK,
              INT4 transposed) {
  const graphopt::HistogramOptions& h = mGraphOptions().histogram;
  auto given = [&WORK](const graphopt::AttrList& list) {
    std::vector<double> v;
    // list.position is the place just before the first value, so counting starts at 1.
    for (INT4 i = 1; i <= list.count; ++i) v.push_back(WORK.Word(list.position + i));
    return v;
  };
  out = HistogramIntervals{};
  ticks.clear();
  // Given cut points come before given midpoints. Either list needs two entries, to bound an
  // interval or to yield a width. A shorter list falls through to the automatic choice.
  if (h.cutMode == 1 && h.cutPoints.count >= 2) {
    out.cuts = given(h.cutPoints);
    out.k = static_cast<INT4>(out.cuts.size()) - 1;
  } else if (h.midpointMode == 1 && h.midpoints.count >= 2) {
    const std::vector<double> p = given(h.midpoints);
    // The distance between the first two midpoints serves as the width of every interval.
    // Midpoints 10, 20, 30 give the cut points 5, 15, 25, 35.
    const double w = p[1] - p[0];
    for (double m : p) out.cuts.push_back(m - w / 2.0);
    out.cuts.push_back(p.back() + w / 2.0);
    out.k = static_cast<INT4>(p.size());
    out.first = p.front(), out.last = p.back(), out.width = w;
    ticks = p;
  } else {
    // The two fields of intervalCounts are used here as the lowest and highest number of
    // intervals, not as a list. A lowest number below 2 means automatic.
    HINTERVAL(columns, h.intervalCounts.count, h.intervalCounts.position, out, WORK, transposed);
    const DateTimeAxis& axis = mDateTimeAxis(transposed == 1 ? 2 : 1);
    for (INT4 i = 0; i < out.k; ++i) {
      const double midpoint = out.first + i * out.width;
      // For dates and times the midpoints are counted in units, so they are turned into values
      // through the axis that HINTERVAL has just set.
      ticks.push_back(out.dateTime ? mDateTimeAxisValue(axis, midpoint) : midpoint);
    }
  }
  if (out.cuts.empty()) return;
  // For dates and times lower and upper are left in axis units, while the cut points are already
  // values.
  if (!out.dateTime) out.lower = out.cuts.front(), out.upper = out.cuts.back();
  // In cut point mode the ticks stand at the interval edges, even when the intervals came from
  // midpoints or were chosen automatically.
  if (h.cutMode == 1) ticks = out.cuts;
}

void HCUTCMD(WorkArea& WORK) {
  // The last argument receives the cut points and those before it are the data columns, so at
  // least two are needed.
  const INT4 n = mArgCount();
  if (n < 2) return REPERR(msg::kTooFewArguments, sev::kSevere);
  std::vector<INT4> data;
  for (INT4 i = 1; i <= n; ++i) {
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
    const INT4 c = mArgRef(i);
    // The target has to be a column but is spared the data checks below, so it may be empty or
    // hold text beforehand.
    if (i == n) break;
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return REPERR(msg::kIllegalTextUse, sev::kSevere);
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
    // Each data column must hold at least one value that is not missing, so HINTERVAL has
    // something to work with.
    if (mGetRCMissingCt(VT_COL, c) >= rows) return REPERR(msg::kAllMissing, sev::kSevere);
    data.push_back(c);
  }
  HistogramIntervals intervals;
  HINTERVAL(data, 0, 0, intervals, WORK);
  if (Failed()) return;
  const INT4 target = mArgRef(n), count = static_cast<INT4>(intervals.cuts.size());
  // The target gets one row per cut point, which is one more than the number of intervals. Its
  // address is read after this call, because the allocation may place the column elsewhere.
  COLALC(count, target, 0, 1, WORK);
  if (Failed()) return;
  std::copy(intervals.cuts.begin(), intervals.cuts.end(), WORK.Words(mFGetRCAddress(VT_COL, target, 0) + 1));
}
