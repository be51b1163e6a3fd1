// The individuals and moving-range charts: every observation is a point; sigma
// comes from the moving ranges of RSPAN consecutive observations (their mean over
// d2, or with MMR their median over d4) within each stage.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"
#include "stats/quality/QcConstants.h"
#include "worksheet/VariableRef.h"

namespace {

using namespace qcchart;

constexpr std::string_view kCannotProcess = "Could not process command with the provided data";

// The observations of the column, each with the Box-Cox power of its point's
// stage; false (after the error) when RSPAN does not fit the column.
bool Observations(ChartOptions& o, std::vector<double>& x) {
  o.NPTS = mFGetRCRowCt(VT_COL, o.CURCOL, 0);
  if (o.RSPAN < 2 || o.RSPAN > o.NPTS) return mPutError("Illegal RSPAN value"), false;
  Prepare(o);
  const double* data = mGetRCValuePtr(VT_COL, o.CURCOL);
  x.clear();
  for (INT4 i = 1; i <= o.NPTS; ++i) x.push_back(BoxCox(o, data[i - 1], o.STAGE[At(i)]));
  return mChartRanges(o, false);
}

// Sigma of the observations of stage s: given, from the median moving range (MMR)
// or from the average moving range.
bool ProcessSigma(ChartOptions& o, INT4 s, const std::vector<double>& x, double& sigma) {
  if (o.SIGGIVEN == 1) return sigma = Given(o.SIGVAL, s), true;
  if (o.MMR == 1) return QCMMRSIG(o, s, x, sigma) && !Failed();
  return mMovingRangeSigma(o, s, x, sigma) && !Failed();
}

}  // namespace

void ICHARTCALC(ChartOptions& o, WorkArea&) {
  std::vector<double> x;
  if (!Observations(o, x)) return;
  for (INT4 i = 1; i <= o.NPTS; ++i) o.Plot(1, i) = x[At(i)];
  std::vector<double> mu(static_cast<size_t>(o.NSTAGE)), sigma(static_cast<size_t>(o.NSTAGE));
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    double sum = 0.0;
    INT4 count = 0;
    for (INT4 i = 1; i <= o.NPTS; ++i)
      if (mIsPresentValue(x[At(i)]) && mInEstimation(o, i, s)) sum += x[At(i)], ++count;
    if (count == 0) return mPutError(kCannotProcess);
    mu[At(s)] = o.MUGIVEN == 1 ? Given(o.MUVAL, s) : sum / count;
    if (!ProcessSigma(o, s, x, sigma[At(s)])) return;
  }
  Series(o, [&](INT4 i) { return mu[At(o.STAGE[At(i)])]; }, [&](INT4 i) { return sigma[At(o.STAGE[At(i)])]; });
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    ParameterLine({{"MU = ", mu[At(s)]}, {", SIGMA = ", sigma[At(s)]}});
    o.CENTRE[At(s)] = mu[At(s)];
    o.SIGMA[At(s)] = sigma[At(s)];
  }
}

void MRCHARTCALC(ChartOptions& o, WorkArea&) {
  std::vector<double> x;
  if (!Observations(o, x)) return;
  const INT4 w = o.RSPAN;
  // A window ends at the RSPAN-th point of its stage or later, so that it never
  // spans two stages.
  INT4 inStage = 0;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    inStage = i > 1 && o.STAGE[At(i)] == o.STAGE[At(i - 1)] ? inStage + 1 : 1;
    double& range = o.Plot(1, i);
    range = kMissingValue;
    if (inStage < w) continue;
    const auto first = x.begin() + (i - w), last = x.begin() + i;
    if (std::any_of(first, last, [](double v) { return !mIsPresentValue(v); })) continue;
    const auto [lo, hi] = std::minmax_element(first, last);
    range = *hi - *lo;
  }
  double d2 = 0.0, d3 = 0.0, d4 = 0.0;
  QCRANGECONST(w, d2, d3, d4);
  std::vector<double> sigma(static_cast<size_t>(o.NSTAGE));
  for (INT4 s = 1; s <= o.NSTAGE && !Failed(); ++s) {
    if (!ProcessSigma(o, s, x, sigma[At(s)])) return;
    o.CENTRE[At(s)] = d2 * sigma[At(s)];
    o.SIGMA[At(s)] = d3 * sigma[At(s)];
  }
  if (Failed()) return;
  Series(
      o, [&](INT4 i) { return o.CENTRE[At(o.STAGE[At(i)])]; }, [&](INT4 i) { return o.SIGMA[At(o.STAGE[At(i)])]; },
      FloorZero{});
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine({{"SIGMA = ", sigma[At(s)]}});
}
