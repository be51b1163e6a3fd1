// The least-squares fit of REGRESS (see RegressFit.h).
#include "stats/regress/RegressFit.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "kernels/KernelReports.h"
#include "qvxconsts.h"

namespace {

// Offset of element (i,j) of an upper triangle packed by columns, with 1-based i <= j: (1,1),
// (1,2), (2,2), (1,3) are at 0, 1, 2, 3.
inline std::size_t Pk(INT4 i, INT4 j) { return static_cast<std::size_t>(j) * (j - 1) / 2 + i - 1; }

// DROTG of the reference BLAS in extended precision: r takes the sign of a when
// |a| > |b|, else of b; only r, c and s are used. The extended exponent range holds
// a^2 + b^2 of any two doubles, so r needs none of DROTG's scaling: one division
// instead of three keeps the pass fast.
inline void Rotg(long double& a, long double b, long double& c, long double& s) {
  const long double aa = a * a, bb = b * b;
  // With both values zero the division below would be 0/0; the identity rotation leaves the rest
  // of the row unchanged.
  if (aa + bb == 0.0L) {
    c = 1.0L;
    s = 0.0L;
    a = 0.0L;
    return;
  }
  long double r = std::sqrt(aa + bb);
  // For a = 3 and b = -4 the larger magnitude is b, so r = -5, c = -0.6 and s = 0.8. Diagonal
  // elements of R can therefore be negative, and users of the factor must not rely on their sign.
  if ((aa > bb ? a : b) < 0.0L) r = -r;
  const long double inverse = 1.0L / r;
  c = a * inverse;
  s = b * inverse;
  a = r;
}

bool Selected(const RegressRows& rows, INT4 r) { return rows.rowSelected == nullptr || rows.rowSelected(r) != 0; }

}  // namespace

void REGADDROW(long double* R, const INT4& /*LR*/, const INT4& P, const long double* X, long double* EFFECTS,
               const long double& Y, long double& RHO, long double* C, long double* S) {
  // One row is rotated into the triangle. For column j the rotations of columns 1 to j-1 are
  // applied first, then a new one is made that turns what remains of X[j-1] into zero. C and S are
  // work space of P words, rewritten on every call; X itself is not changed.
  for (INT4 j = 1; j <= P; ++j) {
    long double t = X[j - 1];
    long double* col = R + Pk(1, j);
    for (INT4 l = 1; l < j; ++l) {
      const long double u = col[l - 1];
      col[l - 1] = C[l - 1] * u + S[l - 1] * t;
      t = C[l - 1] * t - S[l - 1] * u;
    }
    Rotg(col[j - 1], t, C[j - 1], S[j - 1]);
  }
  // The response goes through the same rotations, which keeps EFFECTS equal to the leading part of
  // Q'y. What is left in t is the row's addition to the residual norm.
  long double t = Y;
  for (INT4 j = 1; j <= P; ++j) {
    const long double u = EFFECTS[j - 1];
    EFFECTS[j - 1] = C[j - 1] * u + S[j - 1] * t;
    t = C[j - 1] * t - S[j - 1] * u;
  }
  t = std::fabs(t);
  if (RHO < 0.0L) mKernelReports().internalError("REGRESS", "119700");
  // RHO becomes sqrt(RHO^2 + t^2), so its square is the error sum of squares so far. Dividing by
  // the sum first keeps the squares in range: 3 and 4 give 7 * sqrt(9/49 + 16/49) = 5. The test on
  // t avoids 0/0 when both are zero.
  if (t != 0.0L) {
    const long double sigma = RHO + t;
    const long double a = RHO / sigma, b = t / sigma;
    RHO = sigma * std::sqrt(a * a + b * b);
  }
}

