// The modified Cholesky factorization, the triangular inverse and the orthomax
// rotation. Expected values by hand (the factorization's bounds on small matrices),
// by a second method (DPOFA's factor, the product with the inverse, L T) and from
// R 4.2.2: varimax(L, normalize = TRUE, eps = 1e-15) for the varimax rotation,
// within 1e-3: a sweep leaves a pair alone once its quadruple angle's tangent is
// below 0.00116, so the rotation stops up to about 3e-4 radians short of R's.
// Quartimax, equamax and orthomax are checked by what defines them: T orthogonal,
// the rotated loadings equal to L T, and no small plane rotation of any pair of
// factors raising the orthomax criterion of the normalised loadings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernels/LinpackRoutines.h"
#include "stats/multivar/steps/FactorRotation.h"
#include "stats/multivar/steps/ModifiedCholesky.h"

namespace factor_kernels_test {

using Matrix = std::vector<double>;  // by columns

constexpr double kEps2 = 9.5367431640625e-07;  // (2^-30)^(2/3) = 2^-20

TEST(ModifiedCholesky, SmallCasesFollowTheBounds) {
  struct Case {
    const char* what;
    INT4 n;
    Matrix a, u;  // the upper triangles matter
    INT4 count;
  };
  const Case cases[] = {
      {"identity", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0},
      // Second reduced pivot 0: d = delta = eps2.
      {"singular", 2, {1, 1, 1, 1}, {1, 1, 1, std::sqrt(kEps2)}, 1},
      // |c_11| = 4 is the pivot (beta2 = 4), raised from -4 and counted.
      {"negative diagonal", 2, {-4, 0, 0, 1}, {2, 0, 0, 1}, 1},
      {"order 1", 1, {0.25}, {0.5}, 0},
      // beta2 = max(1e-9, eps2): the pivot becomes eps2.
      {"order 1, tiny", 1, {1e-9}, {std::sqrt(kEps2)}, 1},
  };
  for (const Case& c : cases) {
    Matrix a = c.a;
    INT4 count = -1;
    MODCHOL(a.data(), c.n, c.n, count);
    EXPECT_EQ(count, c.count) << c.what;
    for (INT4 j = 0; j < c.n; ++j)
      for (INT4 i = 0; i <= j; ++i)
        EXPECT_NEAR(a[i + j * c.n], c.u[i + j * c.n], 1e-15) << c.what << " (" << i + 1 << ", " << j + 1 << ")";
  }
  double beta2 = 0.0, delta = 0.0;
  const Matrix one = {1e-9};
  MODCHPAR(1, 1, one.data(), beta2, delta);
  EXPECT_NEAR(beta2, kEps2, 1e-20);
  EXPECT_NEAR(delta, kEps2, 1e-20);
}

// A well-conditioned positive definite matrix: DPOFA's factor, count 0; TRIINV of
// it times the factor is the identity.
TEST(ModifiedCholesky, PositiveDefiniteMatrixGetsThePlainFactorAndItsInverse) {
  const INT4 n = 4;
  const Matrix a = {4.0, 1.2, -0.6, 0.3, 1.2, 3.0, 0.5, -0.2, -0.6, 0.5, 2.5, 0.4, 0.3, -0.2, 0.4, 1.8};
  Matrix u = a, r = a;
  INT4 count = -1, info = -1;
  MODCHOL(u.data(), n, n, count);
  DPOFA(r.data(), n, n, info);
  ASSERT_EQ(info, 0);
  EXPECT_EQ(count, 0);
  for (INT4 j = 0; j < n; ++j)
    for (INT4 i = 0; i <= j; ++i) EXPECT_NEAR(u[i + j * n], r[i + j * n], 1e-15) << i << " " << j;
  for (INT4 j = 0; j < n; ++j)
    for (INT4 i = j + 1; i < n; ++i) EXPECT_EQ(u[i + j * n], a[i + j * n]);  // lower triangle untouched
  Matrix t(n * n, 0.0);
  for (INT4 j = 0; j < n; ++j)
    for (INT4 i = 0; i <= j; ++i) t[i + j * n] = u[i + j * n];
  Matrix inv = t;
  TRIINV(inv.data(), n);
  for (INT4 i = 0; i < n; ++i)
    for (INT4 j = 0; j < n; ++j) {
      double s = 0.0;
      for (INT4 k = 0; k < n; ++k) s += t[i + k * n] * inv[k + j * n];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14) << i << " " << j;
    }
}

