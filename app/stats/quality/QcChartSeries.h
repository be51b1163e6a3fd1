// What the chart computations share once their statistic is formed: given
// parameters of a stage, the pooled standard deviation, the SUBGROUP limit sizes,
// the plot series of the limit lines, the parameter lines at output detail level 6
// and the Box-Cox power of a value.
#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "stats/quality/ControlChartParts.h"

namespace qcchart {

using Groups = ChartSubgroups;

inline size_t At(INT4 i) { return static_cast<size_t>(i - 1); }

// Nearest whole number, halves away from zero.
INT4 Nearest(double v);
// Row i of a column, the missing value beyond its end.
double Row(INT4 column, INT4 i);
// The given value (MU, SIGMA, P, BOXCOX) of a stage: one value serves every stage.
double Given(const std::vector<double>& values, INT4 stage);

// The pooled sums over the estimated subgroups of the stage (0: every stage) whose
// statistic is present (series 1 for XBAR, else the means PTVAL): SS of the
// deviations from the subgroup means, d = sum (m - 1), N = sum m and sum m * mean.
struct Pooled {
  double ss = 0.0, weighted = 0.0;
  INT4 d = 0, N = 0;
};
Pooled PooledSums(const ChartOptions& o, const Groups& groups, INT4 stage, bool xbar);
// sqrt(SS / d) / c4(d + 1); d at least 1.
double PooledSigma(const Pooled& p);

// Resets PTVAL, PTIDX, PTVAL2, LIMVARY and the per-stage centre and sigma.
void Prepare(ChartOptions& o);
// SUBGROUP sizes replace the limit sizes PTIDX of a subgroup chart; false after an
// internal fault (message 63).
bool SubgroupSizes(ChartOptions& o);
// Sets LIMVARY when the limit sizes of the stage's points differ; the size they
// share, or 0.
INT4 CommonSize(ChartOptions& o, INT4 stage);

// One parameter line at output detail level 6: each text followed by its value in
// 8 columns with 3 decimals.
void ParameterLine(std::initializer_list<std::pair<std::string_view, double>> parts);

// x raised to the Box-Cox power of the stage (its natural logarithm for 0); x
// itself when no lambdas were given or x is missing.
double BoxCox(const ChartOptions& o, double x, INT4 stage);

// A bound on the limits of a point (the P chart's 0 and 1, the counts' 0), applied
// before or after the SLIMITS clipping.
struct NoBound {
  void operator()(INT4, double&, double&) const {}
};
struct FloorZero {
  void operator()(INT4, double&, double& lower) const {
    if (lower < 0.0) lower = 0.0;
  }
};

// The horizontal lines, the limits and the centre line of every point from the
// centre and the sigma of the statistic at point i (limits missing where either
// is missing).
template <class Centre, class Spread, class Bound = NoBound>
void Series(ChartOptions& o, Centre centre, Spread spread, Bound bound = {}, bool boundFirst = false) {
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    for (INT4 j = 1; j <= o.NHLIN && o.HLINGIVEN; ++j) {
      const double v = o.HLINVAL[At(j)];
      o.Plot(j + 1, i) = o.HLINKIND[At(j)] == 1 ? v : Row(Nearest(v), i);
    }
    if (o.HLINGIVEN && !o.SLIMGIVEN) continue;
    const double c = centre(i), s = spread(i);
    auto limits = [&](double K, INT4 up, INT4 low) {
      const bool has = mIsPresentValue(c) && mIsPresentValue(s);
      o.Plot(up, i) = has ? c + K * s : kMissingValue;
      o.Plot(low, i) = has ? c - K * s : kMissingValue;
      if (!has) return;
      if (boundFirst) bound(i, o.Plot(up, i), o.Plot(low, i));
      if (o.SLIMGIVEN) QCCLIPLIM(o, i, up, low);
      if (!boundFirst) bound(i, o.Plot(up, i), o.Plot(low, i));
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

}  // namespace qcchart
