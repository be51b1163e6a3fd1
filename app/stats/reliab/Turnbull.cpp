// Turnbull estimates of one problem and their table (see Turnbull.h).
#include "stats/reliab/Turnbull.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "stats/reliab/Actuarial.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

constexpr double kM = kMissingValue;
constexpr INT4 kMaxUpdates = 15000;
constexpr double kConvergence = 1e-6;

// An end of an innermost interval with its exact-failure flag.
struct End {
  double x;
  bool exact;
};

// The comparison tolerance of x: |x| 1e-12 + tau0, tau0 being 1e-14 times the
// largest magnitude of the finite ends, so that negative values compare as
// positive ones do.
struct Tolerance {
  double tau0 = 0.0;
  double operator()(double x) const { return std::fabs(x) * 1e-12 + tau0; }
};

// Sorted, with values within the tolerance of the one kept merged (their exact
// flags joined).
std::vector<End> Merge(std::vector<End> v, const Tolerance& tol) {
  std::sort(v.begin(), v.end(), [](const End& a, const End& b) { return a.x < b.x; });
  std::vector<End> out;
  for (const End& e : v) {
    if (!out.empty() && std::fabs(e.x - out.back().x) <= tol(out.back().x)) out.back().exact |= e.exact;
    else out.push_back(e);
  }
  return out;
}

// TBSETS: the left and right sets. A censoring bound at an exact failure time is
// moved just outside that failure's mass point (the left end up, the right end down).
void TBSETS(const LifeGroups& g, const Tolerance& tol, std::vector<End>& left, std::vector<End>& right) {
  std::vector<double> exact;  // TBEXACT
  for (INT4 j = 0; j < g.m; ++j)
    if (g.kind[j] == kCensExact) exact.push_back(g.start[j]);
  std::sort(exact.begin(), exact.end());
  const auto atExact = [&](double x) {
    const auto it = std::lower_bound(exact.begin(), exact.end(), x - tol(x));
    return it != exact.end() && std::fabs(*it - x) <= tol(x);
  };
  bool anyRight = false, anyLeft = false;
  for (INT4 j = 0; j < g.m; ++j) {
    const INT4 kind = g.kind[j];
    const bool isExact = kind == kCensExact;
    if (kind != kCensLeft) {
      double x = g.start[j];
      if (!isExact && atExact(x)) x += 1.01 * tol(x);
      left.push_back({x, isExact});
      if (kind == kCensRight && !anyRight) right.push_back({kM, false}), anyRight = true;
    }
    if (kind != kCensRight) {
      double x = isExact ? g.start[j] : g.end[j];
      if (!isExact && atExact(x)) x -= 1.01 * tol(x);
      right.push_back({x, isExact});
      if (kind == kCensLeft && !anyLeft) left.push_back({-kM, false}), anyLeft = true;
    }
  }
  left = Merge(std::move(left), tol);
  right = Merge(std::move(right), tol);
}

// TBINNER: the innermost intervals from the sorted sets.
void TBINNER(const std::vector<End>& L, const std::vector<End>& R, const Tolerance& tol, TurnbullEstimates& t) {
  size_t r = 0;
  for (size_t i = 0; i < L.size(); ++i) {
    const double li = L[i].x, ti = tol(li);
    bool pointAdded = false;
    while (r < R.size() && R[r].x <= li + ti) {
      if (std::fabs(R[r].x - li) <= ti && L[i].exact) {
        t.q.push_back(li), t.p.push_back(R[r].x);
        ++r;
        pointAdded = true;
        break;
      }
      ++r;
    }
    if (pointAdded || r >= R.size()) continue;
    const bool last = i + 1 == L.size();
    if (!last) {
      const double next = L[i + 1].x;
      if (next < R[r].x - tol(next)) continue;
      if (R[r].exact) continue;
    }
    t.q.push_back(li), t.p.push_back(R[r].x);
    ++r;
  }
}

// The run of intervals [first, end) (0-based) that a group's observation covers;
// none when first >= end.
struct Run {
  size_t first, end;
};

