// LINPACK's positive definite and triangular routines and the level-1 BLAS
// against long-double cross products and inverses computed directly in the test,
// hand-worked small cases and the edge cases of their contracts.
//
// Tolerances as in PackedFactor_test.cpp: the Cholesky factor, the solves and the
// updates are backward stable (1e-12 relative on these well-conditioned random
// fixtures), inverses within 1e-10.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernels/LevelOneBlas.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/tests/linear_model_test_support.h"

namespace {

using lmtest::CrossProduct;
using lmtest::Dense;

// X'X of random rows as a dense matrix with leading dimension ld (rows below the
// order filled with a sentinel that no routine may touch).
Dense Gram(const Dense& x, INT4 ld, std::vector<std::vector<long double>>* exact = nullptr) {
  const auto xx = CrossProduct(x, x);
  if (exact != nullptr) *exact = xx;
  Dense a(x.cols, x.cols, ld, -777.0);
  for (INT4 i = 1; i <= x.cols; ++i)
    for (INT4 j = 1; j <= x.cols; ++j) a(i, j) = static_cast<double>(xx[i][j]);
  return a;
}

// R'R of the upper triangle of a dense factor.
std::vector<std::vector<long double>> DenseGram(const Dense& r) {
  std::vector<double> packed;
  for (INT4 j = 1; j <= r.cols; ++j)
    for (INT4 i = 1; i <= j; ++i) packed.push_back(r(i, j));
  return lmtest::PackedGram(packed, r.cols);
}

TEST(Linpack, CholeskyFactorInverseAndSolve) {
  const INT4 n = 5, lda = 7;
  std::vector<std::vector<long double>> xx;
  Dense a = Gram(lmtest::RandomRows(30, n, 201, 1.0), lda, &xx);
  INT4 info = -1;
  DPOFA(a.a.data(), lda, n, info);
  EXPECT_EQ(info, 0);
  lmtest::ExpectGramNear(DenseGram(a), xx, n, 1e-12);
  for (INT4 i = n + 1; i <= lda; ++i) EXPECT_EQ(a(i, 1), -777.0);
  const double want[] = {2.0, -1.0, 0.5, 4.0, -3.0};
  std::vector<double> b(n, 0.0);
  for (INT4 i = 1; i <= n; ++i)
    for (INT4 j = 1; j <= n; ++j) b[i - 1] += static_cast<double>(xx[i][j]) * want[j - 1];
  DPOSL(a.a.data(), lda, n, b.data());
  for (INT4 i = 0; i < n; ++i) EXPECT_NEAR(b[i], want[i], 1e-10);
  // Determinant (against the long-double elimination's pivots) and inverse.
  long double det = 1.0L;
  {
    auto m = xx;
    for (INT4 k = 1; k <= n; ++k) {
      det *= m[k][k];
      for (INT4 i = k + 1; i <= n; ++i)
        for (INT4 j = n; j >= k; --j) m[i][j] -= m[i][k] / m[k][k] * m[k][j];
    }
  }
  double d[2] = {0, 0};
  DPODI(a.a.data(), lda, n, d, 11);
  EXPECT_NEAR(d[0] * std::pow(10.0, d[1]) / static_cast<double>(det), 1.0, 1e-11);
  EXPECT_GE(d[0], 1.0);
  EXPECT_LT(d[0], 10.0);
  const auto inv = lmtest::Inverse(xx, n);
  for (INT4 j = 1; j <= n; ++j)
    for (INT4 i = 1; i <= j; ++i)
      EXPECT_NEAR(a(i, j), static_cast<double>(inv[i][j]), 1e-10 * std::sqrt(static_cast<double>(inv[i][i] * inv[j][j])));
}

TEST(Linpack, CholeskyStopsAtTheFirstNonPositivePivot) {
  // The second leading minor of [1 2 0; 2 4 1; 0 1 3] is 0.
  double a[] = {1, 2, 0, 2, 4, 1, 0, 1, 3};
  INT4 info = 0;
  DPOFA(a, 3, 3, info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(a[0], 1.0);  // column 1 factored
  EXPECT_EQ(a[3], 2.0);  // R(1, 2) = 2 / 1
  EXPECT_EQ(a[4], 4.0);  // the failing diagonal unchanged
}

TEST(Linpack, DeterminantOfDiagonalFourAndTwentyFive) {
  double a[] = {4.0, 0.0, 0.0, 25.0};
  INT4 info = -1;
  DPOFA(a, 2, 2, info);
  ASSERT_EQ(info, 0);
  double det[2] = {-1, -1};
  DPODI(a, 2, 2, det, 10);
  EXPECT_EQ(det[0], 1.0);
  EXPECT_EQ(det[1], 2.0);
  EXPECT_EQ(a[0], 2.0);  // JOB 10: no inverse
  EXPECT_EQ(a[3], 5.0);
}

TEST(Linpack, TriangularSolvesForEveryJob) {
  // T = [2 0 0; 1 4 0; -1 3 5] (lower) and its transpose (upper).
  const double lower[] = {2, 1, -1, 0, 4, 3, 0, 0, 5};
  const double upper[] = {2, 0, 0, 1, 4, 0, -1, 3, 5};
  const double x[] = {1.0, -2.0, 3.0};
  struct Case {
    INT4 job;
    const double* t;
    std::vector<double> b;  // T x or T'x worked by hand
  };
  const Case cases[] = {
      {0, lower, {2, -7, 8}},    // T x, T lower
      {1, upper, {-3, 1, 15}},   // T x, T upper: rows (2 1 -1), (0 4 3), (0 0 5)
      {10, lower, {-3, 1, 15}},  // T'x with T lower
      {11, upper, {2, -7, 8}},   // T'x with T upper
  };
  for (const Case& c : cases) {
    std::vector<double> b = c.b;
    INT4 info = -1;
    DTRSL(c.t, 3, 3, b.data(), c.job, info);
    EXPECT_EQ(info, 0) << c.job;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], x[i], 1e-15) << "job " << c.job;
  }
  double zero3[] = {2, 0, 0, 1, 4, 0, -1, 3, -0.0};
  std::vector<double> b = {1, 2, 3};
  INT4 info = 0;
  DTRSL(zero3, 3, 3, b.data(), 11, info);
  EXPECT_EQ(info, 3);
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3}));
}

