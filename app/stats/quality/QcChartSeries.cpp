// The computations' shared steps (see QcChartSeries.h).
#include "stats/quality/QcChartSeries.h"

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/quality/QcConstants.h"
#include "worksheet/VariableRef.h"

namespace qcchart {

// The cast cuts toward zero, so the half takes the sign of v: 2.5 gives 3 and -2.5 gives -3.
INT4 Nearest(double v) { return static_cast<INT4>(v >= 0.0 ? v + 0.5 : v - 0.5); }

// Rows count from 1; a row past the column's end reads as missing, so a short column is never
// overrun.
double Row(INT4 column, INT4 i) {
  if (i > mFGetRCRowCt(VT_COL, column, 0)) return kMissingValue;
  return mGetRCValuePtr(VT_COL, column)[i - 1];
}

// A single value serves every stage; otherwise the list is indexed by stage, from 1.
double Given(const std::vector<double>& values, INT4 stage) {
  return values.size() == 1 ? values[0] : values[static_cast<size_t>(stage - 1)];
}

Pooled PooledSums(const ChartOptions& o, const Groups& groups, INT4 stage, bool xbar) {
  Pooled p;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const double statistic = xbar ? o.Plot(1, i) : o.PTVAL[At(i)];
    if (!mIsPresentValue(statistic) || !mInEstimation(o, i, stage)) continue;
    const std::span<const double> x = groups[At(i)];
    double mean = 0.0;
    for (double v : x) mean += v;
    // Each subgroup is centred on its own mean, so shifts between subgroups stay out of ss: {1, 3}
    // and {11, 13} give ss 4 and d 2.
    mean /= static_cast<double>(x.size());
    for (double v : x) p.ss += (v - mean) * (v - mean);
    p.d += static_cast<INT4>(x.size()) - 1;
    p.N += static_cast<INT4>(x.size());
    p.weighted += mean * static_cast<double>(x.size());
  }
  return p;
}

// Needs p.d above 0, as it divides by it; c4 is taken at d + 1, the sample size that has d degrees
// of freedom.
double PooledSigma(const Pooled& p) {
  double c4 = 0.0, c5 = 0.0;
  QCC4C5(p.d + 1, c4, c5);
  return std::sqrt(p.ss / p.d) / c4;
}

// Runs before SubgroupSizes and CommonSize: the first fills PTIDX, and the second only ever raises
// LIMVARY.
void Prepare(ChartOptions& o) {
  o.PTVAL.assign(static_cast<size_t>(o.NPTS), kMissingValue);
  o.PTVAL2.assign(static_cast<size_t>(o.NPTS), kMissingValue);
  o.PTIDX.assign(static_cast<size_t>(o.NPTS), -1);
  o.LIMVARY = 0;
  o.CENTRE.assign(static_cast<size_t>(o.NSTAGE), kMissingValue);
  o.SIGMA.assign(static_cast<size_t>(o.NSTAGE), kMissingValue);
}

bool SubgroupSizes(ChartOptions& o) {
  if (o.SUBGGIVEN != 1) return true;
  if (o.SUBGKIND != 1 && o.SUBGKIND != 3) return REPERR(msg::kSystemError, sev::kSevere), false;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const double v = o.SUBGKIND == 1 ? o.SUBGVAL : Row(Nearest(o.SUBGVAL), i);
    o.PTIDX[At(i)] = mIsPresentValue(v) ? Nearest(v) : -1;
  }
  return true;
}

// Sizes 5, 5, 4 return 0 and mark the whole chart as varying; a -1 (no size) counts as a size of
// its own. A stage without points also returns 0, but leaves LIMVARY alone.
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

void ParameterLine(std::initializer_list<std::pair<std::string_view, double>> parts) {
  if (mOutputLine().BriefLevel != 6) return;
  for (const auto& [text, value] : parts) {
    mPutText(text);
    OUTREAL(value, 8, 3);
  }
  OUTLINE();
}

double BoxCox(const ChartOptions& o, double x, INT4 stage) {
  if (o.BOXCVAL.empty() || !mIsPresentValue(x)) return x;
  // A stage below 1 takes the first stage's lambda.
  const double lambda = Given(o.BOXCVAL, stage < 1 ? 1 : stage);
  return lambda == 0.0 ? std::log(x) : std::pow(x, lambda);
}

}  // namespace qcchart
