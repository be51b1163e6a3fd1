// The X-bar, S and R charts: the plotted statistic of every subgroup, the process
// mean and sigma of every stage, the centre line and limits of every point.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcConstants.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;
constexpr std::string_view kCannotProcess = "Could not process command with the provided data";
using Groups = std::vector<std::vector<double>>;

bool Present(double x) { return x < kMissingValue; }

// Nearest whole number, halves away from zero.
INT4 Nearest(double v) { return static_cast<INT4>(v >= 0.0 ? v + 0.5 : v - 0.5); }

size_t At(INT4 i) { return static_cast<size_t>(i - 1); }

// Row i of a column, the missing value beyond its end.
double Row(INT4 column, INT4 i) {
  if (i > mFGetRCRowCt(VT_COL, column, 0)) return kMissingValue;
  return mGetRCValuePtr(VT_COL, column)[i - 1];
}

// The pooled sums over the estimated subgroups of the stage whose statistic is
// present: SS of the deviations from the subgroup means and d = sum (m - 1).
struct Pooled {
  double ss = 0.0, weighted = 0.0;
  INT4 d = 0, N = 0;
};

Pooled PooledSums(const ChartOptions& o, const Groups& groups, INT4 stage, bool xbar) {
  Pooled p;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const double statistic = xbar ? o.Plot(1, i) : o.PTVAL[At(i)];
    if (!Present(statistic) || !mInEstimation(o, i, stage)) continue;
    const std::vector<double>& x = groups[At(i)];
    double mean = 0.0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    for (double v : x) p.ss += (v - mean) * (v - mean);
    p.d += static_cast<INT4>(x.size()) - 1;
    p.N += static_cast<INT4>(x.size());
    p.weighted += mean * static_cast<double>(x.size());
  }
  return p;
}

double PooledSigma(const Pooled& p) {
  double c4 = 0.0, c5 = 0.0;
  QCC4C5(p.d + 1, c4, c5);
  return std::sqrt(p.ss / p.d) / c4;
}

// Subgroup statistics: series 1, PTVAL (the means) and PTIDX (the sizes, -1 where
// there is no statistic). A statistic needs at least `fewest` values.
void Statistics(ChartOptions& o, const Groups& groups, INT4 fewest, double (*statistic)(const std::vector<double>&)) {
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const std::vector<double>& x = groups[At(i)];
    const INT4 m = static_cast<INT4>(x.size());
    const bool has = m >= fewest && (o.KIND != qc::kR || m <= 100);
    double mean = 0.0;
    for (double v : x) mean += v;
    o.Plot(1, i) = has ? statistic(x) : kMissingValue;
    o.PTVAL[At(i)] = has ? mean / m : kMissingValue;
    o.PTIDX[At(i)] = has ? m : -1;
  }
}

double MeanOf(const std::vector<double>& x) {
  double s = 0.0;
  for (double v : x) s += v;
  return s / static_cast<double>(x.size());
}
double StdDevOf(const std::vector<double>& x) {
  const double mean = MeanOf(x);
  double ss = 0.0;
  for (double v : x) ss += (v - mean) * (v - mean);
  return std::sqrt(ss / static_cast<double>(x.size() - 1));
}
double RangeOf(const std::vector<double>& x) {
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  return *hi - *lo;
}

// SUBGROUP sizes replace the limit sizes; false after an internal fault.
bool SubgroupSizes(ChartOptions& o) {
  if (o.SUBGGIVEN != 1) return true;
  if (o.SUBGKIND != 1 && o.SUBGKIND != 3) return REPERR(msg::kSystemError, kSevere), false;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const double v = o.SUBGKIND == 1 ? o.SUBGVAL : Row(Nearest(o.SUBGVAL), i);
    o.PTIDX[At(i)] = Present(v) ? Nearest(v) : -1;
  }
  return true;
}

// The horizontal lines, the limits and the centre line of every point: the centre
// and the sigma of the statistic at point i (the missing value where none).
template <class Centre, class Spread>
void Series(ChartOptions& o, Centre centre, Spread spread, bool raiseToZero) {
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    for (INT4 j = 1; j <= o.NHLIN && o.HLINGIVEN; ++j) {
      const double v = o.HLINVAL[At(j)];
      o.Plot(j + 1, i) = o.HLINKIND[At(j)] == 1 ? v : Row(Nearest(v), i);
    }
    if (o.HLINGIVEN && !o.SLIMGIVEN) continue;
    const double c = centre(i), s = spread(i);
    auto limits = [&](double K, INT4 up, INT4 low) {
      const bool has = Present(c) && Present(s);
      o.Plot(up, i) = has ? c + K * s : kMissingValue;
      o.Plot(low, i) = has ? c - K * s : kMissingValue;
      if (o.SLIMGIVEN && has) QCCLIPLIM(o, i, up, low);
      if (raiseToZero && has && o.Plot(low, i) < 0.0) o.Plot(low, i) = 0.0;
    };
    if (!o.SLIMGIVEN) {
      limits(3.0, 2, 3);
      o.Plot(4, i) = c;
      continue;
    }
    for (INT4 k = 1; k <= o.NSLIM; ++k) limits(o.SLIMVAL[At(k)], o.NHLIN + 1 + k, o.NHLIN + o.NSLIM + 1 + k);
    o.Plot(o.NHLIN + 2 * o.NSLIM + 2, i) = c;
  }
}

// At BRIEF 6: "MU = " mu ", SIGMA = " sigma, or the sigma alone (mu missing).
void ParameterLine(double mu, double sigma) {
  if (mOutputLine().BriefLevel != 6) return;
  if (Present(mu)) {
    OUTTEXT(5, "MU = ");
    OUTREAL(mu, 8, 3);
    OUTTEXT(2, ", ");
  }
  OUTTEXT(8, "SIGMA = ");
  OUTREAL(sigma, 8, 3);
  OUTLINE();
}