Run Cover(const LifeGroups& g, INT4 j, const TurnbullEstimates& t, const Tolerance& tol) {
  const size_t m = t.q.size();
  // The tolerance of interval k is that of its upper end, or of its lower end when
  // the upper end is infinite (whose own tolerance would swallow every value).
  const auto tolOf = [&](size_t k) { return tol(mWithinMissingSize(t.p[k]) ? t.p[k] : t.q[k]); };
  const INT4 kind = g.kind[j];
  const double L = g.start[j], R = kind == kCensExact ? g.start[j] : g.end[j];
  // A censored unit fails in (L, R]: interval k, (q_k, p_k] or a point, lies
  // inside when L < p_k and q_k < R, so an interval that only touches an end (a
  // left-censored unit at R and the interval starting at R) is not covered. An
  // exact failure covers its own point: L <= p_k and q_k <= R. Both hold on a
  // contiguous run.
  const auto aboveLower = [&](size_t k) {
    const double tk = tolOf(k);
    if (kind == kCensLeft) return true;
    if (kind == kCensExact) return L <= t.p[k] + tk;
    return L < t.p[k] - tk;
  };
  const auto belowUpper = [&](size_t k) {
    const double tk = tolOf(k);
    if (kind == kCensRight) return true;
    if (kind == kCensExact) return t.q[k] <= R + tk;
    return t.q[k] < R - tk;
  };
  // The first index where a predicate that turns from false to true holds.
  const auto firstTrue = [m](auto pred) {
    size_t lo = 0, hi = m;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (pred(mid)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  const size_t first = firstTrue(aboveLower);
  const size_t end = firstTrue([&](size_t k) { return !belowUpper(k); });
  return {first, end};
}

void TBSTART(double leftUnits, double rightUnits, double N, TurnbullEstimates& t) {
  const size_t m = t.q.size();
  t.s.assign(m, 0.0);
  const double rl = leftUnits / N, rr = rightUnits / N;
  const double sl = TBSHARE(rl), sr = TBSHARE(rr);
  double given = 0.0;
  size_t firstOther = 0, endOther = m;
  if (sl > 0.0) t.s[0] = sl * rl, given += t.s[0], firstOther = 1;
  if (sr > 0.0 && m > firstOther) t.s[m - 1] = sr * rr, given += t.s[m - 1], endOther = m - 1;
  const double rest = endOther > firstOther ? (1.0 - given) / static_cast<double>(endOther - firstOther) : 0.0;
  for (size_t k = firstOther; k < endOther; ++k) t.s[k] = rest;
}

bool TurnbullError() {
  mPutError("Error in Turnbull algorithm.");
  return false;
}

// The total probability T_j of each group's run.
bool Totals(const std::vector<Run>& runs, const std::vector<double>& s, std::vector<double>& T) {
  std::vector<double> prefix(s.size() + 1, 0.0);
  for (size_t k = 0; k < s.size(); ++k) prefix[k + 1] = prefix[k] + s[k];
  for (size_t j = 0; j < runs.size(); ++j) {
    T[j] = runs[j].first < runs[j].end ? prefix[runs[j].end] - prefix[runs[j].first] : 0.0;
    if (!(T[j] > 0.0)) return false;
  }
  return true;
}

// TBITER steps 1 to 3: each update sums every group over its run through prefix
// sums and spreads u_j/T_j over the run through a difference array, so an update
// costs the groups plus the intervals.
bool Iterate(const LifeGroups& g, const std::vector<Run>& runs, TurnbullEstimates& t) {
  const size_t m = t.s.size();
  std::vector<double> T(runs.size()), acc(m + 1), next(m);
  t.converged = false;
  for (t.updates = 0; t.updates < kMaxUpdates && !t.converged;) {
    if (!Totals(runs, t.s, T)) return TurnbullError();
    std::fill(acc.begin(), acc.end(), 0.0);
    for (size_t j = 0; j < runs.size(); ++j) {
      const double w = g.count[j] / T[j];
      acc[runs[j].first] += w;
      acc[runs[j].end] -= w;
    }
    double running = 0.0;
    bool converged = true;  // CONVCHK, absolute
    for (size_t k = 0; k < m; ++k) {
      running += acc[k];
      next[k] = t.s[k] * running / g.N;
      if (!(std::fabs(next[k] - t.s[k]) < kConvergence)) converged = false;
    }
    t.s.swap(next);
    ++t.updates;
    t.converged = converged;
  }
  return true;
}

// TBINFO: the observed information of s_1..s_{m-1}, packed. Group j adds
// u_j/T_j^2 (a_j,i - a_j,m)(a_j,k - a_j,m); its vector a_j - a_j,m is plus or minus
// the indicator of one run [lo, hi), so row i of the matrix sums the groups active
// at i whose run reaches past k, a sweep over the rows.
std::vector<double> Information(const LifeGroups& g, const std::vector<Run>& runs, const std::vector<double>& T,
                                size_t m) {
  const size_t n = m - 1;
  std::vector<double> info(n * (n + 1) / 2, 0.0);
  std::vector<std::vector<size_t>> starting(n + 1), ending(n + 1);
  std::vector<size_t> lo(runs.size()), hi(runs.size());
  for (size_t j = 0; j < runs.size(); ++j) {
    const bool coversLast = runs[j].end == m;
    lo[j] = coversLast ? 0 : runs[j].first;
    hi[j] = coversLast ? runs[j].first : runs[j].end;
    if (lo[j] < hi[j]) starting[lo[j]].push_back(j), ending[hi[j]].push_back(j);
  }
  std::vector<double> byEnd(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j : starting[i]) byEnd[hi[j]] += g.count[j] / (T[j] * T[j]);
    for (size_t j : ending[i]) byEnd[i] -= g.count[j] / (T[j] * T[j]);
    double suffix = 0.0;
    for (size_t k = n; k-- > i;) {
      suffix += byEnd[k + 1];
      info[(k + 1) * k / 2 + i] = suffix;
    }
  }
  return info;
}

void Context(const TurnbullCaller& caller) {  // TBCONTEXT
  static const char* const kTexts[] = {"", "For plot points in probability plot for standardized residuals",
                                       "For plot points in exponential probability plot for Cox-Snell residuals",
                                       "For plot points in probability plot"};
  if (caller.kind < 1 || caller.kind > 3) return;
  mPutText(kTexts[caller.kind]);
  if (caller.problems >= 2) {
    mPutText(" for ");
    mPutText(caller.name);
  }
  OUTFLUSH();
}

// TBPROBSE and TBSURVSE from C = I^-1.
void StandardErrors(const std::vector<double>& C, TurnbullEstimates& t) {
  const size_t n = t.s.size() - 1;
  double var = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const double* column = &C[(k + 1) * k / 2];
    t.seS[k] = std::sqrt(std::max(column[k], 0.0));
    double cross = 0.0;
    for (size_t l = 0; l < k; ++l) cross += column[l];
    var += column[k] + 2.0 * cross;
    t.seSurv[k] = std::sqrt(std::max(var, 0.0));
  }
}

}  // namespace

