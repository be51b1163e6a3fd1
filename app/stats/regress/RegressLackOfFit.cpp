// REGRESS's lack-of-fit tests: the pure-error split of the residual sum of
// squares (PUREERR, PUREMSG) and the data-subsetting tests (LOFCHECK, LOFCURV,
// LOFOUTER), which refit extended designs by plane rotations.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// 0.1 as a single-precision constant, compared in double precision.
constexpr double kTenth = 0.10000000149011612;
// 1.100001 as a single-precision constant: the leverage cut-off's factor.
constexpr double kOuterFactor = 1.1000009775161743;

// The columns of one REGRESS fit, fetched afresh.
struct FitColumns {
  const double* y = nullptr;
  std::vector<const double*> x;
  const double* w = nullptr;
};

FitColumns Columns(const RegressState& s, WorkArea& WORK) {
  FitColumns c;
  c.y = regress::Column(s.response, WORK);
  for (INT4 p : s.predictors) c.x.push_back(regress::Column(p, WORK));
  c.w = s.weightColumn != 0 ? regress::Column(s.weightColumn, WORK) : nullptr;
  return c;
}

// Row r (1-based) takes part: selected, nothing missing, a usable weight.
bool Eligible(const FitColumns& c, INT4 r) {
  if (mRowMaskTest(r) == 0 || c.y[r - 1] == kMissingValue) return false;
  for (const double* x : c.x)
    if (x[r - 1] == kMissingValue) return false;
  if (c.w == nullptr) return true;
  const double w = c.w[r - 1];
  return w != kMissingValue && w != 0.0;
}

double Weight(const FitColumns& c, INT4 r) { return c.w != nullptr ? c.w[r - 1] : 1.0; }

// x lies within a relative 1e-12 of the key c (a key of 0 matches only 0).
bool Matches(double c, double x) {
  double lo = c * (1.0 - 1e-12), hi = c * (1.0 + 1e-12);
  if (c < 0.0) std::swap(lo, hi);
  return lo <= x && x <= hi;
}

// The pure-error groups, in the work area: k keys, count, total weight, mean, SS.
struct PureError {
  double df = 0.0, ss = 0.0;
  INT4 unreplicated = 0;
};

// Groups the eligible rows; false when the table of `limit` groups is too small.
bool Group(const RegressState& s, INT4 limit, double* table, PureError& out, WorkArea& WORK) {
  const FitColumns c = Columns(s, WORK);
  const size_t k = c.x.size(), width = k + 4;
  INT4 groups = 0;
  for (INT4 r = 1; r <= s.rowCount; ++r) {
    if (!Eligible(c, r)) continue;
    const double w = Weight(c, r), y = c.y[r - 1];
    INT4 g = 0;
    for (; g < groups; ++g) {
      const double* key = table + static_cast<size_t>(g) * width;
      bool same = true;
      for (size_t j = 0; j < k && same; ++j) same = Matches(key[j], c.x[j][r - 1]);
      if (same) break;
    }
    double* group = table + static_cast<size_t>(g) * width;
    if (g == groups) {
      if (groups == limit) return false;
      ++groups;
      for (size_t j = 0; j < k; ++j) group[j] = c.x[j][r - 1];
      group[k] = 1.0, group[k + 1] = w, group[k + 2] = y, group[k + 3] = 0.0;
      continue;
    }
    const double t = w * (y - group[k + 2]);
    group[k] += 1.0;
    group[k + 1] += w;
    group[k + 2] += t / group[k + 1];
    group[k + 3] += t * (y - group[k + 2]);
  }
  for (INT4 g = 0; g < groups; ++g) {
    const double* group = table + static_cast<size_t>(g) * width;
    const double count = std::nearbyint(group[k]);
    if (count <= 1.0) {
      ++out.unreplicated;
    } else {
      out.df += count - 1.0;
      out.ss += group[k + 3];
    }
  }
  return true;
}