INT4 mRegressDataPass(const RegressRows& rows, const std::vector<double>& centre, const std::vector<double>& scale,
                      RegressFactor& f) {
  const INT4 k = static_cast<INT4>(rows.predictors.size());
  const INT4 c = rows.hasConstant;
  const INT4 p = k + c;
  const INT4 lr = p * (p + 1) / 2;
  // All zeros is the factor of a design with no rows, so the first row needs no special case.
  std::vector<long double> R(static_cast<std::size_t>(lr), 0.0L), effects(static_cast<std::size_t>(p), 0.0L);
  std::vector<long double> x(static_cast<std::size_t>(p)), cs(static_cast<std::size_t>(p)), sn(static_cast<std::size_t>(p));
  std::vector<long double> centres(centre.begin(), centre.end()), scales(scale.begin(), scale.end());
  long double rho = 0.0L;
  f.p = p;
  f.rowsUsed = 0;
  INT4 negativeRow = 0;
  for (INT4 r = 1; r <= rows.rowCount; ++r) {
    if (!Selected(rows, r)) continue;
    const double yv = rows.response[r - 1];
    if (yv == kMissingValue) continue;
    if (c == 1) x[0] = 1.0L;
    bool missing = false;
    for (INT4 i = 0; i < k; ++i) {
      const double v = rows.predictors[static_cast<std::size_t>(i)][r - 1];
      if (v == kMissingValue) {
        missing = true;
        break;
      }
      x[static_cast<std::size_t>(c + i)] = (v - centres[static_cast<std::size_t>(i)]) / scales[static_cast<std::size_t>(i)];
    }
    if (missing) continue;
    long double y = yv;
    if (rows.weights != nullptr) {
      const double w = rows.weights[r - 1];
      if (w == kMissingValue) continue;
      // Weights are looked at only in selected rows with no missing value, so a negative weight in
      // another row goes unreported.
      if (w < 0.0) {
        negativeRow = r;
        break;
      }
      // A zero weight leaves the row out of rowsUsed too, so it adds no degree of freedom.
      if (w == 0.0) continue;
      // Multiplying the whole row, the constant's 1 included, by sqrt(w) makes its squared
      // residual count w times: a weight of 4 doubles the row.
      const long double root = std::sqrt(static_cast<long double>(w));
      y *= root;
      for (INT4 j = 0; j < p; ++j) x[static_cast<std::size_t>(j)] *= root;
    }
    ++f.rowsUsed;
    REGADDROW(R.data(), lr, p, x.data(), effects.data(), y, rho, cs.data(), sn.data());
  }
  // Undo the scaling and centring: column j of the factor of the scaled design
  // times the scale, plus sqrt(n) times the centre in the constant's row.
  const long double rootN = std::sqrt(static_cast<long double>(f.rowsUsed));
  // Only R changes; the effects belong to Q, which scaling and centring leave alone. For x = 1, 2,
  // 3 with centre 2 and scale 1, row 1 gains sqrt(3) * 2, whose square 12 plus the 2 below it
  // gives 14 = 1 + 4 + 9. Without a constant the centres must be zero, because row 1 then belongs
  // to a predictor.
  for (INT4 i = 1; i <= k; ++i) {
    const INT4 j = c + i;
    for (INT4 l = 1; l <= j; ++l) R[Pk(l, j)] *= scales[static_cast<std::size_t>(i - 1)];
    R[Pk(1, j)] += rootN * centres[static_cast<std::size_t>(i - 1)];
  }
  f.R.assign(R.begin(), R.end());
  f.effects.assign(effects.begin(), effects.end());
  // The moves empty the local arrays, so the double copies above have to be made first.
  f.wideR = std::move(R);
  f.wideEffects = std::move(effects);
  f.rho = static_cast<double>(rho);
  return negativeRow;
}

