// Expected mean squares, synthesized and user-specified tests of the balanced
// analysis of variance (see BalancedEms.h).
#include "stats/glm/BalancedEms.h"

#include <algorithm>
#include <cmath>

#include "qvxconsts.h"

// Inverts the upper triangle of T in place, column by column. With the rows 2 1 and 0 4 it gives
// 0.5 -0.125 and 0 0.25. A zero on the diagonal returns false and leaves T partly overwritten.
bool TRINV(std::vector<double>& T, INT4 ld, INT4 n) {
  const auto at = [ld](INT4 i, INT4 j) { return static_cast<size_t>(i + j * ld); };
  for (INT4 k = 0; k < n; ++k) {
    if (T[at(k, k)] == 0.0) return false;
    T[at(k, k)] = 1.0 / T[at(k, k)];
    const double scale = -T[at(k, k)];
    for (INT4 i = 0; i < k; ++i) T[at(i, k)] *= scale;
    // The later columns are updated with the finished column k; each element is saved in t and
    // cleared first, because its place collects the inverse.
    for (INT4 j = k + 1; j < n; ++j) {
      const double t = T[at(k, j)];
      T[at(k, j)] = 0.0;
      for (INT4 i = 0; i <= k; ++i) T[at(i, j)] += t * T[at(i, k)];
    }
  }
  return true;
}

namespace {

// The first factor has the highest bit: with three factors the bits are 4, 2 and 1.
INT4 Bit(const AnovFit& fit, INT4 k) { return 1 << (fit.nf - 1 - k); }

// The coefficients C of the expected mean squares.
void Coefficients(const AnovFit& fit, bool restricted, const std::vector<bool>& randomFactor, AnovEms& ems) {
  const INT4 nt = fit.nt, m = nt + 1;
  const auto& terms = fit.model->terms;
  // In a balanced design this leaves the rows per cell: 24 rows with 3 and 4 levels give 2.
  INT4 n = fit.Used();
  for (INT4 levels : fit.levels) n /= levels;
  ems.C.assign(static_cast<size_t>(m) * static_cast<size_t>(m), 0);
  const auto c = [&](INT4 i, INT4 j) -> INT4& { return ems.C[static_cast<size_t>((i - 1) + (j - 1) * m)]; };
  for (INT4 i = 1; i <= nt; ++i) {
    const ModelTerm& ti = terms[static_cast<size_t>(i - 1)];
    // Only terms up to i are tried, which relies on a containing term being stored after the terms
    // it contains.
    for (INT4 j = 1; j <= i; ++j) {
      const ModelTerm& tj = terms[static_cast<size_t>(j - 1)];
      if (!mTermContains(ti, tj)) continue;
      // The count is the rows behind one level combination of term i. With 2 rows per cell and
      // levels 3 and 4, the first factor alone gets 2 * 4 = 8.
      INT4 value = n;
      for (INT4 k = 0; k < fit.nf; ++k)
        if ((ti.all & Bit(fit, k)) == 0) value *= fit.levels[static_cast<size_t>(k)];
      // In the restricted model a component drops out when a fixed factor is crossed in term i but
      // not in term j. With A fixed and B random, A*B leaves the expected mean square of B but
      // stays in that of A.
      if (restricted)
        for (INT4 k = 0; k < fit.nf; ++k) {
          const bool crossedInI = (std::abs(ti.crossed) & Bit(fit, k)) != 0;
          const bool crossedInJ = (std::abs(tj.crossed) & Bit(fit, k)) != 0;
          if (!randomFactor[static_cast<size_t>(k)] && crossedInI && !crossedInJ) value = 0;
        }
      // The minus sign marks a random component; AOVEMS uses only negative entries as components
      // and gives a fixed term 1 on the diagonal.
      c(i, j) = ems.random[static_cast<size_t>(i - 1)] ? -value : value;
    }
  }
  // The residual error is random and enters each expected mean square once, its own included.
  for (INT4 j = 1; j <= m; ++j) c(m, j) = -1;
}

}  // namespace

