// Expected-mean-square coefficients of the general linear model (see GlmEms.h).
#include "stats/glm/GlmEms.h"

#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace {

// Works out how strongly each random term enters the expected mean square of every term, and uses
// that to estimate variance components and form F ratios. GLMEMSCOEF fills the coefficient matrix
// C by fitting the random indicators as if they were responses, GLMEMSMARK flags the fixed-effect
// entries in it, and GLMVARCOMP solves for the components and the denominators. GLMUTESTF needs no
// C, as its caller names the error terms. Mean squares and degrees of freedom are laid out as the
// terms, then error, then total.
constexpr double kSnap = 1e-12;

// Snaps x to 0, 1 or -1 when within 1e-12 of it.
double Snap(double x) {
  // Exact values matter because GLMVARCOMP skips weights equal to 0 and counts the rest.
  for (const double v : {0.0, 1.0, -1.0})
    if (std::fabs(x - v) <= kSnap) return v;
  return x;
}

// Inverts the n x n matrix a (row by row) in place by Gauss-Jordan elimination with
// partial pivoting; false when it is singular.
bool Invert(std::vector<std::vector<double>>& a) {
  // Every row operation on a is repeated on an identity matrix, which ends up as the inverse. On
  // failure a is left partly reduced.
  const size_t n = a.size();
  double scale = 0.0;
  for (const auto& row : a)
    for (const double v : row) scale = std::max(scale, std::fabs(v));
  std::vector<size_t> column(n);
  for (size_t i = 0; i < n; ++i) column[i] = i;
  std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
  for (size_t i = 0; i < n; ++i) inv[i][i] = 1.0;
  for (size_t k = 0; k < n; ++k) {
    size_t pivot = k;
    for (size_t i = k + 1; i < n; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
    // The limit is relative to the largest entry, so rescaling the matrix does not change the
    // verdict; a matrix of zeros fails here too.
    if (std::fabs(a[pivot][k]) <= kSnap * scale) return false;
    std::swap(a[k], a[pivot]);
    std::swap(inv[k], inv[pivot]);
    const double p = a[k][k];
    for (size_t j = 0; j < n; ++j) {
      a[k][j] /= p;
      inv[k][j] /= p;
    }
    for (size_t i = 0; i < n; ++i) {
      if (i == k || a[i][k] == 0.0) continue;
      // f is a copy because the loop overwrites a[i][k].
      const double f = a[i][k];
      for (size_t j = 0; j < n; ++j) {
        a[i][j] -= f * a[k][j];
        inv[i][j] -= f * inv[k][j];
      }
    }
  }
  a = std::move(inv);
  return true;
}

}  // namespace