void mRegressScreen(const RegressFactor& f, INT4 hasConstant, const LinearModelTolerances& tol, ScreenOutcome& out) {
  const INT4 p = f.p;
  const INT4 first = hasConstant + 1;
  const std::vector<double>& R = f.R;
  out = ScreenOutcome{};
  out.inverseDiagonal.assign(static_cast<std::size_t>(p), 0.0);
  out.vifs.assign(static_cast<std::size_t>(p), 0.0);
  std::vector<double> ss(static_cast<std::size_t>(p), 0.0);
  // Callers return straight after this, so at most one predictor goes per screening, and the
  // diagonal and inflation factors may then be unfinished.
  auto remove = [&](ScreenEvent why, INT4 j) {
    out.notes.push_back({why, j});
    out.removePosition = j;
  };
  for (INT4 j = first; j <= p; ++j) {
    double s = 0.0;
    // Leaving out the constant's row gives the sum of squares about the mean; total adds it back.
    // For x = 1, 2, 3 these are 2 and 14, so q is 1/7, and a q near 0 means a nearly constant
    // column.
    for (INT4 l = first; l <= j; ++l) s += R[Pk(l, j)] * R[Pk(l, j)];
    ss[static_cast<std::size_t>(j - 1)] = s;
    const double total = hasConstant == 1 ? R[Pk(1, j)] * R[Pk(1, j)] + s : s;
    if (total <= 1e-30) return remove(ScreenEvent::kAllZero, j);
    if (hasConstant == 1) {
      const double q = s / total;
      if (q <= tol.constant) return remove(ScreenEvent::kConstant, j);
      if (q <= tol.constantNote) out.notes.push_back({ScreenEvent::kNearlyConstant, j});
    }
    // This is the share of column j that the predictors before it do not explain. Elements 3 and 4
    // in its last two rows give 16/25 = 0.64. A zero diagonal is caught here, before the divisions
    // by R(j,j) below.
    if (R[Pk(j, j)] * R[Pk(j, j)] / s <= tol.collinear) return remove(ScreenEvent::kCollinear, j);
  }
  // The diagonal of (X'X)^-1 from the rows of T = R^-1.
  std::vector<double> t(static_cast<std::size_t>(p));
  // Row i of T comes from T R = I, and its sum of squares is diagonal element i. For R with rows
  // (2, 1) and (0, 4), row 1 is 0.5 and -0.125, giving 0.265625. One vector serves all rows
  // because row i reads nothing left of column i.
  for (INT4 i = 1; i <= p; ++i) {
    t[static_cast<std::size_t>(i - 1)] = 1.0 / R[Pk(i, i)];
    double sum = t[static_cast<std::size_t>(i - 1)] * t[static_cast<std::size_t>(i - 1)];
    for (INT4 m = i + 1; m <= p; ++m) {
      double a = 0.0;
      for (INT4 l = i; l < m; ++l) a += t[static_cast<std::size_t>(l - 1)] * R[Pk(l, m)];
      t[static_cast<std::size_t>(m - 1)] = -a / R[Pk(m, m)];
      sum += t[static_cast<std::size_t>(m - 1)] * t[static_cast<std::size_t>(m - 1)];
    }
    if (sum < 0.0) out.negativeDiagonal = true;
    out.inverseDiagonal[static_cast<std::size_t>(i - 1)] = sum;
  }
  for (INT4 j = first; j <= p; ++j) {
    // Unlike the test above, this measures column j against all other predictors, whatever their
    // order. With ss = 25 and an inverse diagonal of 0.2 the share is 0.2 and the inflation factor
    // 5.
    const double share = 1.0 / (ss[static_cast<std::size_t>(j - 1)] * out.inverseDiagonal[static_cast<std::size_t>(j - 1)]);
    if (share <= tol.collinear) return remove(ScreenEvent::kCollinear, j);
    out.vifs[static_cast<std::size_t>(j - 1)] = 1.0 / share;
    if (share <= tol.collinearNote) out.notes.push_back({ScreenEvent::kHighlyCorrelated, j});
  }
}

