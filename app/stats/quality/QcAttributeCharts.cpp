// The attribute charts: proportions (P) and numbers (NP) defective out of sample
// sizes, counts of defects (C) and defects per unit (U). The parameter of a stage
// is the mean over its usable points unless P or MU gives it; sigma follows by the
// binomial or Poisson rule, and the P, NP and U limits follow each point's size.
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"
#include "worksheet/VariableRef.h"

namespace {

using namespace qcchart;

constexpr INT4 kColumn = 3;

// The counts and sizes of the column being charted; the sizes are reals so that
// the U chart's unit counts stay unrounded (the P and NP sizes are whole numbers).
struct Attributes {
  std::vector<double> x, n;
  bool Usable(INT4 i) const { return mIsPresentValue(x[At(i)]) && n[At(i)] > 0.0; }
};

// The sample sizes or unit counts of every point from the command's last argument
// (or, after the estimate, from SUBGROUP): a column gives row i, -1 where it is
// missing; a constant serves every point. P and NP round to whole numbers.
void Sizes(const ChartOptions& o, Attributes& a, bool subgroup) {
  const size_t last = static_cast<size_t>(o.NCOLS);
  const bool column = subgroup ? o.SUBGKIND != 1 : o.SIZEKINDS[last] == kColumn;
  const double value = subgroup ? o.SUBGVAL : o.KIND == qc::kU ? o.UCOLS[last] : o.COLS[last];
  const bool round = o.KIND != qc::kU;
  a.n.assign(static_cast<size_t>(o.NPTS), -1.0);
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const double v = column ? Row(Nearest(value), i) : value;
    if (mIsPresentValue(v)) a.n[At(i)] = round ? Nearest(v) : v;
  }
}

Attributes Read(ChartOptions& o) {
  Attributes a;
  o.NPTS = mFGetRCRowCt(VT_COL, o.CURCOL, 0);
  Prepare(o);
  for (INT4 i = 1; i <= o.NPTS; ++i) a.x.push_back(Row(o.CURCOL, i));
  if (o.KIND == qc::kC) {
    a.n.assign(a.x.size(), 1.0);
  } else {
    Sizes(o, a, false);
  }
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const bool rate = o.KIND == qc::kP || o.KIND == qc::kU;
    o.Plot(1, i) = !a.Usable(i) ? kMissingValue : rate ? a.x[At(i)] / a.n[At(i)] : a.x[At(i)];
  }
  return a;
}

// The parameter of every stage: given, or the mean over its usable estimated
// points (C: per point, the others per unit of size). False after an error.
bool Parameters(ChartOptions& o, const Attributes& a, std::vector<double>& theta) {
  if (!mChartRanges(o, false)) return false;
  theta.assign(static_cast<size_t>(o.NSTAGE), kMissingValue);
  const bool proportion = o.KIND == qc::kP || o.KIND == qc::kNP;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    double sx = 0.0, sn = 0.0;
    for (INT4 i = 1; i <= o.NPTS; ++i)
      if (a.Usable(i) && mInEstimation(o, i, s)) sx += a.x[At(i)], sn += a.n[At(i)];
    if (o.MUGIVEN == 1) {
      theta[At(s)] = Given(proportion ? o.PVAL : o.MUVAL, s);
      continue;
    }
    if (sn <= 0.0) {
      mPutError(proportion ? "Could not process command with the provided data"
                             : "Not enough data to estimate parameters");
      return false;
    }
    theta[At(s)] = sx / sn;
  }
  return true;
}

// The standard error of the plotted statistic at a usable point.
double StandardError(const ChartOptions& o, double theta, double n) {
  switch (o.KIND) {
    case qc::kP: return std::sqrt(theta * (1.0 - theta) / n);
    case qc::kNP: return std::sqrt(theta * (1.0 - theta) * n);
    case qc::kU: return std::sqrt(theta / n);
    default: return std::sqrt(theta);
  }
}

