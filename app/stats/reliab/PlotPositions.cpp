// Plotting positions of data in one time column (see PlotPositions.h).
#include "stats/reliab/PlotPositions.h"

#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "kernels/GuardedMath.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliablogistic/LifeOutput.h"

// PLOTPOS sizes x and z by this count, so it must agree with what PLOTTIMES and PLOTPROB write.
// Exact groups of 2, 1 and 4 units give 7 points under tie rule 1 and 3 points under the others.
void NFAIL(const INT4& m, const INT4* kinds, const double* counts, const INT4& tieRule, INT4& r) {
  r = 0;
  for (INT4 i = 0; i < m; ++i)
    if (kinds[i] == kCensExact) r += tieRule == 1 ? static_cast<INT4>(counts[i]) : 1;
}

void PLOTTIMES(const INT4& dist, const INT4& tieRule, const INT4& m, const double* times, const INT4* kinds,
               const double* counts, double* x) {
  const bool logTime = dist == kLdLognormalE || dist == kLdLognormal10 || dist == kLdLoglogistic ||
                       dist == kLdWeibull || dist == kLdExponential;
  INT4 k = 0;
  for (INT4 i = 0; i < m; ++i) {
    if (kinds[i] != kCensExact) continue;
    // The floor keeps a zero or negative time from reaching a logarithm later.
    const double t = logTime && times[i] <= 1e-12 ? 1e-12 : times[i];
    const INT4 copies = tieRule == 1 ? static_cast<INT4>(counts[i]) : 1;
    for (INT4 c = 0; c < copies; ++c) x[k++] = t;
  }
}

void PLOTPROB(const INT4& dist, const INT4& method, const INT4& tieRule, const INT4& m, const double& N,
              const INT4* kinds, const double* counts, ScratchVector<double>& prob, double* z, double& lo,
              double& hi) {
  // n is the number still at risk and S the survival so far; the groups must come in ascending
  // time order. With N = 4 and one first failure, method 3 starts from 5, so p = 0.8 and the point
  // lies at 0.2.
  double n = method == 3 ? N + 1.0 : N;
  const double a = method == 4 ? 0.25 : 0.0;
  double S = 1.0;
  ScratchVector<double> list;
  list.reserve(static_cast<size_t>(m) + 1);
  // The leading 1 is the survival before the first failure. It serves as the previous value in the
  // steps below and is dropped when prob is filled.
  list.push_back(1.0);
  for (INT4 i = 0; i < m; ++i) {
    if (kinds[i] == kCensExact) {
      const double d = counts[i], p = 1.0 - d / (n + a);
      if (tieRule == 1) {
        const double b = list.back();
        // The d tied units descend from b to S p in equal steps: N = 4 and d = 2 under method 2
        // give 0.75 and 0.5.
        for (INT4 k = 1; k <= static_cast<INT4>(d); ++k) list.push_back(b - k * (b - S * p) / d);
      } else if (tieRule == 2) {
        // One point at the mean of the tied steps: for n = 4 and d = 2, 1 - 3/8 = 0.625, midway
        // between 0.75 and 0.5.
        list.push_back(method == 1 ? S * (1.0 + p) / 2.0 : S * (1.0 - (d + 1.0) / (2.0 * n)));
      } else if (tieRule == 3) {
        list.push_back(method == 1 ? S * p + (S - S * p) / (2.0 * d) : S * p);
      } else {
        mLifeAssert("410650");
        return;
      }
      S *= p;
    }
    // Censored groups also leave the risk set, but they do not change S. A failure group leaves
    // only after its own p has been formed.
    n -= counts[i];
  }
  prob.assign(list.begin() + 1, list.end());
  // list is one place ahead of prob, so list[i] is the survival just before point i. The values
  // 0.75 and 0.5 become 0.875 and 0.625, which are failure probabilities of 0.125 and 0.375.
  if (method == 1 && tieRule == 1)
    for (size_t i = prob.size(); i-- > 0;) prob[i] = (prob[i] + list[i]) / 2.0;
  for (double& v : prob) {
    if (method == 4) v += 0.375 / (N + 0.25);
    v = 1.0 - v;
  }
  const size_t r = prob.size();
  // A probability of 1 has no finite quantile, so the last point is drawn back to nine tenths of
  // the way from its neighbour: after 0.75 it becomes 0.975.
  if (r >= 2 && prob[r - 1] >= 1.0) prob[r - 1] = prob[r - 2] + 0.9 * (prob[r - 1] - prob[r - 2]);
  lo = r > 0 ? prob.front() : 0.01;
  hi = r > 0 ? prob.back() : 0.99;
  for (size_t i = 0; i < r; ++i) QUANTZ(dist, prob[i], z[i]);
}

