// What the tests of the linear-model kernels share: packed and full matrices
// counted from 1, random designs, cross products computed directly in long double
// (the independent side of every comparison) and a Gauss-Jordan inverse in long
// double.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "qvxtypes.h"

namespace lmtest {

inline std::size_t Pk(INT4 i, INT4 j) { return static_cast<std::size_t>(j) * (j - 1) / 2 + i - 1; }

// A dense matrix counted from 1, column-major with leading dimension ld.
struct Dense {
  INT4 rows, cols, ld;
  std::vector<double> a;
  Dense(INT4 r, INT4 c, INT4 lead = 0, double fill = 0.0)
      : rows(r), cols(c), ld(lead > 0 ? lead : r), a(static_cast<std::size_t>(ld) * c, fill) {}
  double& operator()(INT4 i, INT4 j) { return a[static_cast<std::size_t>(i - 1 + (j - 1) * ld)]; }
  double operator()(INT4 i, INT4 j) const { return a[static_cast<std::size_t>(i - 1 + (j - 1) * ld)]; }
};

// n rows of p uniform values on (-1, 1) plus `shift` (a fixed seed per fixture).
inline Dense RandomRows(INT4 n, INT4 p, unsigned seed, double shift = 0.0) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Dense x(n, p);
  for (INT4 i = 1; i <= n; ++i)
    for (INT4 j = 1; j <= p; ++j) x(i, j) = u(gen) + shift;
  return x;
}

// A'B over the rows of A and B, in long double.
inline std::vector<std::vector<long double>> CrossProduct(const Dense& A, const Dense& B) {
  std::vector<std::vector<long double>> c(static_cast<std::size_t>(A.cols) + 1,
                                          std::vector<long double>(static_cast<std::size_t>(B.cols) + 1, 0.0L));
  for (INT4 i = 1; i <= A.cols; ++i)
    for (INT4 j = 1; j <= B.cols; ++j)
      for (INT4 r = 1; r <= A.rows; ++r) c[i][j] += static_cast<long double>(A(r, i)) * B(r, j);
  return c;
}

// The full (P x P) matrix R'R of a packed factor, in long double.
inline std::vector<std::vector<long double>> PackedGram(const std::vector<double>& R, INT4 P) {
  std::vector<std::vector<long double>> g(static_cast<std::size_t>(P) + 1,
                                          std::vector<long double>(static_cast<std::size_t>(P) + 1, 0.0L));
  for (INT4 i = 1; i <= P; ++i)
    for (INT4 j = 1; j <= P; ++j)
      for (INT4 m = 1; m <= std::min(i, j); ++m) g[i][j] += static_cast<long double>(R[Pk(m, i)]) * R[Pk(m, j)];
  return g;
}

// Relative agreement of two symmetric matrices, scaled by the diagonal of `want`:
// |got(i,j) - want(i,j)| <= tol * sqrt(want(i,i) want(j,j)).
inline void ExpectGramNear(const std::vector<std::vector<long double>>& got,
                           const std::vector<std::vector<long double>>& want, INT4 P, double tol) {
  for (INT4 i = 1; i <= P; ++i)
    for (INT4 j = 1; j <= P; ++j) {
      const long double scale = std::sqrt(std::fabs(want[i][i] * want[j][j]));
      EXPECT_LE(std::fabs(got[i][j] - want[i][j]), tol * scale) << "element (" << i << ", " << j << ")";
    }
}

// The inverse of a symmetric positive definite matrix (counted from 1) by
// Gauss-Jordan elimination in long double.
inline std::vector<std::vector<long double>> Inverse(std::vector<std::vector<long double>> a, INT4 n) {
  std::vector<std::vector<long double>> inv(static_cast<std::size_t>(n) + 1,
                                            std::vector<long double>(static_cast<std::size_t>(n) + 1, 0.0L));
  for (INT4 i = 1; i <= n; ++i) inv[i][i] = 1.0L;
  for (INT4 k = 1; k <= n; ++k) {
    const long double pivot = a[k][k];
    for (INT4 j = 1; j <= n; ++j) {
      a[k][j] /= pivot;
      inv[k][j] /= pivot;
    }
    for (INT4 i = 1; i <= n; ++i) {
      if (i == k) continue;
      const long double f = a[i][k];
      for (INT4 j = 1; j <= n; ++j) {
        a[i][j] -= f * a[k][j];
        inv[i][j] -= f * inv[k][j];
      }
    }
  }
  return inv;
}

}  // namespace lmtest
