// The X-bar, S and R charts: the plotted statistic of every subgroup, the process
// mean and sigma of every stage, the centre line and limits of every point.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"
#include "stats/quality/QcConstants.h"
#include "worksheet/VariableRef.h"

namespace {

using namespace qcchart;

// Computes one statistic per subgroup, a sigma per stage, and from these the centre line and
// limits of every point. Each chart forms its subgroups, calls Prepare, and lets Statistics fill
// series 1, PTVAL and PTIDX before any sigma is estimated. The limits read PTIDX as it stands
// after SubgroupSizes, so that call has to come between the estimates and Series. At the end
// CENTRE and SIGMA receive one value per stage, on the scale of the plotted statistic.
constexpr std::string_view kCannotProcess = "Could not process command with the provided data";

// Subgroup statistics: series 1, PTVAL (the means) and PTIDX (the sizes, -1 where
// there is no statistic). A statistic needs at least `fewest` values.
void Statistics(ChartOptions& o, const Groups& groups, INT4 fewest, double (*statistic)(std::span<const double>)) {
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const std::span<const double> x = groups[At(i)];
    const INT4 m = static_cast<INT4>(x.size());
    const bool has = m >= fewest && (o.KIND != qc::kR || m <= 100);
    double mean = 0.0;
    for (double v : x) mean += v;
    // The statistic is called only with enough values, which keeps StdDevOf from dividing by zero
    // and RangeOf from reading an empty span. On an S or R chart a subgroup of one value becomes a
    // missing point of size -1.
    o.Plot(1, i) = has ? statistic(x) : kMissingValue;
    o.PTVAL[At(i)] = has ? mean / m : kMissingValue;
    o.PTIDX[At(i)] = has ? m : -1;
  }
}

double MeanOf(std::span<const double> x) {
  double s = 0.0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}
// Needs at least two values: 2, 4, 6 have mean 4 and squared deviations summing to 8, so the
// result is sqrt(8 / 2) = 2.
double StdDevOf(std::span<const double> x) {
  const double mean = MeanOf(x);
  double ss = 0.0;
  for (double v : x) ss += (v - mean) * (v - mean);
  return std::sqrt(ss / static_cast<double>(x.size() - 1));
}
double RangeOf(std::span<const double> x) {
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  return *hi - *lo;
}

// The limit size of the stage's last point whose size is at least 2.
INT4 LastSize(const ChartOptions& o, INT4 stage) {
  // Stays 0 when the stage has no such point; sizes 5, 3, -1 give 3.
  INT4 n = 0;
  for (INT4 i = 1; i <= o.NPTS; ++i)
    if (o.STAGE[At(i)] == stage && o.PTIDX[At(i)] >= 2) n = o.PTIDX[At(i)];
  return n;
}

// Sigma of an S or R chart's stage from the options, the given value or the pool.
bool SpreadSigma(ChartOptions& o, const Groups& groups, INT4 s, bool useBar, double& sigma) {
  if (o.SIGGIVEN == 1) return sigma = Given(o.SIGVAL, s), true;
  if (useBar) return o.KIND == qc::kS ? QCSBARSIG(o, s, groups, sigma) : QCRBARSIG(o, s, groups, sigma);
  const Pooled p = PooledSums(o, groups, s, false);
  // Unlike XBARCALC, there is no fallback to an estimate from the means here.
  if (p.d < 1) return mPutError(kCannotProcess), false;
  sigma = PooledSigma(p);
  return true;
}

// The S and R charts: the centre and the spread of the statistic from the
// constants of size n (c4 and c5, or d2 and d3).
template <class Constants>
void SpreadChart(ChartOptions& o, const Groups& groups, bool useBar, Constants constants) {
  std::vector<double> sigma(static_cast<size_t>(o.NSTAGE));
  if (!mChartRanges(o, false)) return;
  for (INT4 s = 1; s <= o.NSTAGE; ++s)
    if (!SpreadSigma(o, groups, s, useBar, sigma[At(s)])) return;
  if (!SubgroupSizes(o)) return;
  auto factors = [&](INT4 i, double& centre, double& spread) {
    const INT4 n = o.PTIDX[At(i)];
    centre = spread = kMissingValue;
    if (n < 2) return;
    double a = 0.0, b = 0.0;
    if (!constants(n, a, b)) return;
    const double sg = sigma[At(o.STAGE[At(i)])];
    // With sigma 2 and constants 0.94 and 0.34, the centre is 1.88 and the spread 0.68.
    centre = a * sg, spread = b * sg;
  };
  auto centre = [&](INT4 i) { double c, s; factors(i, c, s); return c; };
  auto spread = [&](INT4 i) { double c, s; factors(i, c, s); return s; };
  Series(o, centre, spread, FloorZero{});
  // A failure of the constants reaches Series only as missing values, so the recorded error is
  // caught here before any parameter is printed.
  if (Failed()) return;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine({{"SIGMA = ", sigma[At(s)]}});
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    CommonSize(o, s);
    double a = 0.0, b = 0.0;
    const INT4 n = LastSize(o, s);
    // Without a usable size the stage's CENTRE and SIGMA keep the values they had.
    if (n >= 2 && constants(n, a, b)) {
      o.CENTRE[At(s)] = a * sigma[At(s)];
      o.SIGMA[At(s)] = b * sigma[At(s)];
    }
  }
}

}  // namespace