// Works from the coefficients to the variance components and then to a denominator for each term.
// It needs the mean squares in fit.ms and replaces fit.f and fit.denominator.
void AOVEMS(AnovFit& fit, const std::vector<INT4>& randomCrossed, bool restricted, AnovEms& ems) {
  if (fit.Failed()) return;
  const INT4 nt = fit.nt, m = nt + 1;
  const auto& terms = fit.model->terms;
  // A factor is random when RAND names it alone; a term when any of its factors is.
  std::vector<bool> randomFactor(static_cast<size_t>(fit.nf), false);
  for (INT4 code : randomCrossed)
    for (INT4 k = 0; k < fit.nf; ++k)
      if (std::abs(code) == Bit(fit, k)) randomFactor[static_cast<size_t>(k)] = true;
  ems.random.assign(static_cast<size_t>(nt), false);
  for (INT4 t = 0; t < nt; ++t)
    for (INT4 k = 0; k < fit.nf; ++k)
      if (randomFactor[static_cast<size_t>(k)] && (terms[static_cast<size_t>(t)].all & Bit(fit, k)) != 0)
        ems.random[static_cast<size_t>(t)] = true;
  Coefficients(fit, restricted, randomFactor, ems);

  // B(a, b): the coefficient of component b in the expected mean square of a, 1 on
  // the diagonal of a fixed term; upper triangular, since a term's containing
  // terms come later.
  std::vector<double> B(static_cast<size_t>(m) * static_cast<size_t>(m), 0.0);
  const auto at = [m](INT4 a, INT4 b) { return static_cast<size_t>((a - 1) + (b - 1) * m); };
  for (INT4 a = 1; a <= m; ++a)
    for (INT4 b = 1; b <= m; ++b) {
      const INT4 cba = ems.Coefficient(b, a, nt);
      if (cba < 0) B[at(a, b)] = -cba;
      else if (a == b) B[at(a, b)] = 1.0;
    }
  // From here on B is the inverse: it turns mean squares into components instead of the reverse.
  TRINV(B, m, m);  // the diagonal holds 1 or a positive count: no zero pivot

  ems.components.assign(static_cast<size_t>(fit.nr), std::vector<double>(static_cast<size_t>(m), 0.0));
  for (INT4 r = 0; r < fit.nr; ++r)
    for (INT4 b = 1; b <= m; ++b) {
      double v = 0.0;
      for (INT4 k = 1; k <= m; ++k) v += B[at(b, k)] * fit.ms[static_cast<size_t>(r)][static_cast<size_t>(k - 1)];
      // A negative estimate is kept as it is, not raised to zero.
      ems.components[static_cast<size_t>(r)][static_cast<size_t>(b - 1)] = v;
    }
  // D(i, k): the expected mean square of i without its own component, in mean squares.
  ems.D.assign(static_cast<size_t>(nt) * static_cast<size_t>(m), 0.0);
  for (INT4 i = 1; i <= nt; ++i)
    for (INT4 k = 1; k <= m; ++k) {
      double d = 0.0;
      for (INT4 b = 1; b <= m; ++b) {
        const INT4 cbi = ems.Coefficient(b, i, nt);
        // With A fixed, B random and 2 rows per cell, A's denominator is 2 * (MS(AB) - MS(error))
        // / 2 + MS(error). The error parts cancel and MS(AB) is left.
        if (b != i && cbi < 0) d += -cbi * B[at(b, k)];
      }
      ems.D[static_cast<size_t>((i - 1) * m + (k - 1))] = d;
    }

  ems.synthesized = false;
  ems.denominatorMS.assign(static_cast<size_t>(fit.nr), std::vector<double>(static_cast<size_t>(nt), 0.0));
  ems.denominatorDF.assign(static_cast<size_t>(fit.nr), std::vector<double>(static_cast<size_t>(nt), 0.0));
  for (INT4 r = 0; r < fit.nr; ++r) {
    const std::vector<double>& ms = fit.ms[static_cast<size_t>(r)];
    for (INT4 i = 1; i <= nt; ++i) {
      const double* d = &ems.D[static_cast<size_t>((i - 1) * m)];
      double den = 0.0, largest = 0.0, squares = 0.0;
      for (INT4 k = 0; k < m; ++k) {
        const double part = d[k] * ms[static_cast<size_t>(k)];
        den += part;
        largest = std::max(largest, std::fabs(part));
        squares += part * part / fit.df[static_cast<size_t>(k)];
      }
      INT4 counted = 0, last = 0;
      // Cancelled mean squares may leave rounding residue, so only parts above 1e-12 of the
      // largest are counted. One part left means that block, numbered from 1, is an exact
      // denominator.
      for (INT4 k = 0; k < m; ++k)
        if (std::fabs(d[k] * ms[static_cast<size_t>(k)]) > 1.0e-12 * largest) {
          ++counted;
          last = k + 1;
        }
      const size_t t = static_cast<size_t>(i - 1);
      ems.denominatorMS[static_cast<size_t>(r)][t] = den;
      // Satterthwaite's approximation: the squared sum over the sum of each squared part divided
      // by its degrees of freedom.
      ems.denominatorDF[static_cast<size_t>(r)][t] = squares > 0.0 ? den * den / squares : 0.0;
      double& f = fit.f[static_cast<size_t>(r)][t];
      // A denominator that is not positive, or is zero by mBalancedZero, gives no test: F is
      // missing and the term has no denominator block.
      if (den <= 0.0 || mBalancedZero(fit, r, den)) {
        f = kMissingValue;
        ems.denominatorMS[static_cast<size_t>(r)][t] = kMissingValue;
        fit.denominator[t] = -1;
      } else if (counted == 1) {
        f = ms[t] / den;
        fit.denominator[t] = last;
      } else {
        // The negative sign marks a synthesized test: a mean square of 30 over 12 is stored as
        // -2.5, so a reader of fit.f must take the sign off.
        f = -(ms[t] / den);
        fit.denominator[t] = -1;
        ems.synthesized = true;
      }
    }
  }
}

