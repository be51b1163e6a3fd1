// The moving-average and EWMA charts: one mean and one sigma for the whole column
// (stages do not apply), and limits that follow the standard error of each
// plotted value.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartSeries.h"

namespace {

using namespace qcchart;

constexpr std::string_view kCannotProcess = "Could not process command with the provided data";

// The subgroup means (PTVAL) and their counts of present values (PTIDX, -1 for
// none).
Groups Means(ChartOptions& o) {
  Groups groups = mChartSubgroups(o);
  Prepare(o);
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const std::span<const double> x = groups[At(i)];
    if (x.empty()) continue;
    double sum = 0.0;
    for (double v : x) sum += v;
    o.PTVAL[At(i)] = sum / static_cast<double>(x.size());
    o.PTIDX[At(i)] = static_cast<INT4>(x.size());
  }
  return groups;
}

// The process mean and sigma over the estimation ranges, and the pooled standard
// deviation (0 unless sigma came from it); a given SIGMA or MU replaces the
// estimate, which is made all the same.
bool Estimate(ChartOptions& o, const Groups& groups, double& mu, double& sp, double& sigma) {
  if (!mChartRanges(o, false)) return false;
  const Pooled p = PooledSums(o, groups, 0, false);
  if (p.N <= 0) return mPutError(kCannotProcess), false;
  mu = p.weighted / p.N;
  sp = 0.0;
  const std::span<const double> means(o.PTVAL);
  bool ok = true;
  if (o.MMR == 1) {
    ok = QCMMRSIG(o, 0, means, sigma);
  } else if (o.RBAR == 1) {
    ok = QCRBARSIG(o, 0, groups, sigma);
  } else if (o.SBAR == 1) {
    ok = QCSBARSIG(o, 0, groups, sigma);
  } else if (p.d >= 1) {
    sp = std::sqrt(p.ss / p.d);
    sigma = PooledSigma(p);
    if (o.RSPGIVEN == 1) o.RSPGIVEN = -1;
  } else {
    ok = QCAMRSIG(o, 0, means, sigma);
  }
  if (!ok || Failed()) return false;
  if (o.SIGGIVEN == 1) sigma = o.SIGFIRST;
  if (o.MUGIVEN == 1) mu = o.MUFIRST;
  return true;
}

// The centre line and the limits mu +- K * scale * PTVAL2(i).
void Limits(ChartOptions& o, double mu, double scale) {
  o.CENTRE.assign(1, mu);
  Series(o, [mu](INT4) { return mu; },
         [&o, scale](INT4 i) { return mIsPresentValue(o.PTVAL2[At(i)]) ? scale * o.PTVAL2[At(i)] : kMissingValue; });
}

// The standard-error factors of the moving averages: sqrt(sum 1/m_j) / w_i over
// the window's points whose size is above 0.
void AverageFactors(ChartOptions& o) {
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const INT4 w = std::min(i, o.SPAN);
    double sum = 0.0;
    bool any = false;
    for (INT4 j = i - w + 1; j <= i; ++j) {
      const INT4 m = o.PTIDX[At(j)];
      if (m > 0) sum += 1.0 / m, any = true;
    }
    o.PTVAL2[At(i)] = any ? std::sqrt(sum) / w : kMissingValue;
  }
}

// The standard errors of the EWMA values (sigma included).
void EwmaErrors(ChartOptions& o, double sigma) {
  const double w = o.WEIGHT;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    double& e = o.PTVAL2[At(i)];
    e = kMissingValue;
    if (w == 1.0) {
      const INT4 m = o.PTIDX[At(i)];
      if (m > 0) e = sigma * std::sqrt(1.0 / m);
      continue;
    }
    double sum = 0.0, power = 1.0;
    bool any = false;
    for (INT4 j = 1; j <= i; ++j, power *= (1.0 - w) * (1.0 - w)) {
      const INT4 m = o.PTIDX[At(i - j + 1)];
      if (m > 0) sum += power / m, any = true;
    }
    if (any) e = w * sigma * std::sqrt(sum);
  }
}

}  // namespace

void MACHARTCALC(ChartOptions& o, WorkArea&) {
  if (o.SPAN > o.NPTS) return mPutError(kCannotProcess);
  const Groups groups = Means(o);
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    const INT4 w = std::min(i, o.SPAN);
    double sum = 0.0;
    bool all = true;
    for (INT4 j = i - w + 1; j <= i; ++j) all = all && mIsPresentValue(o.PTVAL[At(j)]), sum += o.PTVAL[At(j)];
    o.Plot(1, i) = all ? sum / w : kMissingValue;
  }
  AverageFactors(o);
  for (INT4 i = 1; i <= o.NPTS; ++i)
    if (!mIsPresentValue(o.Plot(1, i))) o.PTVAL2[At(i)] = kMissingValue;
  double mu = 0.0, sp = 0.0, sigma = 0.0;
  if (!Estimate(o, groups, mu, sp, sigma)) return;
  if (o.SUBGGIVEN == 1) {
    if (!SubgroupSizes(o)) return;
    AverageFactors(o);
  }
  Limits(o, mu, sigma);
  ParameterLine({{"MU", mu}, {", SP", sp}, {", SIGMA", sigma}});
}

void EWMACALC(ChartOptions& o, WorkArea&) {
  if (o.WEIGHT < 0.0) return mPutError("Weight subcommand not specified");
  if (o.WEIGHT > 1.0) return REPERR(msg::kSystemError, sev::kSevere);
  const Groups groups = Means(o);
  for (INT4 i = 1; i <= o.NPTS; ++i)
    if (!mIsPresentValue(o.PTVAL[At(i)])) return mPutError("Could not process command with missing subgroup mean.");
  double mu = 0.0, sp = 0.0, sigma = 0.0;
  if (!Estimate(o, groups, mu, sp, sigma)) return;
  double z = mu;
  for (INT4 i = 1; i <= o.NPTS; ++i) o.Plot(1, i) = z = (1.0 - o.WEIGHT) * z + o.WEIGHT * o.PTVAL[At(i)];
  if (!SubgroupSizes(o)) return;
  EwmaErrors(o, sigma);
  Limits(o, mu, 1.0);
  ParameterLine({{"MU = ", mu}, {", SP = ", sp}, {", SIGMA = ", sigma}});
}