// A coefficient is the term's sum of squares added up over the indicator columns of a random term,
// divided by the term's degrees of freedom. Returns false when a step records an error, leaving C
// at zero.
bool GLMEMSCOEF(const GlmRun& run, const GlmData& data, const GlmRandomIndicators& U, GlmSsType type,
                std::vector<std::vector<double>>& C) {
  const size_t T = static_cast<size_t>(run.nt);
  C.assign(T, std::vector<double>(T, 0.0));
  const INT4 q = U.columns;
  if (q == 0) return true;
  // The fold of the indicator columns: the fit's design with them as responses.
  GlmRun fold = run;
  fold.nr = q;
  fold.R.assign(static_cast<size_t>(run.p) * (run.p + 1) / 2, 0.0);
  fold.Z.assign(static_cast<size_t>(run.p) * q, 0.0);
  fold.E.assign(static_cast<size_t>(q) * (q + 1) / 2, 0.0);
  const INT4 lr = run.p * (run.p + 1) / 2, lt = q * (q + 1) / 2, lcs = run.p + q;
  std::vector<double> x, y, c(static_cast<size_t>(lcs)), s(static_cast<size_t>(lcs));
  GlmRowWork work;
  for (INT4 row = 0; row < run.n; ++row) {
    if (!run.used[static_cast<size_t>(row)]) continue;
    // The row is coded with run, not fold, because GLMXROW sizes y by the real responses; the
    // indicators replace y right after.
    GLMXROW(run, data, row, false, x, y, fold.centres, GlmRowCoding{}, work);
    y = U.rows[static_cast<size_t>(row)];
    const INT4 mode = 2;
    CHUPDT(mode, x.data(), run.p, y.data(), q, fold.R.data(), lr, fold.Z.data(), fold.E.data(), lt, c.data(), s.data(),
           lcs);
    if (Failed()) return false;
  }
  GLMMEANROW(fold);
  // i counts design columns from 1, k counts indicator columns from 0; Z is stored column by
  // column.
  const auto Z = [&fold](INT4 i, INT4 k) { return fold.Z[static_cast<size_t>(k) * fold.p + i - 1]; };
  // ss[t][k]: term t's sum of squares of indicator column k.
  std::vector<std::vector<double>> ss(T, std::vector<double>(static_cast<size_t>(q), 0.0));
  // Column 1 is the constant, so the first term starts at 2.
  INT4 next = 2;
  for (size_t t = 0; t < T; ++t) {
    const INT4 d = run.termCols[t];
    INT4 first = next;
    // Adjusted sums of squares need the term's columns last. Moving column 2 to the end d times
    // does that and brings the next term up to column 2; with p = 6 and d = 2 the term then sits
    // at 5 and 6. After all terms the original order is back.
    if (type == GlmSsType::kAdjusted) {
      for (INT4 k = 0; k < d; ++k) {
        mGlmShiftToEnd(fold, 2);
        if (Failed()) return false;
      }
      first = run.p - d + 1;
    }
    for (INT4 k = 0; k < q; ++k)
      for (INT4 i = first; i < first + d; ++i) ss[t][static_cast<size_t>(k)] += Z(i, k) * Z(i, k);
    next += d;
  }
  for (size_t t = 0; t < T; ++t) {
    const INT4 d = run.termCols[t];
    INT4 column = 0;
    for (size_t u = 0; u < T; ++u) {
      const INT4 width = U.blockColumns[u];
      // The column offset must advance even when nothing is computed, or later blocks would be
      // read from the wrong place.
      if (width == 0 || d == 0) {
        column += width;
        continue;
      }
      double sum = 0.0;
      for (INT4 k = column; k < column + width; ++k) sum += ss[t][static_cast<size_t>(k)];
      column += width;
      double value = sum / d;
      if (std::fabs(value) < kSnap) value = 0.0;
      if (std::fabs(value - 1.0) < kSnap) value = 1.0;
      C[t][u] = value;
    }
  }
  return true;
}

// Marks pairs of fixed terms where the second contains all factors of the first and has the same
// covariates, a term with itself included. A = 2 against A by B = 3 is marked, the reverse is not.
void GLMEMSMARK(const GlmRun& run, const std::vector<bool>& random, std::vector<std::vector<double>>& C) {
  const std::vector<ModelTerm>& terms = run.model.terms;
  for (size_t t1 = 0; t1 < terms.size(); ++t1) {
    if (random[t1]) continue;
    for (size_t t2 = 0; t2 < terms.size(); ++t2) {
      if (random[t2]) continue;
      if ((terms[t1].all & ~terms[t2].all) != 0 || !terms[t1].SameCovariates(terms[t2])) continue;
      C[t1][t2] = kMissingValue;
    }
  }
}