void mRegressSolve(const RegressFactor& f, INT4 hasConstant, const std::vector<double>& inverseDiagonal,
                   RegressSolution& s) {
  const INT4 p = f.p;
  const INT4 first = hasConstant + 1;
  const INT4 dfe = f.rowsUsed - p;
  std::vector<double> c(f.effects);
  s.seqSS.assign(static_cast<std::size_t>(p), 0.0);
  if (hasConstant == 1) s.seqSS[0] = c[0] * c[0];
  double ssr = 0.0;
  for (INT4 j = first; j <= p; ++j) {
    // The squared effect is what predictor j adds after those before it, so these sums depend on
    // the order of the predictors while their total does not.
    s.seqSS[static_cast<std::size_t>(j - 1)] = c[static_cast<std::size_t>(j - 1)] * c[static_cast<std::size_t>(j - 1)];
    ssr += s.seqSS[static_cast<std::size_t>(j - 1)];
  }
  double rho = f.rho;
  double sse = kMissingValue;
  // With no degrees of freedom left sigma is missing, but sLocal stays 0 so that the standard
  // errors and the diagnostics can still be computed with a number.
  s.sigma = kMissingValue;
  s.sLocal = 0.0;
  if (dfe > 0) {
    sse = rho * rho;
    s.sigma = s.sLocal = std::sqrt(sse / dfe);
    // An exact fit: what is left is rounding.
    const double constantSS = hasConstant == 1 ? s.seqSS[0] : 0.0;
    // The limit is 1e-24 of the total sum of squares, or 1e-12 in terms of the values themselves:
    // a total of 1000 gives 1e-21.
    const double tau = (ssr + sse + constantSS) * (1e-12 * 1e-12);
    if (sse < tau) {
      sse = 0.0;
      if (ssr <= tau) ssr = 0.0;
      for (INT4 j = first; j <= p; ++j)
        if (s.seqSS[static_cast<std::size_t>(j - 1)] <= tau) s.seqSS[static_cast<std::size_t>(j - 1)] = 0.0;
      s.sigma = s.sLocal = 0.0;
    }
  }
  s.ssRegression = ssr;
  s.ssError = sse;
  // Without degrees of freedom sse holds the missing code, which must not enter a sum.
  s.ssTotal = dfe > 0 ? ssr + sse : ssr;
  s.stdErrors.assign(static_cast<std::size_t>(p), 0.0);
  for (INT4 i = 0; i < p; ++i)
    s.stdErrors[static_cast<std::size_t>(i)] = std::sqrt(inverseDiagonal[static_cast<std::size_t>(i)]) * s.sLocal;
  // Back substitution R b = Q'y, in the precision of the pass when it is at hand:
  // the unscaled factor of a polynomial design is badly scaled, and rounding it to
  // double first would cost the coefficients several digits.
  const bool wide = f.wideR.size() == f.R.size() && f.wideEffects.size() == f.effects.size();
  std::vector<long double> b(static_cast<std::size_t>(p), 0.0L);
  // The last coefficient comes first, as each one needs those after it. With R rows (2, 1) and (0,
  // 4) and effects 5 and 4, b2 = 1 and b1 = (5 - 1) / 2 = 2.
  for (INT4 i = p; i >= 1; --i) {
    long double sum = wide ? f.wideEffects[static_cast<std::size_t>(i - 1)] : c[static_cast<std::size_t>(i - 1)];
    for (INT4 m = i + 1; m <= p; ++m)
      sum -= (wide ? f.wideR[Pk(i, m)] : f.R[Pk(i, m)]) * b[static_cast<std::size_t>(m - 1)];
    b[static_cast<std::size_t>(i - 1)] = sum / (wide ? f.wideR[Pk(i, i)] : f.R[Pk(i, i)]);
  }
  s.coefficients.assign(b.begin(), b.end());
}

// Forward substitution solves R'z = x, and the sum of squares of z is x'(X'X)^-1 x without forming
// the inverse. x is the unscaled, unweighted row; callers multiply by the weight themselves. z is
// overwritten and needs p words.
double mRegressLeverage(const std::vector<double>& R, INT4 p, const double* x, double* z) {
  double h = 0.0;
  const double* col = R.data();
  // The step uses the already increased i, so col moves by 1, 2, 3 and so on, to the starts of the
  // packed columns at 0, 1, 3, 6.
  for (INT4 i = 1; i <= p; ++i, col += i - 1) {
    double sum = x[i - 1];
    for (INT4 l = 1; l < i; ++l) sum -= col[l - 1] * z[l - 1];
    z[i - 1] = sum / col[i - 1];
    h += z[i - 1] * z[i - 1];
  }
  return h > 0.0 ? h : 0.0;
}