TEST(Linpack, UpdateAndDowndateOfTheFactor) {
  const INT4 p = 4, ldr = 5, nz = 2, ldz = 6;
  const Dense X = lmtest::RandomRows(25, p, 211, 1.0);
  const Dense Y = lmtest::RandomRows(25, nz, 212);
  Dense r(p, p, ldr), z(p, nz, ldz);
  std::vector<double> rho(nz, 0.0), c(p), s(p), x(p), y(nz);
  auto row = [&](INT4 i) {
    for (INT4 j = 1; j <= p; ++j) x[j - 1] = X(i, j);
    for (INT4 k = 1; k <= nz; ++k) y[k - 1] = Y(i, k);
  };
  for (INT4 i = 1; i <= X.rows; ++i) {
    row(i);
    DCHUD(r.a.data(), ldr, p, x.data(), z.a.data(), ldz, nz, y.data(), rho.data(), c.data(), s.data());
    for (INT4 j = 1; j <= p; ++j) EXPECT_GE(r(j, j), 0.0);
  }
  lmtest::ExpectGramNear(DenseGram(r), CrossProduct(X, X), p, 1e-12);
  // Removing the last five rows leaves the factor of the first twenty.
  for (INT4 i = X.rows; i > 20; --i) {
    row(i);
    INT4 info = -9;
    DCHDD(r.a.data(), ldr, p, x.data(), z.a.data(), ldz, nz, y.data(), rho.data(), c.data(), s.data(), info);
    EXPECT_EQ(info, 0);
  }
  Dense X20(20, p), Y20(20, nz);
  for (INT4 i = 1; i <= 20; ++i) {
    for (INT4 j = 1; j <= p; ++j) X20(i, j) = X(i, j);
    for (INT4 k = 1; k <= nz; ++k) Y20(i, k) = Y(i, k);
  }
  lmtest::ExpectGramNear(DenseGram(r), CrossProduct(X20, X20), p, 1e-10);
  const auto yy = CrossProduct(Y20, Y20);
  for (INT4 k = 1; k <= nz; ++k) {
    long double z2 = 0.0L;
    for (INT4 i = 1; i <= p; ++i) z2 += static_cast<long double>(z(i, k)) * z(i, k);
    EXPECT_NEAR(static_cast<double>((static_cast<long double>(rho[k - 1]) * rho[k - 1] + z2) / yy[k][k]), 1.0, 1e-10);
  }
  // A row that was never added: INFO -1 and nothing changed.
  const Dense rBefore = r, zBefore = z;
  const std::vector<double> rhoBefore = rho;
  std::vector<double> farRow = {100.0, -100.0, 100.0, 100.0};
  INT4 info = 0;
  DCHDD(r.a.data(), ldr, p, farRow.data(), z.a.data(), ldz, nz, y.data(), rho.data(), c.data(), s.data(), info);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(r.a, rBefore.a);
  EXPECT_EQ(z.a, zBefore.a);
  EXPECT_EQ(rho, rhoBefore);
}

