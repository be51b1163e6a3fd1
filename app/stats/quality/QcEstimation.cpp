// What the chart computations share: the subgroups of a column, the estimation
// ranges, the clipping of sigma limits, and the sigma estimators (average and
// median moving range, average range, average standard deviation).
#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"
#include "stats/quality/QcConstants.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr std::string_view kCannotProcess = "Could not process command with the provided data";


// A point without a stage entry belongs to stage 1, so a chart without stages behaves as a single
// stage.
INT4 Stage(const ChartOptions& o, INT4 i) {
  return i >= 1 && static_cast<size_t>(i) <= o.STAGE.size() ? o.STAGE[static_cast<size_t>(i - 1)] : 1;
}

// Every window of w consecutive points inside an estimation range, in the stage
// and with all its values present: f(largest - smallest).
template <class F>
void Windows(const ChartOptions& o, INT4 stage, std::span<const double> values, F f) {
  const INT4 w = o.RSPAN;
  // Each range is walked on its own, so no window bridges the gap between two ranges.
  for (size_t r = 0; r < o.ESTFROM.size(); ++r) {
    const INT4 first = o.ESTFROM[r], last = std::min<INT4>(o.ESTTO[r], static_cast<INT4>(values.size()));
    // j is the last point of the window: the range 1 to 5 with w = 3 gives windows ending at 3, 4
    // and 5. A range shorter than w gives none.
    for (INT4 j = first + w - 1; j <= last; ++j) {
      // Only the two ends are compared, which is enough while the points of a stage are
      // consecutive. Stage 0 skips the test, so windows may then cross stages.
      if (stage >= 1 && (Stage(o, j - w + 1) != stage || Stage(o, j) != stage)) continue;
      double lo = kMissingValue, hi = -kMissingValue;
      bool all = true;
      for (INT4 k = j - w + 1; k <= j && all; ++k) {
        const double x = values[static_cast<size_t>(k - 1)];
        // A missing value also enters lo and hi, but it clears all, and the window is then
        // dropped.
        all = mIsPresentValue(x);
        lo = std::min(lo, x), hi = std::max(hi, x);
      }
      if (all) f(hi - lo);
    }
  }
}

// Subgroups of XBAR, MA and EWMA must hold one value each for the moving ranges.
bool SizesOfOne(const ChartOptions& o, INT4 stage) {
  const ChartVector<INT4>& sizes = o.KIND == qc::kXbar ? o.SUBSIZE : o.PTIDX;
  // Checks every point of the stage, even those outside the estimation ranges; a single wrong size
  // refuses the estimate.
  for (INT4 i = 1; i <= o.NPTS && static_cast<size_t>(i) <= sizes.size(); ++i) {
    if (stage >= 1 && Stage(o, i) != stage) continue;
    const INT4 m = sizes[static_cast<size_t>(i - 1)];
    if (m > 1) return mPutError("Subgroup size must be 1."), false;
    if (m < 1) return mPutError("Subgroup containing missing data is invalid."), false;
  }
  return true;
}

// The mean range of the windows of the stage over d2(RSPAN); `none` when there is
// no window.
bool AverageMovingRange(const ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma,
                        std::string_view none) {
  double sum = 0.0;
  INT4 count = 0;
  Windows(o, stage, values, [&](double range) { sum += range, ++count; });
  if (count == 0) return mPutError(none), false;
  double d2 = 0.0, d3 = 0.0, d4 = 0.0;
  QCRANGECONST(o.RSPAN, d2, d3, d4);
  // A span outside 2 to 100 leaves d2 at 0, so this return must come before the division.
  if (Failed()) return false;
  // Ranges 1, 2 and 3 with RSPAN 2 average 2, and 2 / 1.128 gives a sigma of about 1.773.
  sigma = sum / count / d2;
  return true;
}

double Mean(std::span<const double> x) {
  double s = 0.0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}

}  // namespace