// The predictor's 8-character label without its trailing blanks.
std::string Label(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

void PValueLine(const std::string& text, double p) {
  mPutText(text + " (P-Value =");
  OUTREAL(p, 6, 3);
  mPutText(")");
  OUTLINE();
}

// A factor of q columns built by the row update in extended precision.
struct RotatedFit {
  INT4 q = 0;
  std::vector<long double> R, Q, c, s;
  long double rho = 0.0L;
  explicit RotatedFit(INT4 columns)
      : q(columns),
        R(static_cast<size_t>(columns) * (columns + 1) / 2, 0.0L),
        Q(static_cast<size_t>(columns), 0.0L),
        c(static_cast<size_t>(columns)),
        s(static_cast<size_t>(columns)) {}
  void Add(const long double* x, long double y) {
    const INT4 lr = static_cast<INT4>(R.size());
    REGADDROW(R.data(), lr, q, x, Q.data(), y, rho, c.data(), s.data());
  }
  // The squared residual of column j (1-based) on the columns before it, over its
  // sum of squares about the first column (the constant).
  long double Share(INT4 j) const {
    const long double* column = R.data() + static_cast<size_t>(j) * (j - 1) / 2;
    long double ss = 0.0L;
    for (INT4 l = 2; l <= j; ++l) ss += column[l - 1] * column[l - 1];
    const long double d = column[j - 1];
    return ss > 0.0L ? d * d / ss : 0.0L;
  }
};

// The extended design of predictor i (1-based): (1, x, z, z x_i, the other z x_j)
// over the eligible rows, without the columns `active` leaves out.
RotatedFit FitExtended(const RegressState& s, const FitColumns& c, INT4 i, double mean,
                       const std::vector<bool>& active) {
  const INT4 p = s.coefCount, k = s.predictorCount;
  RotatedFit fit(static_cast<INT4>(std::count(active.begin(), active.end(), true)));
  std::vector<long double> full(static_cast<size_t>(2 * p)), row(static_cast<size_t>(2 * p));
  for (INT4 r = 1; r <= s.rowCount; ++r) {
    if (!Eligible(c, r)) continue;
    const long double root = std::sqrt(static_cast<long double>(Weight(c, r)));
    const long double z = c.x[static_cast<size_t>(i - 1)][r - 1] > mean ? 1.0L : 0.0L;
    full[0] = 1.0L;
    for (INT4 j = 1; j <= k; ++j) full[static_cast<size_t>(j)] = c.x[static_cast<size_t>(j - 1)][r - 1];
    for (INT4 j = 0; j < p; ++j) full[static_cast<size_t>(p + j)] = z * full[static_cast<size_t>(j)];
    std::swap(full[static_cast<size_t>(p + 1)], full[static_cast<size_t>(p + i)]);
    size_t m = 0;
    for (size_t j = 0; j < full.size(); ++j)
      if (active[j]) row[m++] = full[j] * root;
    fit.Add(row.data(), c.y[r - 1] * root);
  }
  return fit;
}

// Fewer than three distinct values of predictor i among the eligible rows.
bool TwoValuesAtMost(const FitColumns& c, INT4 rows, INT4 i) {
  std::vector<double> seen;
  for (INT4 r = 1; r <= rows && seen.size() < 3; ++r) {
    if (!Eligible(c, r)) continue;
    const double v = c.x[static_cast<size_t>(i - 1)][r - 1];
    if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
  }
  return seen.size() < 3;
}

// The model's sums of squares and a fit's first effect give the zero tolerance.
double ZeroTolerance(const RegressState& s, long double q1) {
  const double q = static_cast<double>(q1);
  return (s.solution.ssRegression + s.solution.ssError + q * q) * 1e-12 * 1e-12;
}

// The P value of a test with `df` degrees of freedom against the extended error.
double TestP(double ss, INT4 df, double sse, INT4 dfe, double multiplier) {
  if (df <= 0) return 1.0;
  if (sse <= 0.0) return ss > 0.0 ? 0.0 : 1.0;
  const double f = ss / df / (sse / dfe);
  return multiplier * UPTAIL2(df, dfe, f);
}

// The curvature and interaction tests of predictor i; lowers minP.
void TestPredictor(const RegressState& s, const FitColumns& c, INT4 i, double multiplier, double& minP,
                   WorkArea& WORK) {
  const INT4 p = s.coefCount, n = s.rowsUsed;
  double sum = 0.0;
  INT4 count = 0;
  for (INT4 r = 1; r <= s.rowCount; ++r) {
    const double v = c.x[static_cast<size_t>(i - 1)][r - 1];
    if (mRowMaskTest(r) == 0 || v == kMissingValue) continue;
    sum += v;
    ++count;
  }
  const double mean = count > 0 ? sum / count : 0.0;
  // A column of the extended design that the earlier ones (nearly) span is left
  // out, and the fit done again: its rotation would work on a round-off pivot.
  std::vector<bool> active(static_cast<size_t>(2 * p), true);
  RotatedFit fit = FitExtended(s, c, i, mean, active);
  for (bool again = true; again;) {
    again = false;
    INT4 position = 0;
    for (INT4 j = 1; j <= 2 * p; ++j) {
      if (!active[static_cast<size_t>(j - 1)]) continue;
      ++position;
      if (j > p && fit.Share(position) <= mLinearModelTolerances().collinear) {
        active[static_cast<size_t>(j - 1)] = false;
        fit = FitExtended(s, c, i, mean, active);
        again = true;
        break;
      }
    }
  }
  double ss1 = 0.0, ss2 = 0.0;
  INT4 df1 = 0, df2 = 0, position = 0;
  for (INT4 j = 1; j <= 2 * p; ++j) {
    if (!active[static_cast<size_t>(j - 1)]) continue;
    const double q = static_cast<double>(fit.Q[static_cast<size_t>(position++)]);
    if (j == p + 1 || j == p + 2) ss1 += q * q, ++df1;
    if (j > p + 2) ss2 += q * q, ++df2;
  }
  double sse = static_cast<double>(fit.rho * fit.rho);
  const INT4 dfe = n - fit.q;
  const double tol = ZeroTolerance(s, fit.Q[0]);
  if (ss1 <= tol) ss1 = 0.0;
  if (ss2 <= tol) ss2 = 0.0;
  if (sse <= tol) sse = 0.0;
  const double p1 = TestP(ss1, df1, sse, dfe, multiplier);
  const double p2 = TestP(ss2, df2, sse, dfe, multiplier);
  if (minP >= kTenth && (p1 < kTenth || p2 < kTenth)) {
    OUTLINE();
    mPutLine("Lack of fit test");
  }
  minP = std::min({minP, p1, p2});
  const std::string name = Label(s.predictors[static_cast<size_t>(i - 1)], WORK);
  if (p1 < kTenth) PValueLine("Possible curvature in variable " + name, p1);
  if (p2 < kTenth) PValueLine("Possible interactions with variable " + name, p2);
}

}  // namespace

