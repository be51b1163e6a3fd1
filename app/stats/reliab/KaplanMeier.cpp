// Kaplan-Meier estimates, the characteristics of the variable and the empirical
// hazard of one problem, with their tables (see NonParametric.h).
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/NonParametric.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Turns one problem's grouped life data into the product-limit survival curve, its mean and
// quartiles, the empirical hazard, and the printed tables of these. KMEST starts by resetting the
// estimates, so it has to run before KMHAZARD, which appends one hazard per failure group and so
// stays parallel to the failure times. The survival table also reads lower and upper limits that
// KMEST does not fill; the caller needs them at full length, as SURVCI forms them, before KMPRINT
// runs at brief 2 or more. A quantity that cannot be formed stays at the missing value throughout.
constexpr double kM = kMissingValue;

// A survival value reached through a product may miss 0.75, 0.5 or 0.25 by a few
// units in the last place; 1e-12 lets such a value count as reaching it.
constexpr double kQuartileSlack = 1e-12;

// Keeps the first time at which the fall from 1 reaches `fall`, since q is set only while it is
// still missing. One step can settle several quartiles: a drop from 0.8 to 0.4 makes the fall 0.6,
// which sets Q1 and the median at the same time.
void Quartile(double S, double t, double fall, double& q) {
  if (!mWithinMissingSize(q) && 1.0 - S >= fall - kQuartileSlack) q = t;
}

}  // namespace

void KMEST(const LifeGroups& g, KaplanMeierEstimates& km, RiskTables* tables) {
  km = KaplanMeierEstimates{};
  km.mean = km.seMean = km.q1 = km.median = km.q3 = kM;
  double n = g.N, S = 1.0, G = 0.0, mean = 0.0, previous = 0.0, D = 0.0;
  // Every array is taken at its final size at once: growing them point by point
  // costs more than the estimates (fresh pages and copies).
  size_t points = 0;
  for (INT4 i = 0; i < g.m; ++i) points += g.kind[i] == kCensExact ? 1 : 0;
  ScratchVector<double> area;  // cumulative area under S up to each failure time
  for (auto* v : {&area, &km.time, &km.atRisk, &km.failed, &km.surv, &km.se}) v->reserve(points);
  if (tables != nullptr) {
    *tables = RiskTables{};
    tables->groupTime.reserve(static_cast<size_t>(g.m));
    tables->groupAtRisk.reserve(static_cast<size_t>(g.m));
    tables->failTime.reserve(points);
    tables->failCount.reserve(points);
  }
  for (INT4 i = 0; i < g.m; ++i) {
    const double t = g.start[i];
    // The number at risk goes in before this group's count is taken off, so a group counts as at
    // risk at its own time.
    if (tables != nullptr) tables->groupTime.push_back(t), tables->groupAtRisk.push_back(n);
    if (g.kind[i] == kCensExact) {
      const double d = g.count[i];
      const double before = S;
      // With 10 at risk and 2 failures the curve is multiplied by 0.8.
      S *= 1.0 - d / n;
      Quartile(S, t, 0.25, km.q1);
      Quartile(S, t, 0.5, km.median);
      Quartile(S, t, 0.75, km.q3);
      if (tables != nullptr) tables->failTime.push_back(t), tables->failCount.push_back(d);
      double se = 0.0;
      // When everyone still at risk fails, S is 0 and the variance term would divide by zero, so
      // the standard error stays 0.
      if (n > d) {
        G += d / ((n - d) * n);
        se = S * std::sqrt(G);
      }
      // The curve is flat at its old height until t, so the strip uses S from before the drop.
      // Single failures at 1, 2, 3 and 4 give 1 + 0.75 + 0.5 + 0.25 = 2.5, their plain average.
      mean += (t - previous) * before;
      area.push_back(mean);
      previous = t;
      D += d;
      km.time.push_back(t), km.atRisk.push_back(n), km.failed.push_back(d);
      km.surv.push_back(S), km.se.push_back(se);
    }
    n -= g.count[i];
  }
  const size_t k = km.time.size();
  // Without any failure the mean, its error and the quartiles stay missing and the arrays empty.
  if (k == 0) return;
  km.mean = mean;
  // A_i, the area beyond t_i up to the last failure time, is the whole area less
  // the area up to t_i; the last failure point does not enter.
  double V = 0.0;
  for (size_t i = 0; i + 1 < k; ++i) {
    const double A = mean - area[i], ni = km.atRisk[i], di = km.failed[i];
    if (ni > di) V += A * A * di / ((ni - di) * ni);
  }
  // The factor D / (D - 1) corrects for the number of failures, 5/4 for five; a single failure
  // would divide by zero and leaves the error missing.
  if (D > 1.0) km.seMean = std::sqrt(V * D / (D - 1.0));
}

