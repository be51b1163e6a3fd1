// The actuarial estimates of one problem and their tables (see Actuarial.h).
#include "stats/reliab/Actuarial.h"

#include <algorithm>
#include <cmath>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

constexpr double kM = kMissingValue;

// Returns false so that a caller can report and give up in one statement, "return Refuse();".
bool Refuse() {
  mPutError("Actuarial method cannot be performed on these data.");
  return false;
}

// 1e-14 times the largest magnitude of the finite endpoints (ENDPTTOL, ARRTOL).
double EndTolerance(const std::vector<double>& e) {
  // An open end holds the missing value and is passed over, as its size would swamp the tolerance.
  // Endpoints 0, 100 and 500 give 5e-12; no finite endpoint gives 0.
  double big = 0.0;
  for (double x : e)
    if (mWithinMissingSize(x)) big = std::max(big, std::fabs(x));
  return 1e-14 * big;
}

// x lies below the endpoint by more than its tolerance (an open end is above all).
bool Below(double x, double endpoint, double tau) {
  // The relative part scales with x and tau covers an x near 0. A time equal to an endpoint within
  // tolerance is not below it and so falls into the next interval.
  return !mWithinMissingSize(endpoint) || x < endpoint - (std::fabs(x) * 1e-12 + tau);
}

// A missing y equals nothing. The relative part scales with x alone, so a comparison of 0.0 with
// an endpoint rests wholly on tau.
bool Equal(double x, double y, double tau) {
  return mWithinMissingSize(y) && std::fabs(x - y) <= std::fabs(x) * 1e-12 + tau;
}

// LTESEP on the sorted user endpoints: 0 in front unless one equals 0; an open end
// when the largest time reaches the last endpoint.
void LTESEP(std::vector<double>& e, const LifeGroups& g) {
  const double tau = EndTolerance(e);
  // With endpoints {10, 20} and a largest time of 25 the result is {0, 10, 20, missing}.
  if (std::none_of(e.begin(), e.end(), [&](double x) { return Equal(0.0, x, tau); })) e.insert(e.begin(), 0.0);
  // Takes the last group's start as the largest time, so it needs at least one group and groups in
  // ascending order.
  const double T = g.start[g.m - 1];
  if (!Below(T, e.back(), tau)) e.push_back(kM);
}

// LTABEP: the endpoints of start/end data, the interval-censored groups first, then
// the left-censored ones. Two values are equal within |x| 1e-12. With no endpoint
// yet the left-censored units give {0, R}; otherwise 0 is put in front once and R,
// which must not exceed the first endpoint above 0, becomes an endpoint, so no
// interval has width 0.
bool LTABEP(const LifeGroups& g, double leftUnits, std::vector<double>& e) {
  const auto same = [](double x, double y) { return std::fabs(x - y) <= std::fabs(x) * 1e-12; };
  // leftEnd stays missing until the first left-censored group is met; M gathers the largest time
  // of the groups that are neither interval- nor left-censored.
  double leftEnd = kM, M = -kM;
  for (INT4 i = 0; i < g.m; ++i) {
    const double L = g.start[i], R = g.end[i];
    switch (g.kind[i]) {
      case kCensInterval:
        // The lower end of the first interval is entered only when there are no left-censored
        // units: [10, 20] then gives {0, 10, 20}. With such units only 20 is entered here, and the
        // left-censored branch supplies 0 and its own R.
        if (leftUnits <= 0.0 && e.empty()) {
          if (L > 0.0) e.push_back(0.0);
          e.push_back(L);
        }
        // Intervals must not overlap: after one ending at 20, one that starts at 15 is refused,
        // while a start at 20 is accepted.
        if (!e.empty() && L < e.back() && !same(L, e.back())) return Refuse();
        e.push_back(R);
        break;
      case kCensLeft:
        // All left-censored groups must share one upper end. That end is already among the
        // endpoints, so a repeat adds nothing.
        if (mWithinMissingSize(leftEnd)) {
          if (!same(R, leftEnd)) return Refuse();
          break;
        }
        leftEnd = R;
        std::sort(e.begin(), e.end());
        if (e.empty() || !same(e.front(), 0.0)) e.insert(e.begin(), 0.0);
        if (e.size() >= 2 && R > e[1] && !same(R, e[1])) return Refuse();
        // With {20} from the intervals and R = 10, the 0 put in front gives {0, 20} and this line
        // makes it {0, 10, 20}. Without intervals {0} becomes {0, R}.
        if (e.size() < 2 || !same(R, e[1])) e.insert(e.begin() + 1, R);
        break;
      default:
        M = std::max(M, L);
        break;
    }
  }
  std::sort(e.begin(), e.end());  // EPSORT
  // A time at the last endpoint already needs the open interval, because an interval does not
  // include its upper end.
  if (!e.empty() && M >= e.back() - std::fabs(e.back()) * 1e-12) e.push_back(kM);
  // One interval takes two endpoints; data with neither interval- nor left-censored groups leave e
  // empty and end here.
  if (e.size() < 2) return Refuse();
  return true;
}