// LIMVARY, and the limit size shared by the stage's points (0 when they differ).
INT4 CommonSize(ChartOptions& o, INT4 stage) {
  INT4 first = 0;
  bool seen = false, same = true;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    if (o.STAGE[At(i)] != stage) continue;
    const INT4 n = o.PTIDX[At(i)];
    if (seen && n != first) same = false;
    if (!seen) first = n, seen = true;
  }
  if (!same) o.LIMVARY = 1;
  return same ? first : 0;
}

// The limit size of the stage's last point whose size is at least 2.
INT4 LastSize(const ChartOptions& o, INT4 stage) {
  INT4 n = 0;
  for (INT4 i = 1; i <= o.NPTS; ++i)
    if (o.STAGE[At(i)] == stage && o.PTIDX[At(i)] >= 2) n = o.PTIDX[At(i)];
  return n;
}

double Given(const std::vector<double>& values, INT4 stage) {
  return values.size() == 1 ? values[0] : values[static_cast<size_t>(stage - 1)];
}

void Prepare(ChartOptions& o, const Groups&) {
  o.PTVAL.assign(static_cast<size_t>(o.NPTS), kMissingValue);
  o.PTIDX.assign(static_cast<size_t>(o.NPTS), -1);
  o.LIMVARY = 0;
  o.CENTRE.assign(static_cast<size_t>(o.NSTAGE), kMissingValue);
  o.SIGMA.assign(static_cast<size_t>(o.NSTAGE), kMissingValue);
}

// Sigma of an S or R chart's stage from the options, the given value or the pool.
bool SpreadSigma(ChartOptions& o, const Groups& groups, INT4 s, bool useBar, double& sigma) {
  if (o.SIGGIVEN == 1) return sigma = Given(o.SIGVAL, s), true;
  if (useBar) return o.KIND == qc::kS ? QCSBARSIG(o, s, groups, sigma) : QCRBARSIG(o, s, groups, sigma);
  const Pooled p = PooledSums(o, groups, s, false);
  if (p.d < 1) return mChartError(kCannotProcess), false;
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
    centre = a * sg, spread = b * sg;
  };
  auto centre = [&](INT4 i) { double c, s; factors(i, c, s); return c; };
  auto spread = [&](INT4 i) { double c, s; factors(i, c, s); return s; };
  Series(o, centre, spread, true);
  if (Failed()) return;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine(kMissingValue, sigma[At(s)]);
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    CommonSize(o, s);
    double a = 0.0, b = 0.0;
    const INT4 n = LastSize(o, s);
    if (n >= 2 && constants(n, a, b)) {
      o.CENTRE[At(s)] = a * sigma[At(s)];
      o.SIGMA[At(s)] = b * sigma[At(s)];
    }
  }
}

}  // namespace

void XBARCALC(ChartOptions& o, WorkArea& WORK) {
  const Groups groups = mChartSubgroups(o);
  Prepare(o, groups);
  Statistics(o, groups, 1, MeanOf);
  if (!mChartRanges(o, true)) return;
  std::vector<double> mu(static_cast<size_t>(o.NSTAGE)), sigma(static_cast<size_t>(o.NSTAGE));
  const std::span<const double> means(o.PLOT.data(), static_cast<size_t>(o.NPTS));
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    const Pooled p = PooledSums(o, groups, s, true);
    if (o.MUGIVEN == 1) {
      mu[At(s)] = Given(o.MUVAL, s);
    } else if (p.N < 1) {
      mChartError(kCannotProcess);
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
    if (o.MMR == 1) {
      ok = QCMMRSIG(o, s, means, sg);
    } else if (o.RBAR == 1) {
      ok = QCRBARSIG(o, s, groups, sg);
    } else if (o.SBAR == 1) {
      ok = QCSBARSIG(o, s, groups, sg);
    } else if (p.d >= 1) {
      sg = PooledSigma(p);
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
    return n > 0 ? sigma[At(o.STAGE[At(i)])] / std::sqrt(static_cast<double>(n)) : kMissingValue;
  };
  Series(o, centre, spread, false);
  if (o.PARACOL > 0) {
    COLALC(2, o.PARACOL, 0, 0, WORK);
    if (Failed()) return;
    double* column = mGetRCValuePtr(VT_COL, o.PARACOL);
    column[0] = mu[0], column[1] = sigma[0];
  }
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine(mu[At(s)], sigma[At(s)]);
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    const INT4 n = CommonSize(o, s);
    o.CENTRE[At(s)] = mu[At(s)];
    o.SIGMA[At(s)] = n > 0 ? sigma[At(s)] / std::sqrt(static_cast<double>(n)) : sigma[At(s)];
  }
}

void SCHARTCALC(ChartOptions& o, WorkArea&) {
  const Groups groups = mChartSubgroups(o);
  Prepare(o, groups);
  Statistics(o, groups, 2, StdDevOf);
  SpreadChart(o, groups, o.SBAR == 1, [](INT4 n, double& a, double& b) {
    QCC4C5(n, a, b);
    return !Failed();
  });
}

void RCHARTCALC(ChartOptions& o, WorkArea&) {
  for (INT4 i = 1; i <= o.NSUBG; ++i)
    if (o.SUBSIZE[At(i)] > 100) return mChartError("Subgroup size must be less than or equal to 100.");
  const Groups groups = mChartSubgroups(o);
  Prepare(o, groups);
  Statistics(o, groups, 2, RangeOf);
  SpreadChart(o, groups, o.RBAR == 1, [](INT4 n, double& a, double& b) {
    double d4 = 0.0;
    QCRANGECONST(n, a, b, d4);
    return !Failed();
  });
}
