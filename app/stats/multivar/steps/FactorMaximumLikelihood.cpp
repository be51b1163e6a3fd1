// Maximum-likelihood factor extraction (FACTML): the unique variances, as their
// logarithms within [ln c, ln(1 - c)], minimise the concentrated likelihood
// function of the eigenvalues of Psi R^-1 Psi. Each iteration evaluates the
// function with its own line search (FACTMLF) and takes a Newton step (FACTMLN)
// with approximate second derivatives, then exact ones once every step is small.
// Unique variances that end at the lower bound are a Heywood case and count as 0
// when the loadings are formed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/LinpackRoutines.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "stats/multivar/steps/ModifiedCholesky.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "stats/multivar/steps/PcaCorrelation.h"

namespace {


// The function has converged when it changes by less than this (single precision 1e-6).
constexpr double kFunctionChange = 9.999999974752427e-07;
constexpr INT4 kHalvingLimit = 25;

struct MlState {
  std::vector<double> v, vbar;  // trial and last accepted log unique variances
  std::vector<double> g, dir;   // gradient (then Newton direction), step direction
  double Fbar = 1e10, changeNorm = 1.0, largest = 0.0;
  bool proceed = true, exact = false, halvingFailure = false;
  INT4 halvings = 0, iteration = 0;
  double lo = 0.0, hi = 0.0;
};

size_t Ix(INT4 i, INT4 j, INT4 p) { return static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * p; }

// A <- A^-1 through the modified Cholesky factor, both triangles filled; the number
// of pivots raised is returned.
INT4 Invert(std::vector<double>& A, INT4 p) {
  INT4 count = 0;
  MODCHOL(A.data(), p, p, count);
  double det[2] = {0.0, 0.0};
  const INT4 job = 11;
  DPODI(A.data(), p, p, det, job);
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = j + 1; i <= p; ++i) A[Ix(i, j, p)] = A[Ix(j, i, p)];
  return count;
}

// The function and gradient at v: W = Psi Rinv Psi, its eigen analysis in d and V
// (ascending); false when the eigen step failed.
bool Evaluate(FactorWork& w, MlState& s, double& F) {
  const INT4 p = w.p, m = w.m;
  std::vector<double> psi(static_cast<size_t>(p));
  for (INT4 i = 0; i < p; ++i) psi[static_cast<size_t>(i)] = std::sqrt(std::exp(s.v[static_cast<size_t>(i)]));
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= p; ++i) w.W[Ix(i, j, p)] = psi[static_cast<size_t>(i - 1)] * psi[static_cast<size_t>(j - 1)] * w.R[Ix(i, j, p)];
  if (!mSymmetricEigen(w.W.data(), p, w.d.data(), w.V.data())) {
    mPutError("Computation of eigenvalues is impossible");
    return false;
  }
  F = 0.0;
  std::fill(s.g.begin(), s.g.end(), 0.0);
  for (INT4 k = m + 1; k <= p; ++k) {
    const double gamma = w.d[static_cast<size_t>(k - 1)];
    F += std::log(gamma) + 1.0 / gamma - 1.0;
    for (INT4 i = 1; i <= p; ++i) {
      const double vik = w.V[Ix(i, k, p)];
      s.g[static_cast<size_t>(i - 1)] += (1.0 - 1.0 / gamma) * vik * vik;
    }
  }
  return true;
}

void Accept(MlState& s, double F) {
  s.Fbar = F;
  double sum = 0.0;
  for (size_t i = 0; i < s.v.size(); ++i) sum += (s.v[i] - s.vbar[i]) * (s.v[i] - s.vbar[i]);
  s.changeNorm = std::sqrt(sum);
  s.vbar = s.v;
}

// v <- a v + b vbar.
void Mix(MlState& s, double a, double b) {
  for (size_t i = 0; i < s.v.size(); ++i) s.v[i] = a * s.v[i] + b * s.vbar[i];
}