// The first interval (0-based) whose upper endpoint x lies below.
size_t IntervalOf(double x, const std::vector<double>& e, double tau) {
  // Intervals hold their lower end but not their upper: with {0, 10, 20} a time of 10 belongs to
  // interval 1. A time past every endpoint goes into the last interval. At least two endpoints are
  // needed, or the size arithmetic would wrap.
  for (size_t i = 0; i + 1 < e.size(); ++i)
    if (Below(x, e[i + 1], tau)) return i;
  return e.size() - 2;
}

// ACTCOUNT: d, w and (start/end form) the units censored exactly at an endpoint;
// trailing intervals without failures or withdrawals are dropped.
void ACTCOUNT(INT4 startEndForm, const LifeGroups& g, ActuarialEstimates& a, std::vector<double>& c) {
  // This is a reference, so the trimming at the end shortens e as well; the interval count is
  // taken before that.
  const std::vector<double>& e = a.e;
  const size_t intervals = e.size() - 1;
  const double tau = EndTolerance(e);
  a.failed.assign(intervals, 0.0), a.withdrawn.assign(intervals, 0.0);
  // Indexed by endpoint and not by interval. It keeps its full length when intervals are dropped,
  // so c[i] still belongs to the same endpoint.
  c.assign(e.size(), 0.0);
  for (INT4 j = 0; j < g.m; ++j) {
    const double u = g.count[j], t = g.start[j];
    const INT4 kind = g.kind[j];
    // With a single time column every unit that is not an exact failure counts as withdrawn,
    // whichever way it was censored.
    if (startEndForm == 0) {
      (kind == kCensExact ? a.failed : a.withdrawn)[IntervalOf(t, e, tau)] += u;
    } else if (kind == kCensExact) {
      a.failed[IntervalOf(t, e, tau)] += u;
    } else if (kind == kCensLeft) {
      // LTABEP made the common upper end of these units the second endpoint, so their failures lie
      // in the first interval.
      a.failed[0] += u;
    } else if (kind == kCensRight) {
      // A unit censored right at an endpoint lived through the interval below it. It goes into c,
      // and ACTEST takes it out before the next interval begins. The search starts at 1, which
      // leaves 0 free to mean no match.
      size_t at = 0;
      for (size_t i = 1; i < e.size() && at == 0; ++i)
        if (Equal(t, e[i], tau)) at = i;
      if (at != 0) c[at] += u;
      else a.withdrawn[IntervalOf(t, e, tau)] += u;
    } else {
      const double R = g.end[j];
      // Interval-censored units are placed by their upper end: with {0, 10, 20}, R = 10 stays in
      // interval 0 and R = 20 moves to interval 1. The bound i + 2 < e.size() stops the walk at
      // the last interval.
      size_t i = 0;
      while (i + 2 < e.size() && mWithinMissingSize(e[i + 1]) && R > e[i + 1] + (std::fabs(R) * 1e-12 + tau)) ++i;
      a.failed[i] += u;
    }
  }
  // Each interval leaves together with its upper endpoint, which keeps e one longer than the
  // counts. An open interval that caught no units disappears here too.
  while (a.failed.size() > 0 && a.failed.back() == 0.0 && a.withdrawn.back() == 0.0) {
    a.failed.pop_back(), a.withdrawn.pop_back();
    a.e.pop_back();
  }
  const size_t last = a.failed.size();
  const bool open = last > 0 && mWithinMissingSize(a.e[last]) &&
                    (a.withdrawn[last - 1] > 0.0 || (startEndForm == 1 && c[last] > 0.0));
  // F adds the last endpoint to the rows in use: the residual lifetimes, the limits and the
  // survival table all run to E + F - 1.
  a.F = open ? 1 : 0;
}