// Sets the mean squares equal to their expectations and solves for the components. F must already
// be sized by response and term. Marked entries of C are never read, since only columns of random
// terms are used.
bool GLMVARCOMP(const std::vector<bool>& random, const std::vector<std::vector<double>>& ms,
                const std::vector<INT4>& df, const std::vector<std::vector<double>>& C,
                std::vector<std::vector<double>>& F, GlmVarComp& out) {
  const size_t T = random.size(), error = T;
  // The selected set: the random terms in model order, then the error.
  std::vector<size_t> S;
  for (size_t t = 0; t < T; ++t)
    if (random[t]) S.push_back(t);
  S.push_back(error);
  const size_t m = S.size();
  std::vector<std::vector<double>> A(m, std::vector<double>(m, 0.0));
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j) A[i][j] = S[j] == error ? 1.0 : S[i] == error ? 0.0 : C[S[i]][S[j]];
  // A general inverse: a model written with a term before the terms it contains
  // gives A entries below the diagonal.
  if (!Invert(A)) return false;

  const size_t responses = ms.size();
  out.components.assign(responses, std::vector<double>(T + 1, 0.0));
  for (size_t k = 0; k < responses; ++k)
    for (size_t i = 0; i < m; ++i) {
      // With one random term of coefficient 2 and mean squares 10 and error 4, the component is
      // (10 - 4) / 2 = 3. A negative estimate is kept as it is.
      double v = 0.0;
      for (size_t j = 0; j < m; ++j) v += A[i][j] * ms[k][S[j]];
      out.components[k][S[i]] = v;
    }
  // c(t, s): the coefficient of component s in t's expected mean square without
  // t's own component.
  const auto c = [&](size_t t, size_t s) { return s == t ? 0.0 : s == error ? 1.0 : t == error ? 0.0 : C[t][s]; };
  // Row t of D holds the weights of the mean squares that make up t's denominator. In the example
  // above, a fixed term that also has coefficient 2 gets weight 1 on the random term and 1 - 1 = 0
  // on error.
  out.D.assign(T + 1, std::vector<double>(T + 1, 0.0));
  for (size_t t = 0; t <= T; ++t)
    for (size_t l = 0; l < m; ++l) {
      double d = 0.0;
      for (size_t j = 0; j < m; ++j) d += c(t, S[j]) * A[j][l];
      out.D[t][S[l]] = Snap(d);
    }
  out.denominators.assign(responses, std::vector<double>(T, kMissingValue));
  out.df = out.denominators;
  for (size_t k = 0; k < responses; ++k) {
    const double zero = kSnap * ms[k][T + 1];
    for (size_t t = 0; t < T; ++t) {
      double den = 0.0, squares = 0.0;
      INT4 nonzero = 0;
      bool noDf = false;
      for (size_t u = 0; u <= T; ++u) {
        if (out.D[t][u] == 0.0) continue;
        const double part = out.D[t][u] * ms[k][u];
        ++nonzero;
        den += part;
        if (df[u] == 0) noDf = true;
        else squares += part * part / df[u];
      }
      if (den <= zero) {
        F[k][t] = kMissingValue;
      } else {
        out.denominators[k][t] = den;
        // The sign carries a flag: a negative F means the denominator combines several mean
        // squares, and its magnitude is the ratio.
        F[k][t] = nonzero == 1 ? ms[k][t] / den : -(ms[k][t] / den);
      }
      // Only the mean squares in the denominator count: a zero error DF leaves an
      // exact test against another term its DF.
      if (!noDf && squares > 0.0) out.df[k][t] = den * den / squares;
    }
  }
  return true;
}

// Tests the chosen terms against a denominator built from the caller's own terms and coefficients,
// with the same approximate degrees of freedom as GLMVARCOMP.
void GLMUTESTF(const std::vector<std::vector<double>>& ms, const std::vector<INT4>& df, GlmUserTest& test) {
  const size_t responses = ms.size(), error = df.size() - 2;
  test.errorMS.assign(responses, 0.0);
  test.df.assign(responses, 0.0);
  test.f.assign(responses, std::vector<double>(test.tested.size(), kMissingValue));
  for (size_t k = 0; k < responses; ++k) {
    double den = 0.0, squares = 0.0;
    const auto add = [&](double coefficient, size_t u) {
      const double part = coefficient * ms[k][u];
      den += part;
      if (df[u] != 0) squares += part * part / df[u];
    };
    for (size_t e = 0; e < test.errorTerms.size(); ++e) add(test.coefficients[e], test.errorTerms[e]);
    if (test.withError) add(test.errorCoefficient, error);
    test.errorMS[k] = den;
    // The combined mean square is still reported, but its degrees of freedom stay 0 and the F
    // values stay missing.
    if (squares <= 0.0 || std::fabs(den) <= kSnap * ms[k][error + 1]) continue;
    test.df[k] = den * den / squares;
    for (size_t j = 0; j < test.tested.size(); ++j) test.f[k][j] = ms[k][test.tested[j]] / den;
  }
}