// The evaluation with its line search; false after an error. The limit of 25
// halvings holds at every output level (only the note is BRIEF 3's), so the
// estimates do not depend on how much is printed.
bool FACTMLF(const FactorOptions& o, FactorWork& w, MlState& s) {
  s.halvings = 0;
  s.halvingFailure = false;
  INT4 state = 0, repeats = 0;
  bool halved = false;
  double Flast = s.Fbar;
  for (;;) {
    double F = 0.0;
    if (!Evaluate(w, s, F)) return false;
    if (std::fabs(s.Fbar - F) < kFunctionChange) {
      s.proceed = false;
      return true;
    }
    if (F < s.Fbar) {
      if (s.iteration == 1 || halved || state == 2) {
        Accept(s, F);
        return true;
      }
      if (F < Flast) {
        const bool small = std::fabs(Flast - F) < kFunctionChange;
        if (state == 1 && repeats == 2 && small) {
          Accept(s, F);
          return true;
        }
        if (small) ++repeats;
        Flast = F;
        Mix(s, 1.5, -0.5);  // extend the step by half
        state = 1;
      } else {
        Mix(s, 2.0 / 3.0, 1.0 / 3.0);  // back to the step before the extension
        state = 2;
      }
      continue;
    }
    if (state == 1) {
      Mix(s, 2.0 / 3.0, 1.0 / 3.0);
      state = 2;
      continue;
    }
    if (++s.halvings > kHalvingLimit) {
      s.halvingFailure = true;
      if (o.brief == 3) {
        mPutText("* NOTE * No convergence in halving step");
        OUTLINE();
        OUTLINE();
      }
      return true;
    }
    Mix(s, 0.5, 0.5);
    halved = true;
  }
}

// The Newton step. The exact second derivative of F in v_i and v_j is
//   sum_{k>m} V(i,k) V(j,k) [d_ij + sum_{l<=m} (g_l + g_k - 2)/(g_k - g_l) V(i,l) V(j,l)] - d_ij grad_i,
// the Kronecker delta d_ij entering once for each k (not once for each of the m
// factors l): on the diagonal sum_k V(i,k)^2 - grad_i = sum_k V(i,k)^2 / g_k.
void FACTMLN(const FactorOptions& o, FactorWork& w, MlState& s) {
  const INT4 p = w.p, m = w.m;
  const auto V = [&](INT4 i, INT4 k) { return w.V[Ix(i, k, p)]; };
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= p; ++i) {
      double sum = 0.0;
      for (INT4 k = m + 1; k <= p; ++k) {
        const double vv = V(i, k) * V(j, k);
        if (!s.exact) {
          sum += vv;
          continue;
        }
        const double gk = w.d[static_cast<size_t>(k - 1)];
        double t = i == j ? 1.0 : 0.0;
        for (INT4 l = 1; l <= m; ++l) {
          const double gl = w.d[static_cast<size_t>(l - 1)];
          t += (gl + gk - 2.0) / (gk - gl) * V(i, l) * V(j, l);
        }
        sum += vv * t;
      }
      w.W[Ix(i, j, p)] = s.exact ? sum : sum * sum;
    }
  if (s.exact)
    for (INT4 i = 1; i <= p; ++i) w.W[Ix(i, i, p)] -= s.g[static_cast<size_t>(i - 1)];
  for (INT4 i = 1; i <= p; ++i)
    if (w.W[Ix(i, i, p)] < o.curvatureBound)
      for (INT4 j = 1; j <= p; ++j)
        if (j != i) w.W[Ix(i, j, p)] = 0.0;
  INT4 count = 0;
  MODCHOL(w.W.data(), p, p, count);
  if (count > 0 && o.brief == 3) {
    mPutText("* NOTE * Second derivative matrix was fixed");
    OUTLINE();
    OUTLINE();
  }
  DPOSL(w.W.data(), p, p, s.g.data());
  double norm = 0.0;
  for (double x : s.g) norm += x * x;
  norm = std::sqrt(norm);
  for (size_t i = 0; i < s.g.size(); ++i) s.dir[i] = norm > 0.0 ? s.g[i] / norm : 0.0;
  const double step = s.halvingFailure ? s.changeNorm : norm;
  s.largest = 0.0;
  INT4 large = 0;
  for (size_t i = 0; i < s.v.size(); ++i) {
    const double change = step * s.dir[i];
    s.v[i] = s.vbar[i] - change;
    if (s.v[i] < s.lo) {
      s.v[i] = s.lo;
    } else if (s.v[i] > s.hi) {
      s.v[i] = s.hi;
    } else {
      s.largest = std::max(s.largest, std::fabs(change));
      if (std::fabs(change) >= o.switchBound) ++large;
    }
  }
  if (large == 0) s.exact = true;
  if (s.exact) {
    s.proceed = false;
    for (size_t i = 0; i < s.v.size(); ++i)
      if (s.v[i] > s.lo && std::fabs(s.v[i] - s.vbar[i]) > o.bound) s.proceed = true;
  }
}