// ACTEST: the estimates interval by interval.
void ACTEST(INT4 startEndForm, double N, const std::vector<double>& c, ActuarialEstimates& a) {
  const size_t intervals = a.failed.size();
  // Estimates start as missing and stay so wherever a condition below is not met, such as a width
  // for an open interval.
  for (auto* v : {&a.entering, &a.q, &a.seQ, &a.h, &a.seH, &a.f, &a.seF}) v->assign(intervals, kM);
  a.S.assign(intervals + 1, kM), a.seS.assign(intervals + 1, kM);
  a.S[0] = 1.0, a.seS[0] = 0.0;
  // n is the number still running, and G is the running sum of Greenwood's formula for the
  // variance of the survival.
  double n = N, G = 0.0;
  std::vector<double> effective(intervals, 0.0);
  for (size_t i = 0; i < intervals; ++i) {
    // Units censored at the lower endpoint do not enter this interval.
    if (startEndForm == 1) n -= c[i];
    a.entering[i] = n;
    // A withdrawn unit counts as exposed for half the interval: 100 entering, 10 failing and 20
    // withdrawn give ne = 90 and q = 10 / 90 = 0.111.
    const double d = a.failed[i], w = a.withdrawn[i], ne = n - w / 2.0;
    effective[i] = ne;
    // Without failures q is 0 and no division takes place, which also covers an interval with
    // nobody left.
    const double q = d > 0.0 ? d / ne : 0.0, p = 1.0 - q;
    a.q[i] = q;
    const double b = mWithinMissingSize(a.e[i + 1]) ? a.e[i + 1] - a.e[i] : kM;
    if (mWithinMissingSize(b)) {
      a.f[i] = a.S[i] * q / b;
      // Has to come before G is raised below: the density's error uses the sum up to the start of
      // this interval.
      if (q > 0.0) a.seF[i] = a.f[i] * std::sqrt(G + p / (ne * q));
    }
    a.S[i + 1] = a.S[i] * p;
    // When all the exposed units fail, p is 0 and the term would divide by zero, so the error of
    // the survival at the upper end stays missing.
    if (ne > 0.0 && p > 0.0) {
      G += q / (ne * p);
      a.seS[i + 1] = a.S[i + 1] * std::sqrt(G);
    }
    if (mWithinMissingSize(b)) {
      // The hazard is taken against the mean survival over the interval: q = 0.2 and b = 10 give
      // 0.4 / (1.8 * 10) = 0.0222.
      a.h[i] = 2.0 * q / ((1.0 + p) * b);
      if (q > 0.0 && ne > 0.0) {
        const double hb = a.h[i] * b / 2.0;
        a.seH[i] = a.h[i] * std::sqrt((1.0 - hb * hb) / (ne * q));
      }
    }
    if (ne > 0.0) a.seQ[i] = std::sqrt(p * q / ne);
    n -= d + w;
  }
  // Median residual lifetimes from e_i, i = 1..E + F - 2 (1-based below); the search
  // index j never moves back and passes over a survival of 0.
  const INT4 E = a.E(), last = E + a.F - 1;
  a.residual.assign(static_cast<size_t>(E), kM), a.seResidual.assign(static_cast<size_t>(E), kM);
  const auto S = [&](INT4 k) { return a.S[static_cast<size_t>(k - 1)]; };
  // Kept outside the loop: the target S(i) / 2 never rises with i, so an endpoint passed over for
  // one i cannot serve a later one.
  INT4 j = 2;
  for (INT4 i = 1; i <= E + a.F - 2; ++i) {
    const double target = S(i) / 2.0;
    for (; j <= last; ++j) {
      // The tolerance lets a survival that equals the target up to rounding count as reached.
      const double tol = std::fabs(S(j)) * 1e-12 + 1e-14;
      if (S(j) <= target + tol && S(j) > tol) break;
    }
    // Later targets are no higher, so if none is reached now the remaining lifetimes stay missing
    // as well.
    if (j > last) break;
    const size_t k = static_cast<size_t>(j - 2);  // interval j - 1
    const double b = a.e[k + 1] - a.e[k];
    // Interpolates within the interval where survival crosses the target: from 0.6 at 10 to 0.4 at
    // 20, a target of 0.5 gives 10 + 0.1 * 10 / 0.2 = 15.
    const double t50 = a.e[k] + (S(j - 1) - target) * b / (S(j - 1) - S(j));
    a.residual[static_cast<size_t>(i - 1)] = t50 - a.e[static_cast<size_t>(i - 1)];
    const double fk = a.f[k];
    // Combines the density where the median falls with the effective number at the starting
    // interval: S = 1, f = 0.02 and 100 units give 1 / (2 * 0.02 * 10) = 2.5.
    if (mWithinMissingSize(fk) && fk > 0.0 && effective[static_cast<size_t>(i - 1)] > 0.0)
      a.seResidual[static_cast<size_t>(i - 1)] = S(i) / (2.0 * fk * std::sqrt(effective[static_cast<size_t>(i - 1)]));
  }
}

}  // namespace