// The orthomax criterion of the row-normalised loadings X (p x m).
double Criterion(const Matrix& x, INT4 p, INT4 m, double gamma) {
  double f = 0.0;
  for (INT4 k = 0; k < m; ++k) {
    double s2 = 0.0, s4 = 0.0;
    for (INT4 i = 0; i < p; ++i) {
      const double v = x[i + k * p] * x[i + k * p];
      s2 += v;
      s4 += v * v;
    }
    f += s4 - gamma / p * s2 * s2;
  }
  return f;
}

Matrix Product(const Matrix& a, const Matrix& b, INT4 rows, INT4 inner, INT4 cols) {
  Matrix c(static_cast<size_t>(rows) * cols, 0.0);
  for (INT4 i = 0; i < rows; ++i)
    for (INT4 j = 0; j < cols; ++j)
      for (INT4 k = 0; k < inner; ++k) c[i + j * rows] += a[i + k * rows] * b[k + j * inner];
  return c;
}

// Column k of b, equal to a column of a up to sign, within tol; the index found.
INT4 MatchColumn(const Matrix& a, const Matrix& b, INT4 k, INT4 p, INT4 m, double tol) {
  for (INT4 j = 0; j < m; ++j)
    for (double sign : {1.0, -1.0}) {
      bool same = true;
      for (INT4 i = 0; i < p && same; ++i) same = std::fabs(a[i + j * p] - sign * b[i + k * p]) <= tol;
      if (same) return j;
    }
  return -1;
}

struct Rotated {
  Matrix h, T, Lr, vr;
  double gamma;
};

Rotated Rotate(const Matrix& L, INT4 p, INT4 m, INT4 rotation, double gamma) {
  Rotated r{Matrix(p), Matrix(m * m), Matrix(p * m), Matrix(m), gamma};
  Matrix W(m * m);
  FACTROT(L.data(), m, p, rotation, r.gamma, r.h.data(), r.T.data(), W.data(), r.Lr.data(), r.vr.data());
  return r;
}

const INT4 kP = 6, kM = 3;
const Matrix kL = {0.75, 0.70, 0.68, 0.62,  0.55, 0.48, 0.35, 0.40, -0.30, -0.42, 0.25, -0.38,
                   0.20, -0.15, 0.25, -0.10, 0.45, 0.40};

TEST(OrthomaxRotation, VarimaxEqualsRsVarimaxWithKaiserNormalisation) {
  // R's columns, in R's order; ours come ordered by variance with signs fixed.
  const Matrix r = {0.69802137662110297, 0.80004646201781937, 0.23072080044028728, 0.22055922360070865,
                    0.41470314886285009, -0.00957089366189379, -0.219620337883476, -0.149458010703544,
                    -0.669055043708808, -0.721835606805742, -0.165851094734930, -0.600151252894972,
                    0.4353539536606146, 0.1004388453204726, 0.3376881116237260, -0.0332713935992888,
                    0.6066421619855172, 0.4177641339836495};
  const Rotated got = Rotate(kL, kP, kM, 1, 1.0);
  const INT4 order[] = {1, 0, 2};  // R's variances 1.4013, 1.4269, 0.8573
  for (INT4 k = 0; k < kM; ++k) EXPECT_EQ(MatchColumn(r, got.Lr, k, kP, kM, 1e-3), order[k]) << "factor " << k + 1;
  // R's first-by-variance column is all negative: more than p / 2, so turned round.
  for (INT4 i = 0; i < kP; ++i) EXPECT_GT(got.Lr[i], 0.0);
  EXPECT_NEAR(got.vr[0], 1.426940196516501, 1e-3);
  EXPECT_NEAR(got.vr[1], 1.401256946160655, 1e-3);
  EXPECT_NEAR(got.vr[2], 0.857302857322847, 1e-3);
}

