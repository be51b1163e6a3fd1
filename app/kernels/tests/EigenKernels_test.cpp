// The symmetric eigen kernels against matrices whose eigenvalues are known in
// closed form: diagonal, 2 by 2, Q D Q^T with Q a product of Givens rotations
// (distinct and repeated eigenvalues), and a tridiagonal matrix given straight
// to TQL2.
//
// Tolerances. Householder reduction and QL iteration are backward stable: the
// computed eigenvalues and vectors are exact for a matrix A + dA with
// ||dA|| <= c n u ||A|| (u = 2^-53, c a small constant). So each eigenvalue is
// within that of the true one (Weyl), each residual ||A v - lambda v|| is within
// that bound, and Z^T Z departs from I by about c n u. The tests take c = 20 and
// the Frobenius norm for ||A||. Where an eigenvalue is apart from the others by
// a gap g, its vector is within about residual / g of the true one up to sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernels/EigenKernels.h"

namespace {

constexpr double kUnitRoundoff = 1.0 / 9007199254740992.0;  // 2^-53
constexpr double kSentinel = -777.0;

// A square matrix of order n in column-major storage with leading dimension nm.
struct Matrix {
  INT4 n, nm;
  std::vector<double> a;
  Matrix(INT4 order, INT4 leading, double fill = 0.0)
      : n(order), nm(leading), a(static_cast<size_t>(leading) * order, fill) {}
  double& operator()(INT4 i, INT4 j) { return a[static_cast<size_t>(i - 1 + (j - 1) * nm)]; }
  double operator()(INT4 i, INT4 j) const { return a[static_cast<size_t>(i - 1 + (j - 1) * nm)]; }
};

struct Eigen {
  std::vector<double> d, e;
  Matrix z;
  INT4 ierr = -1;
};

// TRED2 then TQL2 on a copy of a (whose upper triangle may hold anything).
Eigen Decompose(const Matrix& a) {
  Eigen r{std::vector<double>(static_cast<size_t>(a.n)), std::vector<double>(static_cast<size_t>(a.n)),
          Matrix(a.n, a.nm, kSentinel)};
  const Matrix before = a;
  TRED2(a.nm, a.n, a.a.data(), r.d.data(), r.e.data(), r.z.a.data());
  EXPECT_EQ(a.a, before.a) << "TRED2 must not change A";
  TQL2(a.nm, a.n, r.d.data(), r.e.data(), r.z.a.data(), r.ierr);
  return r;
}

double FrobeniusNorm(const Matrix& a) {
  double s = 0.0;
  for (INT4 i = 1; i <= a.n; ++i)
    for (INT4 j = 1; j <= a.n; ++j) s += a(i, j) * a(i, j);
  return std::sqrt(s);
}

double Tolerance(INT4 n) { return 20.0 * n * kUnitRoundoff; }

// The eigen pairs of the symmetric matrix `a` (used in full) against the expected
// eigenvalues in ascending order: values, residuals A v - lambda v, orthonormal
// columns, and padding rows of Z beyond N left alone.
void ExpectEigenPairs(const Matrix& a, const Eigen& r, const std::vector<double>& want) {
  const INT4 n = a.n;
  const double norm = std::max(FrobeniusNorm(a), 1e-300);
  const double tol = Tolerance(n) * norm;
  ASSERT_EQ(r.ierr, 0);
  for (INT4 j = 1; j <= n; ++j) {
    EXPECT_NEAR(r.d[j - 1], want[j - 1], tol) << "eigenvalue " << j;
    if (j > 1) {
      EXPECT_LE(r.d[j - 2], r.d[j - 1]) << "ascending";
    }
    double residual = 0.0;
    for (INT4 i = 1; i <= n; ++i) {
      double av = 0.0;
      for (INT4 k = 1; k <= n; ++k) av += a(i, k) * r.z(k, j);
      residual = std::max(residual, std::fabs(av - r.d[j - 1] * r.z(i, j)));
    }
    EXPECT_LE(residual, tol) << "A v = lambda v for column " << j;
    for (INT4 k = 1; k <= n; ++k) {
      double dot = 0.0;
      for (INT4 i = 1; i <= n; ++i) dot += r.z(i, j) * r.z(i, k);
      EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, Tolerance(n)) << "Z^T Z at " << j << ", " << k;
    }
    for (INT4 i = n + 1; i <= r.z.nm; ++i) EXPECT_EQ(r.z(i, j), kSentinel) << "padding row " << i;
  }
}

// Column j of z equals +-v within tol.
void ExpectVector(const Matrix& z, INT4 j, const std::vector<double>& v, double tol) {
  double dot = 0.0;
  for (INT4 i = 1; i <= z.n; ++i) dot += z(i, j) * v[i - 1];
  const double sign = dot < 0.0 ? -1.0 : 1.0;
  for (INT4 i = 1; i <= z.n; ++i) EXPECT_NEAR(z(i, j), sign * v[i - 1], tol) << "row " << i << " of vector " << j;
}