void XBARCALC(ChartOptions& o, WorkArea& WORK) {
  const Groups groups = mChartSubgroups(o);
  Prepare(o);
  Statistics(o, groups, 1, MeanOf);
  if (!mChartRanges(o, true)) return;
  std::vector<double> mu(static_cast<size_t>(o.NSTAGE)), sigma(static_cast<size_t>(o.NSTAGE));
  // A view into PLOT, not a copy: PLOT must not be resized while the estimates use it, and missing
  // means stay in it as kMissingValue.
  const std::span<const double> means(o.PLOT.data(), static_cast<size_t>(o.NPTS));
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    const Pooled p = PooledSums(o, groups, s, true);
    if (o.MUGIVEN == 1) {
      mu[At(s)] = Given(o.MUVAL, s);
    } else if (p.N < 1) {
      mPutError(kCannotProcess);
      return OUTFLUSH();
    } else {
      mu[At(s)] = p.weighted / p.N;
    }
    if (o.SIGGIVEN == 1) {
      sigma[At(s)] = Given(o.SIGVAL, s);
      continue;
    }
    double& sg = sigma[At(s)];
    bool ok = true;
    // A requested method goes before the pool, MMR first, then RBAR, then SBAR. The pool needs p.d
    // of at least 1; otherwise, as with subgroups of one value each, sigma comes from the plotted
    // means.
    if (o.MMR == 1) {
      ok = QCMMRSIG(o, s, means, sg);
    } else if (o.RBAR == 1) {
      ok = QCRBARSIG(o, s, groups, sg);
    } else if (o.SBAR == 1) {
      ok = QCSBARSIG(o, s, groups, sg);
    } else if (p.d >= 1) {
      sg = PooledSigma(p);
      // Records that the pool was used although RSPGIVEN was 1; the value stays nonzero, and later
      // stages leave it alone.
      if (o.RSPGIVEN == 1) o.RSPGIVEN = -1;
    } else {
      ok = QCAMRSIG(o, s, means, sg);
    }
    if (!ok || Failed()) return;
  }
  if (!SubgroupSizes(o)) return;
  auto centre = [&](INT4 i) { return mu[At(o.STAGE[At(i)])]; };
  auto spread = [&](INT4 i) {
    const INT4 n = o.PTIDX[At(i)];
    // Sigma 6 with n = 4 gives a spread of 3, so limits widen for smaller subgroups.
    return n > 0 ? sigma[At(o.STAGE[At(i)])] / std::sqrt(static_cast<double>(n)) : kMissingValue;
  };
  Series(o, centre, spread);
  if (o.PARACOL > 0) {
    COLALC(2, o.PARACOL, 0, 0, WORK);
    if (Failed()) return;
    double* column = mGetRCValuePtr(VT_COL, o.PARACOL);
    // Holds the first stage only; QCSTAGES sets PARACOL to 0, so a staged chart skips this block.
    column[0] = mu[0], column[1] = sigma[0];
  }
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine({{"MU = ", mu[At(s)]}, {", SIGMA = ", sigma[At(s)]}});
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    const INT4 n = CommonSize(o, s);
    o.CENTRE[At(s)] = mu[At(s)];
    // Without a positive common size, the process sigma is stored undivided.
    o.SIGMA[At(s)] = n > 0 ? sigma[At(s)] / std::sqrt(static_cast<double>(n)) : sigma[At(s)];
  }
}

void SCHARTCALC(ChartOptions& o, WorkArea&) {
  const Groups groups = mChartSubgroups(o);
  Prepare(o);
  Statistics(o, groups, 2, StdDevOf);
  SpreadChart(o, groups, o.SBAR == 1, [](INT4 n, double& a, double& b) {
    QCC4C5(n, a, b);
    return !Failed();
  });
}

void RCHARTCALC(ChartOptions& o, WorkArea&) {
  // Tests the subgroup sizes as laid out, before any statistic is computed.
  for (INT4 i = 1; i <= o.NSUBG; ++i)
    if (o.SUBSIZE[At(i)] > 100) return mPutError("Subgroup size must be less than or equal to 100.");
  const Groups groups = mChartSubgroups(o);
  Prepare(o);
  Statistics(o, groups, 2, RangeOf);
  SpreadChart(o, groups, o.RBAR == 1, [](INT4 n, double& a, double& b) {
    double d4 = 0.0;
    QCRANGECONST(n, a, b, d4);
    return !Failed();
  });
}