// Cuts the data, RSUBDATA or the current column, into groups of present values and sets NPTS.
// Missing values are left out, so a group can be smaller than its SUBSIZE or empty, but it is
// still closed, which keeps group i - 1 matched to subgroup i.
ChartSubgroups mChartSubgroups(ChartOptions& o) {
  const double* data = o.RSUBGIVEN ? o.RSUBDATA.data() : mGetRCValuePtr(VT_COL, o.CURCOL);
  const INT4 L = o.RSUBGIVEN ? static_cast<INT4>(o.RSUBDATA.size()) : mFGetRCRowCt(VT_COL, o.CURCOL, 0);
  ChartSubgroups groups;
  groups.reserve(static_cast<size_t>(std::max(o.NSUBG, 0)), static_cast<size_t>(std::max(L, 0)));
  bool warned = false;
  o.NPTS = o.NSUBG;
  for (INT4 i = 1; i <= o.NSUBG; ++i) {
    const INT4 start = o.SUBSTART[static_cast<size_t>(i - 1)];
    INT4 n = o.SUBSIZE[static_cast<size_t>(i - 1)];
    // SUBSTART counts from 0. With 10 rows, a subgroup of 5 starting at 8 is cut to 2 values; the
    // warning appears once per call.
    if (start + n > L) {
      n = std::max(L - start, 0);
      if (!warned) mChartNote({"* WARNING * Column size not multiple ", "of subgroup size or extra subscript"});
      warned = true;
    }
    // Box-Cox with the lambda of the subgroup's stage (MA and EWMA: the first).
    const INT4 stage = o.KIND == qc::kMA || o.KIND == qc::kEWMA ? 1 : Stage(o, i);
    for (INT4 r = start; r < start + n; ++r)
      if (mIsPresentValue(data[r])) groups.add(qcchart::BoxCox(o, data[r], stage));
    groups.endGroup();
    // The subgroup that reaches the end of the data is the last point, even when it was cut short;
    // later subgroups are dropped from NPTS.
    if (start + n >= L) {
      o.NPTS = i;
      break;
    }
  }
  return groups;
}

// Without given ranges one range covers all points, so NPTS must be final before this runs. Given
// ranges are refused when an end lies beyond NPTS.
bool mChartRanges(ChartOptions& o, bool flush) {
  if (o.ESTGIVEN == 0) {
    o.ESTFROM.assign(1, 1);
    o.ESTTO.assign(1, o.NPTS);
  }
  for (INT4 to : o.ESTTO) {
    if (to > o.NPTS) {
      mPutError("Estimate parameters out of range.");
      if (flush) OUTFLUSH();
      return false;
    }
  }
  return true;
}

// Both ends of a range are included, and a stage of 0 accepts points of every stage.
bool mInEstimation(const ChartOptions& o, INT4 point, INT4 stage) {
  if (stage >= 1 && Stage(o, point) != stage) return false;
  for (size_t r = 0; r < o.ESTFROM.size(); ++r)
    if (point >= o.ESTFROM[r] && point <= o.ESTTO[r]) return true;
  return false;
}

// Changes the plotted limits in place; a missing bound leaves its side alone. Series calls this
// only where centre and sigma are present, since a missing upper limit would compare as above the
// bound and be replaced by it.
void QCCLIPLIM(ChartOptions& o, INT4 point, INT4 upperSeries, INT4 lowerSeries) {
  double& upper = o.Plot(upperSeries, point);
  double& lower = o.Plot(lowerSeries, point);
  if (o.SLIMUPPER != kMissingValue && upper >= o.SLIMUPPER) upper = o.SLIMUPPER;
  if (o.SLIMLOWER != kMissingValue && lower <= o.SLIMLOWER) lower = o.SLIMLOWER;
}

// Unlike mMovingRangeSigma, which the individuals charts use, this first insists on subgroups of
// one value and words the error for no windows accordingly.
bool QCAMRSIG(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma) {
  if (!SizesOfOne(o, stage)) return false;
  return AverageMovingRange(o, stage, values, sigma, "Subgroup size must be 1.");
}

bool mMovingRangeSigma(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma) {
  return AverageMovingRange(o, stage, values, sigma, kCannotProcess);
}