void KMHAZARD(const LifeGroups& g, KaplanMeierEstimates& km) {
  km.hazard.clear();
  km.hazard.reserve(km.time.size());
  double n = g.N;
  for (INT4 i = 0; i < g.m; ++i) {
    if (g.kind[i] == kCensExact) {
      n -= g.count[i];
      // The hazard is the reciprocal of the number left after the group plus one: of 5 units, a
      // first group of 2 failures leaves 3 and gives 1/4.
      km.hazard.push_back(1.0 / (n + 1.0));
    } else if (g.kind[i] == kCensRight) {
      n -= g.count[i];
    } else {
      mLifeTestAssert("090650");
      return;
    }
  }
}

void SURVCI(INT4 n, const double* estimate, const double* se, double z, double* lower, double* upper) {
  for (INT4 i = 0; i < n; ++i) {
    lower[i] = upper[i] = kM;
    if (!mWithinMissingSize(estimate[i]) || !mWithinMissingSize(se[i])) continue;
    // The limits are cut to the range of a probability, 0 to 1.
    lower[i] = std::max(0.0, estimate[i] - z * se[i]);
    upper[i] = std::min(1.0, estimate[i] + z * se[i]);
  }
}

void SURVFIELDS(double S, double se, double lower, double upper) {
  OUTSKIP(7);
  OUTREAL(S, 6, 4);
  OUTSKIP(6);
  OUTREAL(se, 6, 4);
  OUTSKIP(4);
  OUTREAL(lower, 6, 4);
  OUTSKIP(4);
  OUTREAL(upper, 6, 4);
  OUTLINE();
}

void CHARCI(INT4 kind, double level, double z, double estimate, double se) {
  double lower = kM, upper = kM;
  // The lower limit is cut at 0 because the estimate is a time; the upper one has no bound.
  if (mWithinMissingSize(estimate) && mWithinMissingSize(se))
    lower = std::max(0.0, estimate - z * se), upper = estimate + z * se;
  OUTSKIP(14);
  mPutText("Standard");
  OUTSKIP(8);
  OUTREAL(level, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  if (kind == 1) {
    OUTSKIP(6);
    mPutText("Mean");
  } else {
    OUTSKIP(4);
    mPutText("Median");
  }
  OUTSKIP(7);
  mPutText("Error");
  OUTSKIP(7);
  mPutText("lower");
  OUTSKIP(7);
  mPutText("upper");
  OUTLINE();
  const double values[] = {estimate, se, lower, upper};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) OUTSKIP(2);
    mLifeValue(values[i]);
  }
  OUTLINE();
  OUTLINE();
}

namespace {

void Characteristics(double level, double z, const KaplanMeierEstimates& km) {
  mPutText("Characteristics of Variable");
  OUTLINE();
  OUTLINE();
  CHARCI(1, level, z, km.mean, km.seMean);
  mPutText("Median = ");
  mLifeValue(km.median);
  OUTLINE();
  mPutText("IQR =    ");
  // The range needs both quartiles; a curve that never falls to 0.25 has no Q3 and prints as
  // missing.
  mLifeValue(mWithinMissingSize(km.q1) && mWithinMissingSize(km.q3) ? km.q3 - km.q1 : kM);
  OUTSKIP(2);
  mPutText("Q1 = ");
  mLifeValue(km.q1);
  OUTSKIP(2);
  mPutText("Q3 = ");
  mLifeValue(km.q3);
  OUTLINE();
  OUTLINE();
}

void Table(double level, const KaplanMeierEstimates& km) {
  mPutText("Kaplan-Meier Estimates");
  OUTLINE();
  OUTLINE();
  OUTSKIP(14);
  mPutText("Number");
  OUTSKIP(4);
  mPutText("Number");
  OUTSKIP(5);
  mPutText("Survival");
  OUTSKIP(4);
  mPutText("Standard");
  OUTSKIP(5);
  OUTREAL(level, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  mPutText("      Time   at Risk    Failed  Probability       Error     Lower     Upper");
  OUTLINE();
  for (size_t i = 0; i < km.time.size(); ++i) {
    mLifeValue(km.time[i]);
    OUTSKIP(2);
    OUTINT(static_cast<INT4>(km.atRisk[i]), 8);
    OUTSKIP(2);
    OUTINT(static_cast<INT4>(km.failed[i]), 8);
    SURVFIELDS(km.surv[i], km.se[i], km.lower[i], km.upper[i]);
  }
  OUTLINE();
}

void HazardTable(const KaplanMeierEstimates& km) {
  mPutText("Empirical Hazard Function");
  OUTLINE();
  OUTLINE();
  OUTSKIP(18);
  mPutText("Hazard");
  OUTLINE();
  mPutText("      Time     Estimates");
  OUTLINE();
  for (size_t i = 0; i < km.time.size() && i < km.hazard.size(); ++i) {
    mLifeValue(km.time[i]);
    OUTSKIP(4);
    mLifeValue(km.hazard[i]);
    OUTLINE();
  }
  OUTLINE();
}

}  // namespace

void KMPRINT(INT4 brief, double level, double z, const KaplanMeierEstimates& km) {
  if (brief < 1) return;
  Characteristics(level, z, km);
  if (km.time.empty()) return;
  if (brief >= 2) Table(level, km);
  if (brief >= 3) HazardTable(km);
}