// The standard errors PTVAL2, LIMVARY, and the sigma of every stage whose sizes
// are all equal: the standard error of its last usable point (missing when it has
// none, and the stage is then not tested).
void Errors(ChartOptions& o, const Attributes& a, const std::vector<double>& theta) {
  o.LIMVARY = 0;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    bool seen = false, same = true;
    double first = 0.0;
    for (INT4 i = 1; i <= o.NPTS; ++i) {
      if (o.STAGE[At(i)] != s) continue;
      const double n = a.n[At(i)];
      if (seen && n != first) same = false;
      if (!seen) first = n, seen = true;
      o.PTVAL2[At(i)] = a.Usable(i) ? StandardError(o, theta[At(s)], n) : kMissingValue;
      if (a.Usable(i)) o.SIGMA[At(s)] = o.PTVAL2[At(i)];
    }
    if (!same) o.LIMVARY = 1;
    o.CENTRE[At(s)] = theta[At(s)];
    if (o.KIND == qc::kC) o.SIGMA[At(s)] = std::sqrt(theta[At(s)]);
  }
}

// NP with constant limits: the centre and sigma of the plotted counts of each
// stage, from the size of its first point that has one.
void CountCentres(ChartOptions& o, const Attributes& a, const std::vector<double>& theta) {
  if (o.LIMVARY != 0) return;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    for (INT4 i = 1; i <= o.NPTS; ++i) {
      if (o.STAGE[At(i)] != s || a.n[At(i)] <= 0.0) continue;
      const double n = a.n[At(i)], p = theta[At(s)];
      o.CENTRE[At(s)] = n * p;
      o.SIGMA[At(s)] = std::sqrt(n * p * (1.0 - p));
      break;
    }
  }
}

void AttributeChart(ChartOptions& o, WorkArea& WORK) {
  Attributes a = Read(o);
  std::vector<double> theta;
  if (!Parameters(o, a, theta)) return;
  if (o.SUBGGIVEN == 1) {
    if (o.KIND == qc::kC) return REPERR(msg::kSystemError, sev::kSevere);
    Sizes(o, a, true);
  }
  Errors(o, a, theta);
  auto stageTheta = [&](INT4 i) { return theta[At(o.STAGE[At(i)])]; };
  auto spread = [&](INT4 i) { return o.PTVAL2[At(i)]; };
  switch (o.KIND) {
    case qc::kP:
      Series(o, stageTheta, spread, [](INT4, double& upper, double& lower) {
        if (upper > 1.0) upper = 1.0;
        if (lower < 0.0) lower = 0.0;
      }, true);
      break;
    case qc::kNP:
      Series(o, [&](INT4 i) { return a.Usable(i) ? a.n[At(i)] * stageTheta(i) : kMissingValue; }, spread,
             [&a](INT4 i, double& upper, double& lower) {
               if (upper > a.n[At(i)]) upper = a.n[At(i)];
               if (lower < 0.0) lower = 0.0;
             });
      break;
    case qc::kC:
      Series(o, stageTheta, [&](INT4 i) { return std::sqrt(stageTheta(i)); }, FloorZero{});
      break;
    default:
      Series(o, stageTheta, spread, FloorZero{});
  }
  if (o.PARACOL > 0 && (o.KIND == qc::kP || o.KIND == qc::kU)) {
    COLALC(1, o.PARACOL, 0, 0, WORK);
    if (Failed()) return;
    mGetRCValuePtr(VT_COL, o.PARACOL)[0] = theta.back();
  }
  const bool proportion = o.KIND == qc::kP || o.KIND == qc::kNP;
  for (INT4 s = 1; s <= o.NSTAGE; ++s) ParameterLine({{proportion ? "P = " : "MU = ", theta[At(s)]}});
  if (o.KIND == qc::kNP) CountCentres(o, a, theta);
}

}  // namespace

void PCHARTCALC(ChartOptions& o, WorkArea& WORK) { AttributeChart(o, WORK); }
void NPCHARTCALC(ChartOptions& o, WorkArea& WORK) { AttributeChart(o, WORK); }
void CCHARTCALC(ChartOptions& o, WorkArea& WORK) { AttributeChart(o, WORK); }
void UCHARTCALC(ChartOptions& o, WorkArea& WORK) { AttributeChart(o, WORK); }