// At BRIEF 3, one line of the iteration history.
void HistoryLine(const MlState& s) {
  OUTINT(s.iteration, 8);
  OUTSKIP(2);
  OUTREAL(s.Fbar, 20, 5);
  OUTSKIP(3);
  OUTREAL(s.largest, 17, 5);
  OUTSKIP(5);
  OUTINT(s.halvings, 12);
  if (s.exact) mPutText("    *");
  OUTLINE();
}

// Step 6: the loadings without Heywood variables; false after an error.
bool Loadings(FactorWork& w, const std::vector<double>& psi) {
  const INT4 p = w.p, m = w.m;
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= p; ++i) w.W[Ix(i, j, p)] = psi[static_cast<size_t>(i - 1)] * w.R[Ix(i, j, p)] * psi[static_cast<size_t>(j - 1)];
  if (!mSymmetricEigen(w.W.data(), p, w.d.data(), w.V.data())) {
    mPutError("Computation of eigenvalues is impossible");
    return false;
  }
  for (INT4 k = 1; k <= m; ++k) {
    const double gamma = std::min(w.d[static_cast<size_t>(k - 1)], 1.0);
    const double root = std::sqrt(1.0 / gamma - 1.0);
    for (INT4 i = 1; i <= p; ++i) w.at(w.L, i, k) = psi[static_cast<size_t>(i - 1)] * w.V[Ix(i, k, p)] * root;
  }
  Invert(w.R, p);
  return true;
}

// Step 7: the loadings of a Heywood case, whose unique variances at the bound count
// as 0; false after an error. An eigenvalue below 0 among the m largest gives
// loadings 0 rather than the root of a negative number.
bool HeywoodLoadings(FactorWork& w, const std::vector<double>& psi) {
  const INT4 p = w.p, m = w.m;
  INT4 count = 0;
  MODCHOL(w.R.data(), p, p, count);  // R holds R^-1 = U'U
  const auto U = [&](INT4 i, INT4 k) { return i <= k ? w.R[Ix(i, k, p)] : 0.0; };
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= p; ++i) {
      double sum = 0.0;
      for (INT4 k = std::max(i, j); k <= p; ++k) sum += psi[static_cast<size_t>(k - 1)] * psi[static_cast<size_t>(k - 1)] * U(i, k) * U(j, k);
      w.W[Ix(i, j, p)] = (i == j ? 1.0 : 0.0) - sum;
    }
  if (!mSymmetricEigen(w.W.data(), p, w.d.data(), w.V.data())) {
    mPutError("Computation of eigenvalues is impossible");
    return false;
  }
  std::vector<double> inverse(static_cast<size_t>(p) * p);
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = 1; i <= p; ++i) inverse[Ix(i, j, p)] = U(i, j);
  TRIINV(inverse.data(), p);
  for (INT4 k = 1; k <= m; ++k) {
    const INT4 c = p - k + 1;
    const double root = std::sqrt(std::max(0.0, w.d[static_cast<size_t>(c - 1)]));
    for (INT4 i = 1; i <= p; ++i) {
      double sum = 0.0;
      for (INT4 l = i; l <= p; ++l) sum += inverse[Ix(i, l, p)] * w.V[Ix(l, c, p)];
      w.at(w.L, i, k) = root * sum;
    }
  }
  double det[2] = {0.0, 0.0};
  const INT4 job = 11;
  DPODI(w.R.data(), p, p, det, job);
  for (INT4 j = 1; j <= p; ++j)
    for (INT4 i = j + 1; i <= p; ++i) w.R[Ix(i, j, p)] = w.R[Ix(j, i, p)];
  return true;
}

}  // namespace