void PUREERR(const RegressState& s, INT4 ssDecimals, INT4& code, INT4& unreplicated, WorkArea& WORK) {
  code = 0;
  unreplicated = 0;
  const INT4 k = s.predictorCount, n = s.rowsUsed, p = s.coefCount;
  const double* y = regress::Column(s.response, WORK);
  double y2 = 0.0;
  for (INT4 r = 1; r <= s.rowCount; ++r)
    if (mRowMaskTest(r) != 0 && y[r - 1] < kMissingValue) y2 += y[r - 1] * y[r - 1];
  const INT4 limit = std::min(s.rowCount, WRKFRE(WORK) / (k + 4));
  INT4 at = 0;
  if (limit >= 1) WRKGET(limit * (k + 4), kWorkDoubles, at, WORK);
  PureError pe;
  if (limit < 1 || Failed() || !Group(s, limit, WORK.Words(at), pe, WORK)) {
    code = 5;
    OUTLINE();
    return;
  }
  unreplicated = pe.unreplicated;
  const INT4 dfpe = static_cast<INT4>(pe.df), dflof = n - p - dfpe;
  if (dfpe == 0) {
    code = 1;
    return;
  }
  if (dflof <= 0) {
    code = 2;
    return;
  }
  // A response of zeros has no sum of squares to compare with: its pure error
  // is zero all the same.
  if (pe.ss < 1e-24 * y2 || pe.ss <= 0.0) {
    code = 3;
    return;
  }
  const double sslof = s.solution.ssError - pe.ss, mslof = sslof / dflof, mspe = pe.ss / dfpe;
  const double f = mslof / mspe;
  mPutText("  Lack of Fit ");
  OUTINT(dflof, 6);
  OUTSKIP(1);
  OUTREAL(sslof, 11, ssDecimals);
  OUTSKIP(1);
  OUTREAL(mslof, 11, ssDecimals);
  OUTSKIP(1);
  OUTREAL(f, 9, 2);
  OUTREAL(UPTAIL2(dflof, dfpe, f), 9, 3);
  OUTLINE();
  mPutText("  Pure Error  ");
  OUTINT(dfpe, 6);
  OUTSKIP(1);
  OUTREAL(pe.ss, 11, ssDecimals);
  OUTSKIP(1);
  OUTREAL(mspe, 11, ssDecimals);
  OUTLINE();
  if (unreplicated > 0) code = 4;
}

