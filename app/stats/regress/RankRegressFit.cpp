// The rank-score fit of RREG: the score tables (RRSCORES), the dispersion
// (RRDISP), the iterations with their history (RRITER, RRSTEP) and the estimates
// of tau and the constant (RRTAU with RRWIND, RRDENS, RRROOT, RRSIGN).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/KernelReports.h"
#include "kernels/PackedFactor.h"
#include "kernels/Quantiles.h"
#include "kernels/StableIndexSort.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RankRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/WeightedFactor.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kEpsilon = 9.999999960041972e-13;  // 1e-12 in single precision
// The two fractions add up to 1, and the square of the first is about the second. Golden depends
// on this to reuse one dispersion value per pass.
constexpr double kPhi = 0.6180340051651001;         // 0.618034 in single precision
constexpr double kPsi = 0.3819659948348999;         // 0.381966 in single precision
constexpr double kRootTwoPi = 2.5065999031066895;   // 2.5066 in single precision

size_t Z(INT4 i) { return static_cast<size_t>(i - 1); }

// Sorts 1..n by the keys, equal keys in row order; missing values last.
void IndexSort(const std::vector<double>& keys, std::vector<INT4>& order) {
  const INT4 n = static_cast<INT4>(keys.size());
  order.resize(keys.size());
  // The indices start in row order, which lets a stable sort leave tied keys in that order.
  // Afterwards order[r - 1] is the row with rank r, and since missing keys go last, ranks 1 to m
  // are the complete rows.
  for (INT4 i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::vector<INT4> scratch(keys.size());
  OMSORT(keys.data(), order.data(), scratch.data(), n);
}

// The factor, its order and S of the model of a mode.
const std::vector<double>& FactorOf(const RankRegState& s, INT4 mode) { return mode == 0 ? s.factor.R : s.redR; }
INT4 OrderOf(const RankRegState& s, INT4 mode) { return mode == 0 ? s.coefCount : s.pRed; }
double SOf(const RankRegState& s, INT4 mode) { return mode == 0 ? s.S : s.redS; }

// RRSTEP: the history column of this iteration, a block when the buffer is full
// or the iterations ended, and the non-convergence line.
void RRSTEP(RankRegState& s, INT4 mode, INT4 iteration, const std::vector<double>& b, double D, INT4 status) {
  WorkArea& WORK = mWorkArea();
  const INT4 p = OrderOf(s, mode);
  const INT4 k = p - 1;
  if (s.stepLevel != 0) {
    // The row label takes 10 characters and each iteration 9, one blank and an 8-wide number. A
    // width of 79 gives (79 - 10) / 9 = 7 iterations per block. At least one is kept, however
    // narrow the line.
    const INT4 cmax = std::max<INT4>(1, (mOutputLine().OutputWidth - 10) / 9);
    // Iteration 0 comes from HistoryHeader before the first step. It clears what an earlier model
    // left and fixes the decimals, so that all blocks of one model print alike.
    if (iteration == 0) {
      s.stepTable.clear();
      s.stepDecimals.clear();
      OUTLINE();
      mPutText("Iterations for ");
      if (mode == 0) {
        mPutText("full model");
      } else {
        mPutText("reduced model specified by matrix ");
        char label[9] = "        ";
        VARLBL(VT_MAT, s.hypMatrix[Z(mode)], FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
        mPutText(std::string_view(label, 8));
      }
      const std::vector<double>& cd = mode == 0 ? s.cdiag : s.redCdiag;
      const double scale = SOf(s, mode);
      // The decimals of a coefficient follow its least-squares standard error, sqrt(cdiag) times
      // S. The dispersion's entry goes last, which matches the row order of the table.
      for (INT4 j = 2; j <= p; ++j) s.stepDecimals.push_back(regress::Decimals(std::sqrt(cd[Z(j)]) * scale, 3));
      s.stepDecimals.push_back(regress::Decimals(D, 6));
    }
    std::vector<double> column{static_cast<double>(iteration)};
    for (INT4 j = 2; j <= p; ++j) column.push_back(b[Z(j)]);
    column.push_back(D);
    s.stepTable.push_back(column);
    // A block is printed when it is full or when the iterations have ended, so the last one may be
    // short. Status 1 means that they are still running.
    if (static_cast<INT4>(s.stepTable.size()) >= cmax || status != 1) {
      OUTPAGE(k + 3);
      OUTLINE();
      mPutText("      Step");
      for (const auto& c : s.stepTable) {
        OUTSKIP(6);
        OUTINT(static_cast<INT4>(c[0]), 3);
      }
      OUTLINE();
      for (INT4 j = 1; j <= k + 1; ++j) {
        if (j == k + 1) {
          mPutText("Dispersion");
        } else if (mode == 0) {
          OUTSKIP(2);
          rankreg::Label(s.predictors[Z(j)], WORK);
        } else {
          // A reduced coefficient multiplies a column of the null-space basis and not a single
          // predictor, so it gets a number in place of a column label.
          mPutText("LC....");
          OUTINT(j, 4);
        }
        for (const auto& c : s.stepTable) {
          OUTSKIP(1);
          OUTREAL(c[static_cast<size_t>(j)], 8, s.stepDecimals[Z(j)]);
        }
        OUTLINE();
      }
      s.stepTable.clear();
    }
    // Only a failed fit goes on to the closing message. With the history off, this function is
    // called only for such a fit.
    if (status != -1) return;
  }
  mPutText("** Convergence criterion not met after ");
  OUTINT(s.maxIter, 0);
  mPutText(" iterations **");
  OUTLINE();
}

void HistoryHeader(RankRegState& s, INT4 mode, const std::vector<double>& b, double D) {
  if (s.stepLevel == 2 || (s.stepLevel == 1 && mode == 0)) RRSTEP(s, mode, 0, b, D, 1);
}

void History(RankRegState& s, INT4 mode, INT4 it, const std::vector<double>& b, double D, INT4 status) {
  // The full model reports failed convergence even at level 0. A reduced model's history and its
  // failure line both need level 2.
  if (mode == 0 ? (s.stepLevel != 0 || status == -1) : s.stepLevel == 2) RRSTEP(s, mode, it, b, D, status);
}

// The search direction: (R'R) d = g for the gradient of the dispersion, d(1) = 0.
std::vector<double> Direction(const RankRegState& s, INT4 mode) {
  const INT4 p = s.coefCount, n = s.rowCount;
  std::vector<double> g(static_cast<size_t>(p), 0.0);
  // The dispersion falls along the sum of score times predictor, so g is the negative gradient and
  // RRITER adds h * d to go downhill. The scores are those that the last RRDISP left, so that call
  // must have been made at the current coefficients.
  for (INT4 j = 2; j <= p; ++j) g[Z(j)] = DOTMIS(n, s.scoreByRow.data(), s.x[Z(j - 1)]);
  std::vector<double> d = g;
  if (mode != 0) {
    // For a reduced model the gradient is carried over by the transposed basis. The inner loop can
    // start at row 2 because the constant's entry in g is 0.
    d.assign(static_cast<size_t>(s.pRed), 0.0);
    for (INT4 c = 1; c <= s.pRed; ++c)
      for (INT4 i = 2; i <= p; ++i) d[Z(c)] += s.basis[Z(i) + Z(c) * static_cast<size_t>(p)] * g[Z(i)];
  }
  const std::vector<double>& R = FactorOf(s, mode);
  const INT4 order = OrderOf(s, mode), lr = static_cast<INT4>(R.size());
  INT4 info = 0;
  // The first call solves with R' and the second with R, which together apply the inverse of R'R
  // without forming it.
  TRISOL(2, R.data(), lr, order, d.data(), info);
  TRISOL(1, R.data(), lr, order, d.data(), info);
  d[0] = 0.0;
  return d;
}

std::vector<double> Along(const std::vector<double>& from, double t, const std::vector<double>& d) {
  // The first element is copied and not moved, because a shift of all residuals leaves their ranks
  // unchanged. RRTAU sets the constant afterwards. A negative t steps backwards, which Golden uses
  // to find the start of its bracket.
  std::vector<double> v = from;
  for (size_t j = 1; j < v.size(); ++j) v[j] += t * d[j];
  return v;
}

// One iteration's golden section over the bracket [a, failing point]; b moves to
// the start of the final bracket. Returns the dispersion there.
double Golden(RankRegState& s, INT4 mode, std::vector<double>& b, const std::vector<double>& d, double W, double tolB,
              double& h) {
  // On entry b is the point where the dispersion rose, W past the start of the bracket. The first
  // evaluation is at 0.618 W. The first pass then takes the left branch, which keeps that value as
  // V2 and adds the point at 0.382 W.
  std::vector<double> a = Along(b, -W, d);
  double V1 = RRDISP(s, mode, Along(a, kPhi * W, d)), V2 = 0.0, G = 0.0;
  bool left = true, leftEarly = false;
  for (INT4 rep = 0; rep < s.goldenSteps; ++rep) {
    if (left) {
      // Each pass keeps one known value. When the left part of a bracket of width 1 is kept, the
      // new width is 0.618 and the old point at 0.382 is the new right point, as 0.618 * 0.618 =
      // 0.382. On the right, a moves by 0.382 and the old point at 0.618 becomes the new left one.
      V2 = V1;
      V1 = RRDISP(s, mode, Along(a, kPsi * W, d));
    } else {
      V1 = V2;
      a = Along(a, G, d);
      V2 = RRDISP(s, mode, Along(a, kPhi * W, d));
    }
    if (W <= tolB) {
      leftEarly = true;
      break;
    }
    left = V1 < V2;
    G = kPsi * W;
    W = kPhi * W;
  }
  // The step is cut unless the bracket had already shrunk to the coefficient tolerance. A failure
  // on the very first step was quartered once in RRITER, so both cuts together leave h / 16.
  if (!leftEarly) h /= 4.0;
  b = a;
  // The dispersion is computed again at b, even if it was known, because the residuals, ranks and
  // row scores must belong to b for the next Direction and for RRTAU.
  return RRDISP(s, mode, b);
}

}  // namespace

void mRankScores(INT4 scoreFamily, double gamma, INT4 m, INT4 n, std::vector<double>& a, std::vector<double>& slope,
                 std::vector<double>& plus) {
  a.assign(static_cast<size_t>(n), kMissingValue);
  slope.assign(static_cast<size_t>(n), kMissingValue);
  plus.assign(static_cast<size_t>(n), kMissingValue);
  const double m1 = m + 1.0;
  if (scoreFamily == 2) {
    for (INT4 i = 1; i <= m; ++i) {
      const double u = i / m1;
      // Rank i is taken at i / (m + 1), which keeps the argument strictly between 0 and 1. With m
      // = 9, rank 5 gives u = 0.5, score 0 and slope 2.5066, the reciprocal of the normal density
      // at 0.
      a[Z(i)] = PINV(u);
      slope[Z(i)] = kRootTwoPi * std::exp(a[Z(i)] * a[Z(i)] / 2.0);
      plus[Z(i)] = PINV((u + 1.0) / 2.0);
    }
    return;
  }
  // This constant gives the score function a mean square of 1: gamma = 0 gives c = 1.732 and gamma
  // = 1 gives c = 1.
  const double c = 1.0 / std::sqrt((2.0 * gamma + 1.0) / 3.0);
  // Ranks up to k0 have rising signed-rank scores and those above are held at c. With m = 9 and
  // gamma 0.5, k0 is 5 and ranks 6 to 9 are flat. With gamma 0, k0 is m + 1, hence the min below.
  // With gamma 1 it is 0, so the division by 1 - gamma is not reached.
  const INT4 k0 = static_cast<INT4>((1.0 - gamma) * m1);
  for (INT4 i = k0 + 1; i <= m; ++i) plus[Z(i)] = c;
  for (INT4 i = 1; i <= std::min(k0, m); ++i) plus[Z(i)] = c * (i / m1) / (1.0 - gamma);
  // Here h is the number of ranks held flat at each end. For m = 9 and gamma 0.5, 10 * 0.25 = 2.5
  // is cut to 2: ranks 1 and 2 get -c, ranks 8 and 9 get c, and rank 3 starts the line at -0.8c.
  const INT4 h = static_cast<INT4>(m1 * gamma * 0.5);
  for (INT4 i = 1; i <= h; ++i) {
    a[Z(i)] = -c;
    a[Z(m - i + 1)] = c;
    slope[Z(i)] = slope[Z(m - i + 1)] = 0.0;
  }
  // The two ends can meet on the middle rank. For m = 9 and gamma 1, h is 5, so rank 5 is set to
  // -c and then to c, and this line restores the 0 that symmetry needs.
  if (m % 2 == 1) a[Z((m + 1) / 2)] = 0.0;
  // When the flat ends cover all ranks nothing is left to fill in. That is so for gamma 1, which
  // therefore does not reach the division.
  if (2 * h < m) {
    const double sc = c / (1.0 - gamma);
    for (INT4 i = h + 1; i <= m - h; ++i) {
      a[Z(i)] = sc * (2.0 * i / m1 - 1.0);
      slope[Z(i)] = 2.0 * sc;
    }
  }
}

bool RRSCORES(RankRegState& s) {
  const INT4 m = mRankRows(s), n = s.rowCount;
  // RRCHECK made this test with all n rows. It is repeated with the m complete ones, because a
  // smaller count lowers the bound.
  if (s.scoreFamily == 1 && s.tauMethod == 1 && s.gamma > static_cast<double>(m - 1) / (m + 1)) {
    mPutForcedLine("* ERROR * Gamma is too close to 1.0, making phi-prime essentially zero");
    mPutForcedLine("        * The window estimate of scale cannot be used");
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  mRankScores(s.scoreFamily, s.gamma, m, n, s.scoreByRank, s.slopeByRank, s.plusScore);
  if (mErrorCount() > 0) return false;
  // The residual vector serves here for a moment as the response of the complete rows, so that the
  // first row scores are the scores of the response's ranks. RRDISP later fills it with real
  // residuals.
  s.resid.assign(static_cast<size_t>(n), kMissingValue);
  for (INT4 i = 0; i < n; ++i) {
    bool complete = !regress::IsMissingCode(s.y[i]);
    for (const double* x : s.x) complete = complete && !regress::IsMissingCode(x[i]);
    if (complete) s.resid[static_cast<size_t>(i)] = s.y[i];
  }
  IndexSort(s.resid, s.order);
  s.scoreByRow.assign(static_cast<size_t>(n), kMissingValue);
  for (INT4 r = 1; r <= n; ++r) s.scoreByRow[Z(s.order[Z(r)])] = s.scoreByRank[Z(r)];
  if (s.tauMethod == 2) {
    // The signed-rank statistic cannot exceed the sum of its scores, so the sum must pass t times
    // sqrt(m) for the interval's ends to exist. With Wilcoxon scores and t = 1.645, m = 3 gives
    // 2.60 against 2.85 and is refused, while m = 4 gives 3.46 against 3.29 and passes.
    double sum = 0.0;
    for (INT4 i = 1; i <= m; ++i) sum += s.plusScore[Z(i)];
    if (sum <= s.tUpper * std::sqrt(static_cast<double>(m))) {
      mPutForcedLine("* ERROR * Sample size is too small to use Hodges-Lehmann estimate of tau.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  }
  return true;
}

// Besides its result this leaves the residuals, their order and the row scores in the state, all
// for the coefficients b. Direction, RRTAU and the next steps read them, so the last call decides
// which fit the state describes.
double RRDISP(RankRegState& s, INT4 mode, const std::vector<double>& b) {
  const INT4 n = s.rowCount, p = s.coefCount;
  std::vector<double> v = b;
  if (mode != 0) {
    v.assign(static_cast<size_t>(p), 0.0);
    for (INT4 c = 1; c <= s.pRed; ++c)
      for (INT4 i = 1; i <= p; ++i) v[Z(i)] += s.basis[Z(i) + Z(c) * static_cast<size_t>(p)] * b[Z(c)];
  }
  for (INT4 i = 0; i < n; ++i) {
    double e = s.y[i];
    bool complete = !regress::IsMissingCode(e);
    for (INT4 j = 2; j <= p && complete; ++j) {
      const double x = s.x[Z(j - 1)][i];
      complete = !regress::IsMissingCode(x);
      e -= x * v[Z(j)];
    }
    // A row with a missing response or predictor gets a missing residual. It is then sorted behind
    // the m complete rows, where the rank scores are missing as well.
    s.resid[static_cast<size_t>(i)] = complete ? e - v[0] : kMissingValue;
  }
  IndexSort(s.resid, s.order);
  double D = 0.0;
  for (INT4 r = 1; r <= n; ++r) {
    const INT4 row = s.order[Z(r)];
    s.scoreByRow[Z(row)] = s.scoreByRank[Z(r)];
    if (!regress::IsMissingCode(s.resid[Z(row)])) D += s.scoreByRank[Z(r)] * s.resid[Z(row)];
  }
  // With S = 0 the least-squares fit is exact and anything left is rounding. A negative sum is
  // also set to 0, which keeps the tolerance in RRITER from turning negative.
  if (SOf(s, mode) == 0.0 || D < 0.0) D = 0.0;
  return D;
}

void RRITER(RankRegState& s, INT4 mode, std::vector<double>& b, double& D, INT4& status) {
  const INT4 p = OrderOf(s, mode);
  status = 1;
  D = RRDISP(s, mode, b);
  // A model with only the constant has no slopes to search for, so its dispersion is final at
  // once.
  if (p == 1) {
    status = 0;
    return;
  }
  const INT4 steps = s.maxSteps == 0 ? 1 : s.maxSteps;
  double h = SOf(s, mode);
  HistoryHeader(s, mode, b, D);
  INT4 small = 0;
  for (INT4 it = 1; it <= s.maxIter; ++it) {
    double norm = 0.0;
    for (INT4 j = 2; j <= p; ++j) norm += b[Z(j)] * b[Z(j)];
    // Both tolerances are relative to the current dispersion and slopes. The floor keeps them
    // above 0 when either of these is 0.
    const double tolD = std::max(D * s.dispTol, kEpsilon);
    const double tolB = std::max(std::sqrt(norm) * s.coefTol, kEpsilon);
    const std::vector<double> d = Direction(s, mode);
    double current = D, last = D;
    bool failed = false;
    INT4 taken = 0;
    for (INT4 st = 1; st <= steps; ++st) {
      // The steps add up along one direction until the dispersion rises or the step limit is
      // reached. An equal value does not count as a rise.
      b = Along(b, h, d);
      last = RRDISP(s, mode, b);
      taken = st;
      if (last > current) {
        failed = true;
        break;
      }
      current = last;
    }
    if (s.maxSteps == 0) current = last;
    // W must be taken before h changes. If step 3 failed, step 2 had not raised the dispersion, so
    // the bracket runs from step 1 to step 3 and is 2h wide. If step 1 failed, it is the single
    // step from the start.
    const double W = taken > 1 ? 2.0 * h : h;
    // A long run downhill lengthens the next step: 5 steps give 1.25 h and 8 give 2 h. A run of
    // one step shortens it to a quarter.
    if (taken > 4) h = h * taken / 4.0;
    if (taken <= 1 && s.maxSteps != 0) h /= 4.0;
    if (failed && s.goldenSteps > 0) current = Golden(s, mode, b, d, W, tolB, h);
    const double change = std::fabs(D - current);
    D = current;
    // The failure status is set first so that the test below can still replace it when the last
    // allowed iteration converges.
    if (it == s.maxIter) status = -1;
    // Convergence takes three small changes in a row, and a larger one starts the count again. A
    // limit below 3 iterations therefore ends as not converged when there are slopes to fit.
    small = change < tolD ? small + 1 : 0;
    if (small >= 3) status = 0;
    History(s, mode, it, b, D, status);
    if (status == 0) break;
  }
  KernelYield();
}

namespace {

// RRSIGN: the signed-rank statistic of the residuals about L, less the target.
double RRSIGN(const RankRegState& s, double L, double target) {
  const INT4 n = s.rowCount, m = mRankRows(s);
  std::vector<double> distance(static_cast<size_t>(n), kMissingValue);
  for (INT4 i = 0; i < n; ++i)
    if (!regress::IsMissingCode(s.resid[static_cast<size_t>(i)]))
      distance[static_cast<size_t>(i)] = std::fabs(s.resid[static_cast<size_t>(i)] - L);
  std::vector<INT4> order;
  IndexSort(distance, order);
  double T = 0.0;
  // Residuals above L add the score of their distance's rank and those below subtract it, while
  // one equal to L adds nothing but keeps its rank. The result falls from the sum of the scores to
  // its negative as L moves from below all residuals to above them.
  for (INT4 r = 1; r <= m; ++r) {
    const double e = s.resid[Z(order[Z(r)])] - L;
    if (e > 0.0) T += s.plusScore[Z(r)];
    if (e < 0.0) T -= s.plusScore[Z(r)];
  }
  return T - target;
}

// RRROOT: the L with T(L) = target, by regula falsi halving the far end's value
// and bisecting when a pass narrows the bracket by less than a quarter.
double RRROOT(const RankRegState& s, double lo, double hi, double target) {
  double flo = RRSIGN(s, lo, target), fhi = RRSIGN(s, hi, target);
  // The statistic decreases in L, so it must be at or above the target at lo and at or below it at
  // hi. Otherwise the assertion is reported and the 0 returned is no estimate.
  if (flo < 0.0 || fhi > 0.0) {
    char module[] = "RREG    ", where[] = "361600";
    OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
    return 0.0;
  }
  // The width is also measured against the size of the end points, since a fixed tolerance could
  // be finer than the spacing of large doubles.
  const double tol = std::max({kEpsilon, 1e-12 * (hi - lo), 1e-12 * std::max(std::fabs(lo), std::fabs(hi))});
  double width = hi - lo, next = lo;
  bool bisect = false;
  for (INT4 pass = 0; pass < 100; ++pass) {
    next = bisect || fhi == flo ? (lo + hi) / 2.0 : lo - flo * (hi - lo) / (fhi - flo);
    const double f = RRSIGN(s, next, target);
    if (f < 0.0) {
      // The statistic is a step function and may jump over the target without equalling it. The
      // loop therefore has no test for f = 0 and narrows the bracket around the jump until its
      // width is within tol.
      hi = next, fhi = f, flo /= 2.0;
    } else {
      lo = next, flo = f, fhi /= 2.0;
    }
    const double w = hi - lo;
    if (w <= tol) break;
    bisect = w > 0.75 * width;
    width = w;
  }
  return next;
}

// The residual at sorted position r.
double Sorted(const RankRegState& s, INT4 r) { return s.resid[Z(s.order[Z(r)])]; }

// RRWIND: the window estimate of tau; iqr receives the interquartile range.
double RRWIND(const RankRegState& s, double& iqr) {
  const INT4 m = mRankRows(s);
  // For m = 10 the quartiles are read at sorted positions 2 and 9. Below m = 4, q would be 0 and
  // position 0 does not exist, so RRTAU refuses such a sample beforehand.
  const INT4 q = m / 4;
  iqr = Sorted(s, m - q + 1) - Sorted(s, q);
  const double hw = s.shapeFactor * iqr / std::sqrt(static_cast<double>(m));
  double sum = 0.0;
  // The two counters only move forward, since the residuals are visited in ascending order. Their
  // difference is the number of residuals within hw / 2 of the current one, and the 1 taken off
  // below is that residual itself.
  INT4 upper = 0, lower = 0;
  for (INT4 i = 1; i <= m; ++i) {
    const double e = Sorted(s, i);
    while (upper < m && Sorted(s, upper + 1) < e + hw / 2.0) ++upper;
    while (lower < i && Sorted(s, lower + 1) <= e - hw / 2.0) ++lower;
    sum += (upper - lower - 1) * s.slopeByRank[Z(i)];
  }
  // Tied quartiles give a window of width 0, which would be a divisor in the next line.
  if (hw <= 0.0) return 0.0;
  // The second term keeps the density estimate above 0 when no two residuals share a window. Tau
  // is then m * sqrt(m) * hw.
  return 1.0 / (sum / (m * (m - 1.0) * hw) + 1.0 / (m * std::sqrt(static_cast<double>(m)) * hw));
}

// RRDENS: the density of the residuals at the median; missing when the window
// is empty (the middle residuals tie).
double RRDENS(const RankRegState& s, double median, double iqr) {
  const INT4 m = mRankRows(s);
  // The window narrows slowly as the sample grows. For m = 32 the fifth root is 2, so a range of 4
  // gives a width of about 2.4.
  const double w = 1.2024999856948853 * iqr / std::pow(static_cast<double>(m), 0.20000000298023224);
  if (!(w > 0.0)) return kMissingValue;
  INT4 upper = 0, lower = m;
  for (INT4 r = m; r >= 1; --r)
    if (Sorted(s, r) < median + w / 2.0) {
      upper = r;
      break;
    }
  for (INT4 r = 1; r <= m; ++r)
    if (Sorted(s, r) > median - w / 2.0) {
      lower = r;
      break;
    }
  // Positions lower to upper are the residuals inside the window, so their share of m per unit of
  // width is the density.
  return (upper - lower + 1) / (w * m);
}

}  // namespace

bool RRTAU(RankRegState& s) {
  const INT4 m = mRankRows(s), p = s.coefCount;
  double shift = 0.0;
  s.tau = s.kappa = 0.0;
  // After an exact least-squares fit tau and kappa stay 0, and the constant is left as it is.
  if (s.S == 0.0) return true;
  if (s.tauMethod == 1) {
    if (m < 4) {  // no lower quartile to read
      const char* text = "Window estimate of scale needs at least 4 complete rows";
      mPutError(text);
      return false;
    }
    double iqr = 0.0;
    s.tau = RRWIND(s, iqr);
    // For an odd m the median is the middle residual, and for an even m the mean of the two middle
    // ones.
    shift = m % 2 == 1 ? Sorted(s, (m + 1) / 2) : (Sorted(s, m / 2) + Sorted(s, m / 2 + 1)) / 2.0;
    const double V = RRDENS(s, shift, iqr);
    s.kappa = regress::IsMissingCode(V) ? kMissingValue : 1.0 / (4.0 * m * V * V) - s.tau * s.tau / m;
  } else {
    // One unit beyond the extreme residuals all distances have the same sign, so the statistic
    // takes its largest and smallest values there. The check in RRSCORES then ensures that both
    // targets lie between them.
    const double lo = Sorted(s, 1) - 1.0, hi = Sorted(s, m) + 1.0;
    const double rootM = std::sqrt(static_cast<double>(m));
    // The lower target gives the upper end, because the statistic falls as L grows.
    const double upper = RRROOT(s, lo, hi, s.tLower * rootM);
    if (mErrorCount() > 0) return false;
    const double lower = RRROOT(s, lo, hi, s.tUpper * rootM);
    // With m = 20, p = 4, t = 1.645 and an interval 2 long, tau is 40 / (2 * 1.645 * 4) = 3.04.
    // The earlier check that m exceeds p keeps the root above 0.
    s.tau = std::max(0.0, m * (upper - lower) / (2.0 * s.tUpper * std::sqrt(static_cast<double>(m - p))));
    shift = RRROOT(s, lo, hi, 0.0);
  }
  if (mErrorCount() > 0) return false;
  // The constant and the residuals move together, so the residuals still equal the response less
  // the fit. Their sorted order stays valid, since all complete rows shift by the same amount.
  s.beta[0] += shift;
  for (double& e : s.resid)
    if (!regress::IsMissingCode(e)) e -= shift;
  return true;
}