bool FACTML(const FactorOptions& o, FactorWork& w) {
  const INT4 p = w.p, m = w.m;
  const size_t P = static_cast<size_t>(p);
  w.total = 0.0;
  for (INT4 i = 1; i <= p; ++i) w.total += w.R[Ix(i, i, p)];
  w.W = w.R;
  Invert(w.W, p);
  w.R = w.W;  // R^-1 while iterating
  MlState s;
  s.v.assign(P, 0.0);
  s.g.assign(P, 0.0);
  s.dir.assign(P, 0.0);
  s.lo = std::log(o.bound);
  s.hi = std::log(1.0 - o.bound);
  // Starting values 1 - prior communality, or 1 - the squared multiple correlation,
  // kept within the bounds (so that a prior communality of 1 never gives ln 0).
  for (INT4 i = 1; i <= p; ++i) {
    double start = 0.0;
    if (!w.prior.empty()) {
      start = 1.0 - w.prior[static_cast<size_t>(i - 1)];
    } else {
      start = 1.0 / w.R[Ix(i, i, p)];
    }
    s.v[static_cast<size_t>(i - 1)] = start > 0.0 ? std::clamp(std::log(start), s.lo, s.hi) : s.lo;
  }
  s.vbar = s.v;
  if (o.brief == 3) {
    mPutLine("Iteration for maximum likelihood");
    OUTLINE();
    mPutLine("                                 Max change in log");
    mPutLine(" Iteration      Function value   (unique variance)         Step halvings");
  }
  for (;;) {
    ++s.iteration;
    if (!FACTMLF(o, w, s)) return false;
    if (o.brief == 3) HistoryLine(s);
    if (s.iteration >= o.iterationLimit) {
      if (o.brief > 0) {
        OUTLINE();
        mPutText("*** WARNING *** No convergence in");
        OUTINT(o.iterationLimit, 4);
        mPutText(" steps");
        OUTLINE();
        mPutLine("                Results from last iteration");
        OUTLINE();
      }
      s.proceed = false;
    }
    if (!s.proceed) break;
    FACTMLN(o, w, s);
  }
  if (o.brief == 3) OUTLINE();
  std::vector<double> psi(P);
  INT4 heywood = 0;
  for (size_t i = 0; i < P; ++i) {
    const double psi2 = std::exp(s.v[i]);
    psi[i] = std::sqrt(psi2);
    if (psi2 <= o.bound + 0.0001) {
      psi[i] = 0.0;
      ++heywood;
    }
  }
  if (heywood > 0 && o.brief > 0) {
    mPutLine("* NOTE * Heywood case");
    OUTLINE();
  }
  if (!(heywood == 0 ? Loadings(w, psi) : HeywoodLoadings(w, psi))) return false;
  for (INT4 k = 1; k <= p; ++k) {
    double sum = 0.0;
    if (k <= m)
      for (INT4 i = 1; i <= p; ++i) sum += w.at(w.L, i, k) * w.at(w.L, i, k);
    w.d[static_cast<size_t>(k - 1)] = sum;
  }
  for (INT4 a = 1; a < m; ++a)
    for (INT4 b = a + 1; b <= m; ++b)
      if (w.d[static_cast<size_t>(b - 1)] > w.d[static_cast<size_t>(a - 1)]) {
        std::swap(w.d[static_cast<size_t>(a - 1)], w.d[static_cast<size_t>(b - 1)]);
        for (INT4 i = 1; i <= p; ++i) std::swap(w.at(w.L, i, a), w.at(w.L, i, b));
      }
  INT4 negative = 0;
  for (INT4 i = 1; i <= p; ++i)
    if (w.at(w.L, i, 1) < 0.0) ++negative;
  if (negative > p / 2)
    for (double& x : w.L) x = -x;
  for (INT4 i = 1; i <= p; ++i) {
    double sum = 0.0;
    for (INT4 k = 1; k <= m; ++k) sum += w.at(w.L, i, k) * w.at(w.L, i, k);
    w.h[static_cast<size_t>(i - 1)] = sum;
  }
  return true;
}