double TBSHARE(double r) { return r < 0.975 ? 0.0 : r < 0.999 ? 0.5 : r < 0.9999 ? 0.9 : 0.95; }

bool TURNBULL(const TurnbullCaller& caller, const LifeGroups& g, double leftUnits, double rightUnits, double z,
              TurnbullEstimates& t) {
  t = TurnbullEstimates{};
  Tolerance tol;
  double big = 0.0;
  for (INT4 j = 0; j < g.m; ++j) {
    if (g.kind[j] < kCensExact || g.kind[j] > kCensInterval) {
      mLifeAssert("483450");
      return false;
    }
    for (double x : {g.start[j], g.end[j]})
      if (mWithinMissingSize(x)) big = std::max(big, std::fabs(x));
  }
  tol.tau0 = 1e-14 * big;
  std::vector<End> left, right;
  TBSETS(g, tol, left, right);
  TBINNER(left, right, tol, t);
  const size_t m = t.q.size();
  if (m == 0) return TurnbullError();
  std::vector<Run> runs(static_cast<size_t>(g.m));
  for (INT4 j = 0; j < g.m; ++j) runs[static_cast<size_t>(j)] = Cover(g, j, t, tol);
  TBSTART(leftUnits, rightUnits, g.N, t);
  if (!Iterate(g, runs, t)) return false;
  std::vector<double> T(runs.size());
  if (!Totals(runs, t.s, T)) return TurnbullError();
  if (!t.converged) {
    Context(caller);
    mPutText("* NOTE * The Turnbull algorithm has not converged after ");
    OUTINT(kMaxUpdates, 0);
    mPutText(" iterations.");
    OUTFLUSH();
    mPutForcedLine("       * The results may not be reliable.");
    mPutForcedLine("");
  }
  const size_t n = m - 1;
  t.seS.assign(m, kM);
  t.surv.assign(n, kM), t.seSurv.assign(n, kM);
  double cumulative = 0.0;
  for (size_t k = 0; k < n; ++k) cumulative += t.s[k], t.surv[k] = 1.0 - cumulative;
  if (n > 0) {
    std::vector<double> C = Information(g, runs, T, m);
    INT4 info = 0;
    double pivot = 0.0;
    const INT4 order = static_cast<INT4>(n), size = static_cast<INT4>(C.size());
    PPCHOL(1, C.data(), order, size, info, pivot);
    if (info != 0) {
      t.varianceExists = false;
      if (caller.kind == 0) {
        mPutForcedLine("* NOTE * Variance/Covariance matrix for the probabilities");
        mPutForcedLine("       * in the Turnbull algorithm does not exist.");
      }
      mPutForcedLine("");
    } else {
      PPINV(C.data(), size, order);
      StandardErrors(C, t);
    }
  }
  t.lower.assign(n, kM), t.upper.assign(n, kM);
  SURVCI(static_cast<INT4>(n), t.surv.data(), t.seSurv.data(), z, t.lower.data(), t.upper.data());
  return true;
}

void TBPRINT(INT4 brief, double level, const TurnbullEstimates& t) {
  if (brief < 2) return;
  mPutText("Turnbull Estimates");
  OUTLINE();
  OUTLINE();
  mPutText("         Interval        Probability    Standard");
  OUTLINE();
  mPutText("     lower       upper    of Failure       Error");
  OUTLINE();
  for (size_t k = 0; k < t.q.size(); ++k) {
    mLifeValue(mWithinMissingSize(t.q[k]) ? t.q[k] : kM);
    OUTSKIP(2);
    mLifeValue(t.p[k]);
    OUTSKIP(8);
    OUTREAL(t.s[k], 6, 4);
    OUTSKIP(6);
    OUTREAL(t.seS[k], 6, 4);
    OUTLINE();
  }
  OUTLINE();
  SURVTAB(1, static_cast<INT4>(t.surv.size()), level, t.p.data(), t.surv.data(), t.seSurv.data(), t.lower.data(),
          t.upper.data());
}