// The steps depend on their order: the endpoints fix the intervals, ACTCOUNT fills them, trims
// them and sets F, ACTEST reads all of that, and the limits need its survival and errors.
bool ACTEXEC(INT4 startEndForm, const std::vector<double>& ends, const LifeGroups& g, double z,
             ActuarialEstimates& a) {
  a = ActuarialEstimates{};
  if (startEndForm == 0) {
    a.e = ends;  // ACTCOPYEP: every problem starts from the endpoints as given
    std::sort(a.e.begin(), a.e.end());  // EPSORT
    LTESEP(a.e, g);
  } else {
    // Summed beforehand because LTABEP must know about left-censored units when it meets its first
    // interval group.
    double left = 0.0;
    for (INT4 i = 0; i < g.m; ++i)
      if (g.kind[i] == kCensLeft) left += g.count[i];
    if (!LTABEP(g, left, a.e)) return false;
  }
  std::vector<double> c;
  ACTCOUNT(startEndForm, g, a, c);
  ACTEST(startEndForm, g.N, c, a);
  // Rows beyond this count keep missing limits.
  const INT4 rows = a.E() + a.F - 1;
  a.lower.assign(a.S.size(), kM), a.upper.assign(a.S.size(), kM);
  SURVCI(std::min<INT4>(rows, static_cast<INT4>(a.S.size())), a.S.data(), a.seS.data(), z, a.lower.data(),
         a.upper.data());
  return true;
}

void SURVTAB(INT4 first, INT4 last, double level, const double* times, const double* S, const double* se,
             const double* lower, const double* upper) {
  // The headings appear only if there is a row to print; the closing line is written in either
  // case.
  if (last >= first) {
    OUTSKIP(15);
    mPutText("Survival");
    OUTSKIP(4);
    mPutText("Standard");
    OUTSKIP(5);
    OUTREAL(level, 4, 1);
    mPutText("% Normal CI");
    OUTLINE();
    mPutText("      Time  Probability       Error     lower     upper");
    OUTLINE();
  }
  for (INT4 i = first - 1; i < last; ++i) {
    mLifeValue(times[i]);
    SURVFIELDS(S[i], se[i], lower[i], upper[i]);
  }
  OUTLINE();
}