void PUREMSG(INT4 code, INT4 unreplicated) {
  switch (code) {
    case 1:
      mPutLine("No replicates. Cannot do pure error test.");
      OUTLINE();
      break;
    case 2:
      mPutLine("The number of distinct predictor combinations equals the ");
      mPutLine("number of parameters. No degrees of freedom for lack of fit.");
      OUTLINE();
      mPutLine("Cannot do pure error test.");
      OUTLINE();
      break;
    case 3:
      mPutLine("Sum of squares for pure error is (nearly) zero.");
      mPutLine("Cannot do pure error test.");
      OUTLINE();
      break;
    case 4:
      OUTINT(unreplicated, 0);
      mPutLine(" rows with no replicates");
      OUTLINE();
      break;
    case 5: mPutLine("Not enough space to do pure error test."); break;
    default: break;
  }
}

void LOFCHECK(const RegressState& s, INT4& skip) {
  skip = 1;
  if (s.hasConstant == 0) return mPutLine("* No lack of fit test with NOCONSTANT");
  if (s.rowsUsed <= 2 * s.coefCount) return mPutLine("* Not enough data for lack of fit test");
  if (s.solution.ssError == 0.0) return;
  skip = 0;
}

void LOFCURV(const RegressState& s, double& minP, WorkArea& WORK) {
  minP = 1.0;
  const INT4 p = s.coefCount, k = s.predictorCount;
  const double multiplier = p <= 2 ? 2.0 : 2.0 * k + 1.0;
  const FitColumns c = Columns(s, WORK);
  for (INT4 i = 1; i <= k; ++i) {
    // Two values are split exactly by the mean: z then repeats the predictor.
    if (TwoValuesAtMost(c, s.rowCount, i)) continue;
    TestPredictor(s, c, i, multiplier, minP, WORK);
  }
}

void LOFOUTER(const RegressState& s, double& minP, WorkArea& WORK) {
  const INT4 p = s.coefCount, n = s.rowsUsed, k = s.predictorCount;
  const double hmax = kOuterFactor * p / n;
  const FitColumns c = Columns(s, WORK);
  RotatedFit inner(p);
  std::vector<double> x(static_cast<size_t>(p)), u(static_cast<size_t>(p));
  std::vector<long double> wide(static_cast<size_t>(p));
  INT4 nIn = 0;
  for (INT4 r = 1; r <= s.rowCount; ++r) {
    if (!Eligible(c, r)) continue;
    const double root = std::sqrt(Weight(c, r));
    x[0] = root;
    for (INT4 j = 1; j <= k; ++j) x[static_cast<size_t>(j)] = c.x[static_cast<size_t>(j - 1)][r - 1] * root;
    // The row is already scaled by the root of its weight: its leverage counts
    // the weight once.
    if (mRegressLeverage(s.factor.R, p, x.data(), u.data()) > hmax) continue;
    ++nIn;
    std::copy(x.begin(), x.end(), wide.begin());
    inner.Add(wide.data(), static_cast<long double>(c.y[r - 1]) * root);
  }
  if (nIn > p && nIn != n) {
    const double sseIn = static_cast<double>(inner.rho * inner.rho);
    const double f = sseIn <= ZeroTolerance(s, inner.Q[0])
                         ? 1000.0
                         : ((s.solution.ssError - sseIn) / (n - nIn)) / (sseIn / (nIn - p));
    const double multiplier = p <= 2 ? 2.0 : 2.0 * p + 1.0;
    const double prob = multiplier * UPTAIL2(n - nIn, nIn - p, f);
    if (prob <= kTenth) {
      mPutText("Possible lack of fit at outer X-values");
      OUTSKIP(7);
      mPutText("(P-Value =");
      OUTREAL(prob, 6, 3);
      mPutText(")");
      OUTLINE();
      minP = std::min(minP, prob);
    }
  }
  if (minP < kTenth) {
    mPutText("Overall lack of fit test is significant at P =");
    OUTREAL(minP, 6, 3);
    OUTLINE();
    return;
  }
  OUTLINE();
  mPutText("No evidence of lack of fit (P > 0");
  OUTCHAR(static_cast<char>(mFGetOutputDecimal()));
  mPutText("1)");
  OUTLINE();
}