void PLOTPOS(const INT4& dist, const INT4& method, const INT4& tieRule, const INT4& m, const double& N,
             const double* times, const INT4* kinds, const double* counts, ScratchVector<double>& x,
             ScratchVector<double>& z, double& lo, double& hi) {
  INT4 r = 0;
  NFAIL(m, kinds, counts, tieRule, r);
  x.assign(r, 0.0);
  z.assign(r, 0.0);
  PLOTTIMES(dist, tieRule, m, times, kinds, counts, x.data());
  ScratchVector<double> prob;
  PLOTPROB(dist, method, tieRule, m, N, kinds, counts, prob, z.data(), lo, hi);
}

void QUANTZ(const INT4& dist, const double& p, double& z) {
  if (dist == kLdExponential) {
    const double l = LOGPROB(1.0 - p);
    // A result of 1e30 or more is passed on without a change of sign, so it stays recognizable as
    // a very large value.
    z = l < 1e30 ? -l : l;
    return;
  }
  LDZPCT(dist, p, z);
}

void QUANTVEC(const INT4& n, const INT4& dist, const double* p, double* z) {
  for (INT4 i = 0; i < n; ++i) QUANTZ(dist, p[i], z[i]);
}

void LOGSCALE(const INT4& dist, const INT4& direction, const double& x, double& y) {
  const bool natural = dist == kLdLognormalE || dist == kLdLoglogistic || dist == kLdWeibull;
  const bool common = dist == kLdLognormal10;
  // The exponential belongs to neither group, so its times pass unchanged even though PLOTTIMES
  // applies the log-time floor to them.
  if (direction == 1) y = natural ? SAFELOG(x) : common ? SAFELOG10(x) : x;
  else y = natural ? EXPMIS(x) : common ? PWR10M(x) : x;
}

void NPPOS(const INT4& dist, const INT4& source, const INT4& count, const double* ends, const double* surv,
           ScratchVector<double>& x, ScratchVector<double>& z, double& lo, double& hi) {
  x.clear(), z.clear();
  std::vector<double> prob;
  // A count of 5 reads indexes 0 to 3 for Turnbull and 1 to 3 for actuarial estimates, whose first
  // entry is skipped.
  const INT4 first = source == 1 ? 0 : 1, last = count - 2;
  for (INT4 k = first; k <= last; ++k) {
    const double p = 1.0 - surv[k];
    // Written as a negation so that a NaN is left out too. Time and probability are added
    // together, which keeps x and z paired.
    if (!(p > 0.0 && p < 1.0)) continue;
    x.push_back(ends[k]);
    prob.push_back(p);
  }
  lo = prob.empty() ? 0.01 : prob.front();
  hi = prob.empty() ? 0.99 : prob.back();
  z.assign(prob.size(), 0.0);
  QUANTVEC(static_cast<INT4>(prob.size()), dist, prob.data(), z.data());
}

void PPTICKS(const INT4& dist, double& lo, double& hi, std::vector<double>& values, INT4& below, INT4& above) {
  for (double v : values) lo = std::min(lo, v), hi = std::max(hi, v);
  below = 0;
  above = hi > 0.99 ? 1 : 0;
  // For lo = 0.0005, log10(lo) - 1 is about -4.3, which gives 4 - 2 = 2 extra values, 0.0001 and
  // 0.001. The test lo > 0 protects the logarithm.
  if (lo > 0.0 && lo < 0.01 && dist != kLdExponential)
    below = static_cast<INT4>(std::trunc(std::fabs(std::log10(lo) - 1.0))) - 2;
  if (below < 1 && above == 0) return;
  std::vector<double> out;
  // Counting k down puts the smallest power first, so the added values ascend.
  for (INT4 k = below; k >= 1; --k) out.push_back(std::pow(10.0, -(k + 2)));
  out.insert(out.end(), values.begin(), values.end());
  if (above == 1) out.push_back(0.999);
  values.swap(out);
}

void RANGE2(const INT4& a, const INT4& flag, const INT4& b, double& min, double& max, WorkArea& WORK) {
  CMINMX(a, min, max, WORK);
  // Column b is not read unless flag is 1.
  if (flag != 1) return;
  double bMin = 0.0, bMax = 0.0;
  CMINMX(b, bMin, bMax, WORK);
  min = std::min(min, bMin), max = std::max(max, bMax);
}