namespace {

void Values(std::initializer_list<double> values) {
  bool first = true;
  for (double v : values) {
    if (!first) OUTSKIP(2);
    mLifeValue(v);
    first = false;
  }
}

void ResidualTable(double level, double z, const ActuarialEstimates& a) {
  mPutText("Additional Time from Time T until 50% of Running Units Fail");
  OUTLINE();
  OUTLINE();
  OUTSKIP(12);
  mPutText("Proportion of");
  OUTSKIP(3);
  mPutText("Additional");
  OUTSKIP(4);
  mPutText("Standard");
  OUTSKIP(8);
  OUTREAL(level, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  mPutText("    Time T  Running Units         Time       Error       lower       upper");
  OUTLINE();
  // Starts at the second endpoint, since ACTPRINT reports the median from the first one
  // separately.
  for (INT4 i = 2; i <= a.E() - 1; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    const double t = a.residual[k], se = a.seResidual[k];
    // Missing lifetimes stand only at the end of the array, so the first one ends the table.
    if (!mWithinMissingSize(t)) break;
    mLifeValue(a.e[k]);
    OUTSKIP(9);
    OUTREAL(a.S[k], 6, 4);
    OUTSKIP(3);
    const bool limits = mWithinMissingSize(se);
    // The lower limit is cut at 0 because time cannot be negative: t = 3, se = 2 and z = 1.96 give
    // 0 and 6.92. Without a standard error both limits are missing.
    Values({t, se, limits ? std::max(0.0, t - z * se) : kM, limits ? t + z * se : kM});
    OUTLINE();
  }
  OUTLINE();
}

void ActuarialTable(const ActuarialEstimates& a) {
  mPutText("Actuarial Table");
  OUTLINE();
  OUTSKIP(54);
  mPutText("Conditional");
  OUTLINE();
  mPutText("         Interval         Number   Number    Number   Probability  Standard");
  OUTLINE();
  mPutText("     lower       upper  Entering   Failed  Censored    of Failure     Error");
  OUTLINE();
  for (size_t i = 0; i < a.failed.size(); ++i) {
    Values({a.e[i], a.e[i + 1]});
    OUTSKIP(1);
    // The counts are kept as double, and the cast drops any fraction for printing.
    OUTINT(static_cast<INT4>(a.entering[i]), 9);
    OUTSKIP(1);
    OUTINT(static_cast<INT4>(a.failed[i]), 8);
    OUTSKIP(2);
    OUTINT(static_cast<INT4>(a.withdrawn[i]), 8);
    OUTSKIP(8);
    OUTREAL(a.q[i], 6, 4);
    OUTSKIP(4);
    OUTREAL(a.seQ[i], 6, 4);
    OUTLINE();
  }
  OUTLINE();
}

void HazardTable(const ActuarialEstimates& a) {
  OUTSKIP(17);
  mPutText("Hazard");
  OUTSKIP(4);
  mPutText("Standard");
  OUTSKIP(5);
  mPutText("Density");
  OUTSKIP(4);
  mPutText("Standard");
  OUTLINE();
  mPutText("      Time    Estimates       Error   Estimates       Error");
  OUTLINE();
  for (size_t i = 0; i < a.failed.size(); ++i) {
    // An open interval has no midpoint, and the estimates here are listed at midpoints: 10 to 20
    // is shown at 15.
    if (!mWithinMissingSize(a.e[i + 1])) continue;
    mLifeValue((a.e[i] + a.e[i + 1]) / 2.0);
    OUTSKIP(3);
    Values({a.h[i], a.seH[i], a.f[i], a.seF[i]});
    OUTLINE();
  }
  OUTLINE();
}

}  // namespace

// Each level adds to the one below: 1 prints the median and residual lifetimes, 2 the actuarial
// and survival tables, 3 the hazard table.
void ACTPRINT(INT4 brief, double level, double z, const ActuarialEstimates& a) {
  if (brief < 1) return;
  const double median = a.residual.empty() ? kM : a.residual[0];
  if (mWithinMissingSize(median)) {
    mPutText("Characteristics of Variable");
    OUTLINE();
    OUTLINE();
    CHARCI(2, level, z, median, a.seResidual[0]);
    // The size test comes first, so residual[1] is read only when it exists.
    if (a.E() > 2 && mWithinMissingSize(a.residual[1])) ResidualTable(level, z, a);
  }
  if (brief < 2) return;
  ActuarialTable(a);
  // The survival table begins at row 2, because the first endpoint is fixed at survival 1 with
  // error 0.
  const INT4 last = a.E() + a.F - 1;
  SURVTAB(2, last, level, a.e.data(), a.S.data(), a.seS.data(), a.lower.data(), a.upper.data());
  if (brief >= 3) HazardTable(a);
}