TEST(OrthomaxRotation, EveryGammaGivesAnOrthogonalRotationToALocalMaximum) {
  struct Case {
    INT4 rotation;
    double gamma, used;
  };
  const Case cases[] = {{1, 1.0, 1.0}, {2, 0.0, 0.0}, {3, -1.0, 1.5}, {4, 0.5, 0.5}};
  for (const Case& c : cases) {
    const Rotated got = Rotate(kL, kP, kM, c.rotation, c.gamma);
    EXPECT_EQ(got.gamma, c.used) << c.rotation;
    for (INT4 a = 0; a < kM; ++a)
      for (INT4 b = 0; b < kM; ++b) {
        double s = 0.0;
        for (INT4 k = 0; k < kM; ++k) s += got.T[k + a * kM] * got.T[k + b * kM];
        EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-12) << c.rotation;
      }
    const Matrix lt = Product(kL, got.T, kP, kM, kM);
    for (INT4 k = 0; k < kM; ++k) EXPECT_GE(MatchColumn(lt, got.Lr, k, kP, kM, 1e-12), 0) << c.rotation;
    // The normalised L T: no small turn of a pair raises the criterion.
    Matrix x = lt;
    for (INT4 i = 0; i < kP; ++i)
      for (INT4 k = 0; k < kM; ++k) x[i + k * kP] /= got.h[i];
    const double f = Criterion(x, kP, kM, c.used);
    for (INT4 a = 0; a < kM; ++a)
      for (INT4 b = a + 1; b < kM; ++b)
        for (double phi : {1e-3, -1e-3}) {
          Matrix y = x;
          for (INT4 i = 0; i < kP; ++i) {
            const double u = x[i + a * kP], v = x[i + b * kP];
            y[i + a * kP] = u * std::cos(phi) + v * std::sin(phi);
            y[i + b * kP] = v * std::cos(phi) - u * std::sin(phi);
          }
          EXPECT_LE(Criterion(y, kP, kM, c.used), f + 1e-12) << c.rotation << " pair " << a << b;
        }
  }
}

TEST(OrthomaxRotation, EdgeCases) {
  // Simple structure: the pair is left alone, T = I; only the order changes.
  const Matrix simple = {0.8, 0.0, 0.6, 0.0, 0.0, 0.9, 0.0, 0.7};
  const Rotated s = Rotate(simple, 4, 2, 1, 1.0);
  EXPECT_EQ(s.T, (Matrix{1, 0, 0, 1}));
  const Matrix swapped = {0.0, 0.9, 0.0, 0.7, 0.8, 0.0, 0.6, 0.0};
  for (size_t e = 0; e < swapped.size(); ++e) EXPECT_NEAR(s.Lr[e], swapped[e], 1e-15);
  // Equamax with four factors uses and leaves gamma 2.0.
  const Matrix four = {0.8, 0.1, 0.2, 0.1, 0.3, 0.2, 0.7, 0.1, 0.2, 0.1, 0.1, 0.2, 0.6, 0.3, 0.1,
                       0.1, 0.1, 0.2, 0.7, 0.2, 0.2, 0.3, 0.1, 0.1, 0.1, 0.6, 0.2, 0.1, 0.1, 0.2};
  EXPECT_EQ(Rotate(four, 6, 5, 3, -1.0).gamma, 2.5);
  EXPECT_EQ(Rotate(Matrix(four.begin(), four.begin() + 24), 6, 4, 3, -1.0).gamma, 2.0);
  // Two negative loadings of four on the first factor: p / 2, not more; no change.
  const Matrix half = {-0.9, -0.8, 0.7, 0.6, 0.0, 0.0, 0.0, 0.0};
  const Rotated h = Rotate(half, 4, 2, 2, 0.0);
  EXPECT_NEAR(h.Lr[0], -0.9, 1e-15);
  EXPECT_NEAR(h.Lr[2], 0.7, 1e-15);
  // A variable whose loadings are all 0 stays 0.
  const Matrix zero = {0.8, 0.0, 0.3, 0.5, 0.0, 0.6};
  const Rotated z = Rotate(zero, 3, 2, 1, 1.0);
  EXPECT_EQ(z.Lr[1], 0.0);
  EXPECT_EQ(z.Lr[4], 0.0);
  EXPECT_EQ(z.h[1], 0.0);
}

}  // namespace factor_kernels_test