TEST(EigenKernels, OneByOne) {
  const double a = 7.5;
  double d = 0.0, e = 99.0, z = 0.0;
  TRED2(1, 1, &a, &d, &e, &z);
  EXPECT_EQ(d, 7.5);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(z, 1.0);
  INT4 ierr = -1;
  TQL2(1, 1, &d, &e, &z, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(d, 7.5);
  EXPECT_EQ(z, 1.0);
}

TEST(EigenKernels, OrderZeroTouchesNothing) {
  double a = 1.0, d = kSentinel, e = kSentinel, z = kSentinel;
  TRED2(1, 0, &a, &d, &e, &z);
  INT4 ierr = -1;
  TQL2(1, 0, &d, &e, &z, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(d, kSentinel);
  EXPECT_EQ(e, kSentinel);
  EXPECT_EQ(z, kSentinel);
}

TEST(EigenKernels, DiagonalGivesSortedDiagonalAndUnitVectors) {
  const double diag[] = {3.0, -1.0, 2.0, 0.0, -1.0};
  Matrix a(5, 7);  // leading dimension beyond the order
  for (INT4 i = 1; i <= 5; ++i) a(i, i) = diag[i - 1];
  const Eigen r = Decompose(a);
  ExpectEigenPairs(a, r, {-1.0, -1.0, 0.0, 2.0, 3.0});
  // Unit vectors permuted with the values: rows 2, 5, 4, 3, 1 (the first smallest
  // remaining value is taken first, so -1 of row 2 comes before -1 of row 5).
  const INT4 rowOf[] = {2, 5, 4, 3, 1};
  for (INT4 j = 1; j <= 5; ++j) {
    std::vector<double> unit(5, 0.0);
    unit[rowOf[j - 1] - 1] = 1.0;
    ExpectVector(r.z, j, unit, Tolerance(5));
  }
}

TEST(EigenKernels, TwoByTwo) {
  // Rows (a, b) and (b, c): lambda = (a + c) / 2 -+ sqrt(((a - c) / 2)^2 + b^2),
  // with vectors (b, lambda - a) normalised (or unit vectors when b = 0).
  const struct {
    double a, b, c, low, high;
  } cases[] = {
      {2, 1, 2, 1, 3},   {4, -2, 1, 0, 5}, {3, 4, -3, -5, 5}, {0, 1, 0, -1, 1},
      {5, 0, 1, 1, 5},   {1, 0, 1, 1, 1},  {1e6, 1e-3, 1e6, 1e6 - 1e-3, 1e6 + 1e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a=" << c.a << " b=" << c.b << " c=" << c.c);
    Matrix m(2, 2);
    m(1, 1) = c.a;
    m(2, 1) = m(1, 2) = c.b;
    m(2, 2) = c.c;
    const Eigen r = Decompose(m);
    ExpectEigenPairs(m, r, {c.low, c.high});
    if (c.b != 0.0) {
      const double tol = 4.0 * Tolerance(2) * FrobeniusNorm(m) / (c.high - c.low);
      for (INT4 j = 1; j <= 2; ++j) {
        const double lambda = j == 1 ? c.low : c.high;
        const double len = std::hypot(c.b, lambda - c.a);
        ExpectVector(r.z, j, {c.b / len, (lambda - c.a) / len}, tol);
      }
    }
  }
}

// Q = G(p1, q1, t1) G(p2, q2, t2) ... for a fixed sequence of plane rotations
// touching every pair of coordinates, so Q is dense.
Matrix GivensProduct(INT4 n) {
  Matrix q(n, n);
  for (INT4 i = 1; i <= n; ++i) q(i, i) = 1.0;
  int step = 0;
  for (INT4 p = 1; p <= n; ++p) {
    for (INT4 r = p + 1; r <= n; ++r) {
      const double t = 0.3 + 0.7 * (++step);
      const double c = std::cos(t), s = std::sin(t);
      for (INT4 i = 1; i <= n; ++i) {  // q = q * G: mixes columns p and r
        const double qp = q(i, p), qr = q(i, r);
        q(i, p) = c * qp - s * qr;
        q(i, r) = s * qp + c * qr;
      }
    }
  }
  return q;
}

// A = Q diag(values) Q^T, stored with the upper triangle overwritten by garbage
// (TRED2 reads only the lower triangle); `full` keeps the symmetric matrix.
void RotatedDiagonal(const Matrix& q, const std::vector<double>& values, Matrix& stored, Matrix& full) {
  for (INT4 i = 1; i <= q.n; ++i) {
    for (INT4 j = 1; j <= q.n; ++j) {
      double s = 0.0;
      for (INT4 k = 1; k <= q.n; ++k) s += q(i, k) * values[k - 1] * q(j, k);
      full(i, j) = s;
      stored(i, j) = i >= j ? s : 1.0E+200;
    }
  }
}

TEST(EigenKernels, RotationSimilarMatricesWithDistinctEigenvalues) {
  const std::vector<std::vector<double>> spectra = {
      {7.0, -4.0, 0.5, 3.0, -1.0, 2.0},
      // Order 30: spread over several decades and both signs.
      [] {
        std::vector<double> v;
        for (int k = 0; k < 30; ++k) v.push_back((k % 2 ? -1.0 : 1.0) * std::pow(1.7, k - 12) * (1.0 + 0.01 * k));
        return v;
      }(),
  };
  for (const auto& values : spectra) {
    const INT4 n = static_cast<INT4>(values.size());
    SCOPED_TRACE(::testing::Message() << "order " << n);
    const Matrix q = GivensProduct(n);
    Matrix stored(n, n + 1, kSentinel), full(n, n);
    RotatedDiagonal(q, values, stored, full);
    const Eigen r = Decompose(stored);
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    ExpectEigenPairs(full, r, sorted);
    // Each vector is the column of Q that carried its value, up to sign.
    const double residualBound = Tolerance(n) * FrobeniusNorm(full);
    for (INT4 j = 1; j <= n; ++j) {
      const auto at = std::find(values.begin(), values.end(), sorted[j - 1]) - values.begin();
      double gap = 1e300;
      for (double other : values)
        if (other != sorted[j - 1]) gap = std::min(gap, std::fabs(other - sorted[j - 1]));
      std::vector<double> column(static_cast<size_t>(n));
      for (INT4 i = 1; i <= n; ++i) column[i - 1] = q(i, static_cast<INT4>(at) + 1);
      ExpectVector(r.z, j, column, 2.0 * residualBound / gap + Tolerance(n));
    }
  }
}

TEST(EigenKernels, RepeatedEigenvalues) {
  const std::vector<double> values = {2.0, 5.0, 2.0, -1.0, 5.0, 2.0, 0.0};
  const INT4 n = static_cast<INT4>(values.size());
  const Matrix q = GivensProduct(n);
  Matrix stored(n, n), full(n, n);
  RotatedDiagonal(q, values, stored, full);
  const Eigen r = Decompose(stored);
  ExpectEigenPairs(full, r, {-1.0, 0.0, 2.0, 2.0, 2.0, 5.0, 5.0});
  // The vectors of a repeated value lie in the span of the columns of Q that
  // carry it: their projection onto that span has length 1.
  for (INT4 j = 1; j <= n; ++j) {
    double projected = 0.0;
    for (INT4 k = 1; k <= n; ++k) {
      if (std::fabs(values[k - 1] - r.d[j - 1]) > 0.5) continue;  // another value
      double dot = 0.0;
      for (INT4 i = 1; i <= n; ++i) dot += q(i, k) * r.z(i, j);
      projected += dot * dot;
    }
    // The nearest other value is 1 away; see the gap bound above.
    EXPECT_NEAR(projected, 1.0, 4.0 * Tolerance(n) * FrobeniusNorm(full)) << "vector " << j;
  }
}

TEST(EigenKernels, TransformationMayShareTheMatrixStorage) {
  const std::vector<double> values = {1.0, -2.0, 4.0, 0.25};
  const INT4 n = 4;
  Matrix stored(n, n), full(n, n);
  RotatedDiagonal(GivensProduct(n), values, stored, full);
  const Eigen separate = Decompose(stored);

  std::vector<double> d(4), e(4);
  Matrix shared = stored;
  TRED2(n, n, shared.a.data(), d.data(), e.data(), shared.a.data());
  INT4 ierr = -1;
  TQL2(n, n, d.data(), e.data(), shared.a.data(), ierr);
  EXPECT_EQ(ierr, 0);
  // The same operations on the same numbers: the same results exactly.
  EXPECT_EQ(d, separate.d);
  EXPECT_EQ(shared.a, separate.z.a);
}

TEST(EigenKernels, TridiagonalInputWithIdentityTransformation) {
  // The matrix with 2 on the diagonal and -1 beside it has eigenvalues
  // 2 - 2 cos(k pi / (n + 1)) with vectors v(i) = sqrt(2 / (n + 1)) sin(i k pi / (n + 1)).
  constexpr INT4 n = 9;
  const double pi = std::numbers::pi;
  std::vector<double> d(n, 2.0), e(n, -1.0);
  e[0] = 0.0;
  Matrix z(n, n), full(n, n);
  for (INT4 i = 1; i <= n; ++i) {
    z(i, i) = 1.0;
    full(i, i) = 2.0;
    if (i > 1) full(i, i - 1) = full(i - 1, i) = -1.0;
  }
  INT4 ierr = -1;
  TQL2(n, n, d.data(), e.data(), z.a.data(), ierr);
  Eigen r{d, e, z, ierr};
  std::vector<double> want;
  for (INT4 k = 1; k <= n; ++k) want.push_back(2.0 - 2.0 * std::cos(k * pi / (n + 1)));
  ExpectEigenPairs(full, r, want);
  const double gap = want[1] - want[0];  // the smallest gap is at the ends
  for (INT4 k = 1; k <= n; ++k) {
    std::vector<double> v;
    for (INT4 i = 1; i <= n; ++i) v.push_back(std::sqrt(2.0 / (n + 1)) * std::sin(i * k * pi / (n + 1)));
    ExpectVector(r.z, k, v, 2.0 * Tolerance(n) * FrobeniusNorm(full) / gap + Tolerance(n));
  }
}

}  // namespace