TEST(LevelOneBlas, StridedOperations) {
  const double x[] = {1, 2, 3, 4, 5, 6};
  // Elements 1, 3, 5 of x against y backwards (increment -1 starts at the end).
  const double y[] = {10, 20, 30};
  EXPECT_EQ(DDOT(3, x, 2, y, 1), 1 * 10 + 3 * 20 + 5 * 30);
  EXPECT_EQ(DDOT(3, x, 2, y, -1), 1 * 30 + 3 * 20 + 5 * 10);
  EXPECT_EQ(DDOT(0, x, 1, y, 1), 0.0);
  double v[] = {1, 1, 1, 1, 1, 1};
  DAXPY(3, 2.0, x, 1, v, 2);
  EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{3, 1, 5, 1, 7, 1}));
  DSCAL(2, -1.0, v, 3);
  EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{-3, 1, 5, -1, 7, 1}));
  const double big[] = {3e200, 4e200}, tiny[] = {3e-200, -4e-200};
  EXPECT_DOUBLE_EQ(DNRM2(2, big, 1), 5e200);
  EXPECT_DOUBLE_EQ(DNRM2(2, tiny, 1), 5e-200);
  EXPECT_DOUBLE_EQ(DNRM2(3, x, 2), std::sqrt(35.0));
  EXPECT_EQ(DNRM2(0, x, 1), 0.0);
  double a = 1.0, b = -2.0, c = 0, s = 0;
  DROTG(a, b, c, s);  // the sign of B, the larger
  EXPECT_NEAR(a, -std::sqrt(5.0), 1e-15);
  EXPECT_NEAR(c, -1.0 / std::sqrt(5.0), 1e-15);
  EXPECT_NEAR(s, 2.0 / std::sqrt(5.0), 1e-15);
}

TEST(LevelOneBlas, UnrolledUnitStrideFormsCoverEveryLength) {
  for (INT4 n = 0; n <= 11; ++n) {
    std::vector<double> x(12), y(12, 1.0), z(12);
    for (INT4 i = 0; i < 12; ++i) x[i] = z[i] = i + 1;
    DAXPY1(n, 3.0, x.data(), y.data());
    DSCAL1(n, -2.0, z.data());
    for (INT4 i = 0; i < 12; ++i) {
      EXPECT_EQ(y[i], i < n ? 1.0 + 3.0 * (i + 1) : 1.0) << n;
      EXPECT_EQ(z[i], i < n ? -2.0 * (i + 1) : i + 1.0) << n;
    }
  }
  std::vector<double> y(4, 1.0);
  const double x[] = {1, 2, 3, 4};
  DAXPY1(4, 0.0, x, y.data());
  EXPECT_EQ(y, std::vector<double>(4, 1.0));
}

}  // namespace