void AOVUTEST(const AnovFit& fit, AnovUserTest& test) {
  const size_t error = static_cast<size_t>(fit.nt);
  test.denominator.assign(static_cast<size_t>(fit.nr), 0.0);
  test.df.assign(static_cast<size_t>(fit.nr), 0);
  // The F values start as missing and stay so for a response whose denominator is refused below.
  test.f.assign(static_cast<size_t>(fit.nr), std::vector<double>(test.tested.size(), kMissingValue));
  for (INT4 r = 0; r < fit.nr; ++r) {
    const std::vector<double>& ms = fit.ms[static_cast<size_t>(r)];
    double den = 0.0, s = 0.0;
    // Adds one weighted mean square to the denominator and its share to the sum for the degrees of
    // freedom.
    const auto add = [&](double coefficient, size_t block) {
      const double part = coefficient * ms[block];
      den += part;
      s += part * part / fit.df[block];
    };
    for (size_t e = 0; e < test.errorTerms.size(); ++e) add(test.coefficients[e], static_cast<size_t>(test.errorTerms[e]));
    if (test.withError) add(test.errorCoefficient, error);
    // The denominator is stored before the check, so it is available even when the test is not.
    test.denominator[static_cast<size_t>(r)] = den;
    // A denominator within rounding of zero against the response's spread cannot
    // carry a test (then s, its squares over the degrees of freedom, is no use either).
    if (s <= 0.0 || mBalancedZero(fit, r, std::fabs(den))) continue;
    // Mean squares 10 with 4 and 6 with 12 degrees of freedom, each with coefficient 1, give 16 *
    // 16 / (25 + 3), about 9.14, stored as 9. AOVEMS keeps the fraction instead.
    test.df[static_cast<size_t>(r)] = static_cast<INT4>(std::lround(den * den / s));
    for (size_t j = 0; j < test.tested.size(); ++j)
      test.f[static_cast<size_t>(r)][j] = ms[static_cast<size_t>(test.tested[j])] / den;
  }
}