bool QCMMRSIG(ChartOptions& o, INT4 stage, std::span<const double> values, double& sigma) {
  if ((o.KIND == qc::kXbar || o.KIND == qc::kMA || o.KIND == qc::kEWMA) && !SizesOfOne(o, stage)) return false;
  std::vector<double> ranges;
  Windows(o, stage, values, [&](double range) { ranges.push_back(range); });
  if (ranges.empty()) {
    mPutError(kCannotProcess);
    OUTFLUSH();
    return false;
  }
  std::sort(ranges.begin(), ranges.end());
  const size_t r = ranges.size();
  // An even count averages the two middle ranges: 1, 2, 4 and 7 give (2 + 4) / 2 = 3, and with
  // RSPAN 2 sigma is 3 / 0.954, about 3.145.
  const double median = r % 2 == 1 ? ranges[(r - 1) / 2] : (ranges[r / 2 - 1] + ranges[r / 2]) / 2.0;
  double d2 = 0.0, d3 = 0.0, d4 = 0.0;
  QCRANGECONST(o.RSPAN, d2, d3, d4);
  if (Failed()) return false;
  sigma = median / d4;
  return true;
}

// Averages the estimates range / d2 of the subgroups, weighted by the inverse of their relative
// variance. With equal sizes the weights cancel, leaving the mean range over d2. PTIDX must hold
// the subgroup sizes by then.
bool QCRBARSIG(ChartOptions& o, INT4 stage, const ChartSubgroups& groups, double& sigma) {
  if (!mChartRanges(o, true)) return false;
  double A = 0.0, B = 0.0;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const INT4 m = o.PTIDX[static_cast<size_t>(i - 1)];
    if (m < 2 || !mInEstimation(o, i, stage)) continue;
    const std::span<const double> x = groups[static_cast<size_t>(i - 1)];
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    double d2 = 0.0, d3 = 0.0, d4 = 0.0;
    QCRANGECONST(m, d2, d3, d4);
    // A subgroup above 100 values has no constants, so it ends the whole estimate instead of being
    // skipped.
    if (Failed()) return false;
    // For m = 2 the weight is (1.128 / 0.8525)^2, about 1.75; larger subgroups, whose ranges are
    // relatively steadier, count for more.
    const double f = (d2 / d3) * (d2 / d3);
    A += f * (*hi - *lo) / d2;
    B += f;
  }
  // Every weight is positive, so a zero sum means that no subgroup of two or more values
  // qualified.
  if (B == 0.0) return mPutError(kCannotProcess), false;
  sigma = A / B;
  return true;
}

bool QCSBARSIG(ChartOptions& o, INT4 stage, const ChartSubgroups& groups, double& sigma) {
  if (!mChartRanges(o, true)) return false;
  double A = 0.0, B = 0.0;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const INT4 m = o.PTIDX[static_cast<size_t>(i - 1)];
    // The mean is read only to see whether the point has a statistic, so Plot(1, i) or PTVAL must
    // be filled before the call; the deviations use a mean computed afresh from the group.
    const double mean = o.KIND == qc::kXbar ? o.Plot(1, i) : o.PTVAL[static_cast<size_t>(i - 1)];
    if (m < 2 || !mIsPresentValue(mean) || !mInEstimation(o, i, stage)) continue;
    const std::span<const double> x = groups[static_cast<size_t>(i - 1)];
    const double xbar = Mean(x);
    double ss = 0.0;
    for (double v : x) ss += (v - xbar) * (v - xbar);
    double c4 = 0.0, c5 = 0.0;
    QCC4C5(m, c4, c5);
    // The inverse of the relative variance of s / c4, about 1.75 for m = 2. The divisor stays
    // above 0 because c4 is below 1.
    const double w = c4 * c4 / (1.0 - c4 * c4);
    // Adds w times s / c4, the subgroup's own unbiased estimate of sigma, so that A / B is their
    // weighted mean.
    A += w * std::sqrt(ss / (m - 1)) / c4;
    B += w;
  }
  if (B == 0.0) return mPutError(kCannotProcess), false;
  sigma = A / B;
  return true;
}
