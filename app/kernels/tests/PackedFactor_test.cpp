// The packed triangular factor kernels against cross products computed directly
// in long double from the rows added (R'R = X'X, R'Z = X'Y, residual norm squared
// plus |Z|^2 = y'y), against a long-double Gauss-Jordan inverse, and on the edge
// cases of their contracts.
//
// Tolerances: plane rotations are backward stable, so R'R departs from X'X by a
// small multiple of n u |X'X| (u = 2^-53); the random fixtures (n <= 40, entries
// of order 1 to 4) stay within 1e-12 relative to the diagonal. The inverses of
// these well-conditioned (condition below 1e4) matrices are within 1e-10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernels/KernelReports.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/LevelOneBlas.h"
#include "kernels/PackedFactor.h"
#include "kernels/tests/linear_model_test_support.h"
#include "qvxservice.h"

namespace {

using lmtest::CrossProduct;
using lmtest::Dense;
using lmtest::ExpectGramNear;
using lmtest::PackedGram;
using lmtest::Pk;

// Counts the kernels' yields and records their internal errors.
class CountingReports final : public KernelReports {
 public:
  void internalError(const char* module, const char* location) override {
    errors.push_back(std::string(module) + " " + location);
  }
  void yield() override { ++yields; }
  int yields = 0;
  std::vector<std::string> errors;
};

class PackedFactorTest : public ::testing::Test {
 protected:
  PackedFactorTest() : override_(mKernelReports, mSetKernelReports, reports_) {}
  CountingReports reports_;
  ServiceOverride<KernelReports> override_;
};

// A factor of P columns and NZ responses (one-response mode) built from rows.
struct Factor {
  INT4 P, NZ;
  std::vector<double> R, Z, T, C, S;
  Factor(INT4 p, INT4 nz)
      : P(p), NZ(nz), R(static_cast<size_t>(p) * (p + 1) / 2 + 1), Z(static_cast<size_t>(p) * nz + 1),
        T(static_cast<size_t>(nz) * (nz + 1) / 2 + 1), C(static_cast<size_t>(p + nz) + 1),
        S(static_cast<size_t>(p + nz) + 1) {}
  INT4 LR() const { return static_cast<INT4>(R.size()); }
  void Add(INT4 mode, const Dense& X, const Dense& Y, INT4 row) {
    std::vector<double> x(static_cast<size_t>(P) + 1), y(static_cast<size_t>(NZ) + 1);
    for (INT4 j = 1; j <= P; ++j) x[j - 1] = X(row, j);
    for (INT4 k = 1; k <= NZ; ++k) y[k - 1] = Y(row, k);
    const INT4 lt = static_cast<INT4>(T.size()), lcs = static_cast<INT4>(C.size());
    CHUPDT(mode, x.data(), P, y.data(), NZ, R.data(), LR(), Z.data(), T.data(), lt, C.data(), S.data(), lcs);
  }
  double Zv(INT4 i, INT4 k) const { return Z[static_cast<size_t>(i - 1 + (k - 1) * P)]; }
};

Factor Build(INT4 mode, const Dense& X, const Dense& Y, bool reverse = false) {
  Factor f(X.cols, Y.cols);
  for (INT4 r = 1; r <= X.rows; ++r) f.Add(mode, X, Y, reverse ? X.rows + 1 - r : r);
  return f;
}

// R'Z against X'Y, relative to sqrt(x_j'x_j y_k'y_k).
void ExpectRtZ(const Factor& f, const Dense& X, const Dense& Y, double tol) {
  const auto xy = CrossProduct(X, Y);
  const auto xx = CrossProduct(X, X);
  const auto yy = CrossProduct(Y, Y);
  for (INT4 j = 1; j <= f.P; ++j)
    for (INT4 k = 1; k <= f.NZ; ++k) {
      long double s = 0.0L;
      for (INT4 m = 1; m <= j; ++m) s += static_cast<long double>(f.R[Pk(m, j)]) * f.Zv(m, k);
      EXPECT_LE(std::fabs(s - xy[j][k]), tol * std::sqrt(xx[j][j] * yy[k][k])) << j << "," << k;
    }
}

// The residual sum of squares of each response on X by the normal equations.
long double ResidualSS(const Dense& X, const Dense& Y, INT4 k) {
  const auto xx = CrossProduct(X, X), xy = CrossProduct(X, Y), yy = CrossProduct(Y, Y);
  const auto inv = lmtest::Inverse(xx, X.cols);
  long double fitted = 0.0L;
  for (INT4 i = 1; i <= X.cols; ++i)
    for (INT4 j = 1; j <= X.cols; ++j) fitted += xy[i][k] * inv[i][j] * xy[j][k];
  return yy[k][k] - fitted;
}

struct RotationCase {
  double a, b;
  double r, c, s;  // ROTGEN's results
};

TEST(RotationConstruction, SignFollowsAWheneverAbsAExceedsBItself) {
  const double r5 = std::sqrt(5.0);
  const RotationCase cases[] = {
      {0.0, 0.0, 0.0, 1.0, 0.0},
      {1.0, -2.0, r5, 1.0 / r5, -2.0 / r5},   // DROTG gives -sqrt 5 here
      {0.0, -2.0, 2.0, 0.0, -1.0},            // a zero A counts as positive
      {-3.0, 4.0, 5.0, -0.6, 0.8},            // |A| <= B: the sign of B
      {-3.0, -4.0, -5.0, 0.6, 0.8},
      {3.0, 4.0, 5.0, 0.6, 0.8},
  };
  for (const RotationCase& k : cases) {
    double a = k.a, b = k.b, c = -9.0, s = -9.0;
    ROTGEN(a, b, c, s);
    EXPECT_NEAR(a, k.r, 1e-15) << k.a << " " << k.b;
    EXPECT_NEAR(c, k.c, 1e-15) << k.a << " " << k.b;
    EXPECT_NEAR(s, k.s, 1e-15) << k.a << " " << k.b;
  }
}

// Rounding noise of a column that is collinear so far can shrink into the
// subnormal range, where A / r and B / r carry few bits: the rotation must still
// be one (C^2 + S^2 = 1), or applying it to the rest of the row changes its length.
TEST(RotationConstruction, SubnormalPairsStillGiveARotation) {
  const double pairs[][2] = {{3.71991e-314, 9.32179e-314}, {1.02452e-313, -1.15241e-313}, {-1.69695e-313, 1.71619e-314},
                             {4.9e-324, -4.9e-324}};
  for (const auto& p : pairs) {
    for (const bool ours : {true, false}) {
      double a = p[0], b = p[1], c = 0.0, s = 0.0;
      if (ours) ROTGEN(a, b, c, s);
      else DROTG(a, b, c, s);
      EXPECT_NEAR(c * c + s * s, 1.0, 1e-15) << p[0] << " " << p[1];
      // The pair itself is turned onto the first axis.
      EXPECT_NEAR(c * p[1] - s * p[0], 0.0, 1e-320);
    }
  }
}

TEST_F(PackedFactorTest, RowAdditionsKeepTheCrossProductsInAnyOrder) {
  const Dense X = lmtest::RandomRows(40, 5, 11, 2.0);
  const Dense Y = lmtest::RandomRows(40, 2, 12, -1.0);
  const auto xx = CrossProduct(X, X), yy = CrossProduct(Y, Y);
  for (bool reverse : {false, true}) {
    Factor f(X.cols, Y.cols);
    for (INT4 r = 1; r <= X.rows; ++r) {
      f.Add(1, X, Y, reverse ? X.rows + 1 - r : r);
      for (INT4 j = 1; j <= f.P; ++j) EXPECT_GE(f.R[Pk(j, j)], 0.0);
      for (INT4 k = 1; k <= f.NZ; ++k) EXPECT_GE(f.T[k - 1], 0.0);
    }
    ExpectGramNear(PackedGram(f.R, f.P), xx, f.P, 1e-12);
    ExpectRtZ(f, X, Y, 1e-12);
    for (INT4 k = 1; k <= f.NZ; ++k) {
      long double z2 = 0.0L;
      for (INT4 i = 1; i <= f.P; ++i) z2 += static_cast<long double>(f.Zv(i, k)) * f.Zv(i, k);
      const long double rho2 = static_cast<long double>(f.T[k - 1]) * f.T[k - 1];
      EXPECT_NEAR(static_cast<double>((rho2 + z2) / yy[k][k]), 1.0, 1e-12);
      EXPECT_NEAR(static_cast<double>(rho2 / ResidualSS(X, Y, k)), 1.0, 1e-10);
    }
  }
  EXPECT_EQ(reports_.yields, 2 * X.rows);  // once per row added
}

TEST_F(PackedFactorTest, SeveralResponsesKeepTheResponseTriangle) {
  const Dense X = lmtest::RandomRows(30, 4, 21, 1.0);
  const Dense Y = lmtest::RandomRows(30, 3, 22, 0.5);
  const Factor f = Build(2, X, Y);
  ExpectGramNear(PackedGram(f.R, f.P), CrossProduct(X, X), f.P, 1e-12);
  ExpectRtZ(f, X, Y, 1e-12);
  // Z'Z + T'T = Y'Y.
  const auto yy = CrossProduct(Y, Y);
  const auto tt = PackedGram(f.T, f.NZ);
  for (INT4 a = 1; a <= f.NZ; ++a)
    for (INT4 b = 1; b <= f.NZ; ++b) {
      long double zz = 0.0L;
      for (INT4 i = 1; i <= f.P; ++i) zz += static_cast<long double>(f.Zv(i, a)) * f.Zv(i, b);
      EXPECT_LE(std::fabs(zz + tt[a][b] - yy[a][b]), 1e-12 * std::sqrt(yy[a][a] * yy[b][b])) << a << "," << b;
    }
}

TEST_F(PackedFactorTest, NoResponsesOrNoColumns) {
  const Dense X = lmtest::RandomRows(10, 3, 31);
  const Dense none(10, 0);
  const Factor f = Build(1, X, none);
  ExpectGramNear(PackedGram(f.R, f.P), CrossProduct(X, X), f.P, 1e-12);
  // With P = 0 each residual norm grows to the hypotenuse of its old value and y.
  Factor g(0, 2);
  const double y1[] = {3.0, -5.0}, y2[] = {4.0, 12.0};
  const INT4 lt = 4, lcs = 3;
  CHUPDT(1, nullptr, g.P, y1, g.NZ, g.R.data(), 1, g.Z.data(), g.T.data(), lt, g.C.data(), g.S.data(), lcs);
  CHUPDT(1, nullptr, g.P, y2, g.NZ, g.R.data(), 1, g.Z.data(), g.T.data(), lt, g.C.data(), g.S.data(), lcs);
  EXPECT_DOUBLE_EQ(g.T[0], 5.0);
  EXPECT_DOUBLE_EQ(g.T[1], 13.0);
}

TEST_F(PackedFactorTest, SingleResponseUpdateKeepsItsResidualNorm) {
  const Dense X = lmtest::RandomRows(25, 4, 41, 1.5);
  const Dense Y = lmtest::RandomRows(25, 1, 42);
  std::vector<double> R(10, 0.0), Z(4, 0.0), C(4), S(4), x(4);
  double rho = 0.0;
  for (INT4 r = 1; r <= X.rows; ++r) {
    for (INT4 j = 1; j <= 4; ++j) x[j - 1] = X(r, j);
    CHUPD1(R.data(), 10, 4, x.data(), Z.data(), Y(r, 1), rho, C.data(), S.data());
  }
  ExpectGramNear(PackedGram(R, 4), CrossProduct(X, X), 4, 1e-12);
  EXPECT_NEAR(static_cast<double>(static_cast<long double>(rho) * rho / ResidualSS(X, Y, 1)), 1.0, 1e-10);
  EXPECT_TRUE(reports_.errors.empty());
  rho = -1.0;
  CHUPD1(R.data(), 10, 4, x.data(), Z.data(), 1.0, rho, C.data(), S.data());
  ASSERT_EQ(reports_.errors.size(), 1u);
  EXPECT_EQ(reports_.errors[0], "LINUTIL 375000");
}

// Rows added in bulk leave exactly what the same rows added one at a time leave,
// bit for bit, for factors of several orders and in batches of any size (fewer
// rows than the bulk update takes together, a multiple of them, and with some
// left over), the rotations of the last row with them; the second check: the
// Gram matrix and X'Y by direct sums, to 1e-12 relative.
TEST_F(PackedFactorTest, BulkRowsMatchSingleRowUpdates) {
  for (const INT4 P : {1, 2, 4, 7}) {
    const Dense X = lmtest::RandomRows(37, P, 43, 2.0);
    const Dense Y = lmtest::RandomRows(37, 1, 44);
    const size_t lr = static_cast<size_t>(P) * (P + 1) / 2;
    std::vector<double> R1(lr, 0.0), Z1(P, 0.0), C1(P), S1(P), x(P);
    double rho = 0.0;
    for (INT4 r = 1; r <= X.rows; ++r) {
      for (INT4 j = 1; j <= P; ++j) x[j - 1] = X(r, j);
      CHUPD1(R1.data(), static_cast<INT4>(lr), P, x.data(), Z1.data(), Y(r, 1), rho, C1.data(), S1.data());
    }
    for (const INT4 batch : {1, 3, 5, 8, 37}) {
      std::vector<double> R(lr, 0.0), Z(P, 0.0), C(P), S(P), rows, y;
      for (INT4 r = 1; r <= X.rows; ++r) {
        for (INT4 j = 1; j <= P; ++j) rows.push_back(X(r, j));
        y.push_back(Y(r, 1));
        if (static_cast<INT4>(y.size()) == batch || r == X.rows) {
          CHUPDN(R.data(), P, static_cast<INT4>(y.size()), rows.data(), Z.data(), y.data(), C.data(), S.data());
          rows.clear();
          y.clear();
        }
      }
      EXPECT_EQ(R, R1) << P << " " << batch;
      EXPECT_EQ(Z, Z1) << P << " " << batch;
      EXPECT_EQ(C, C1) << P << " " << batch;
      EXPECT_EQ(S, S1) << P << " " << batch;
    }
    ExpectGramNear(PackedGram(R1, P), CrossProduct(X, X), P, 1e-12);
  }
  EXPECT_TRUE(reports_.errors.empty());
}

// Rows added in bulk with the residual norm kept leave exactly what CHUPDT in
// one-response mode leaves row by row, the norm with them, for factors of several
// orders (the last wider than the side-by-side rotations take) and in batches of any
// size; the second check: the squared norm is the residual sum of squares of the
// least-squares fit, by direct sums, to 1e-10 relative.
TEST_F(PackedFactorTest, BulkRowsKeepTheResidualNormOfSingleRowUpdates) {
  for (const INT4 P : {1, 3, 7, 66, 130}) {
    const INT4 n = std::max(90, P + 30);  // more rows than columns: a residual to compare
    const Dense X = lmtest::RandomRows(n, P, 47, 2.0);
    const Dense Y = lmtest::RandomRows(n, 1, 48);
    const size_t lr = static_cast<size_t>(P) * (P + 1) / 2;
    const INT4 one = 1, nz = 1, lt = 1, lcs = P + 1, LR = static_cast<INT4>(lr);
    std::vector<double> R1(lr, 0.0), Z1(P, 0.0), C1(P + 1, 0.0), S1(P + 1, 0.0), x(P);
    double t1 = 0.0;
    for (INT4 r = 1; r <= X.rows; ++r) {
      for (INT4 j = 1; j <= P; ++j) x[j - 1] = X(r, j);
      const double y = Y(r, 1);
      CHUPDT(one, x.data(), P, &y, nz, R1.data(), LR, Z1.data(), &t1, lt, C1.data(), S1.data(), lcs);
    }
    for (const INT4 batch : {1, 3, 4, 9, 90}) {
      std::vector<double> R(lr, 0.0), Z(P, 0.0), C(P + 1, 0.0), S(P + 1, 0.0), rows, y;
      double t = 0.0;
      const int before = reports_.yields;
      INT4 calls = 0;
      for (INT4 r = 1; r <= X.rows; ++r) {
        for (INT4 j = 1; j <= P; ++j) rows.push_back(X(r, j));
        y.push_back(Y(r, 1));
        if (static_cast<INT4>(y.size()) == batch || r == X.rows) {
          mAddRowsWithNorm(R.data(), P, static_cast<INT4>(y.size()), rows.data(), Z.data(), y.data(), t, C.data(),
                           S.data());
          ++calls;
          rows.clear();
          y.clear();
        }
      }
      EXPECT_EQ(reports_.yields, before + calls);
      EXPECT_EQ(R, R1) << P << " " << batch;
      EXPECT_EQ(Z, Z1) << P << " " << batch;
      EXPECT_EQ(t, t1) << P << " " << batch;
      EXPECT_EQ(C, C1) << P << " " << batch;
      EXPECT_EQ(S, S1) << P << " " << batch;
    }
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(t1) * t1 / ResidualSS(X, Y, 1)), 1.0, 1e-10) << P;
  }
  EXPECT_TRUE(reports_.errors.empty());
}

// The quick row additions: R'R = X'X and R'Z = X'Y by direct sums to 1e-12
// relative, and R within 1e-12 of CHUPDN's factor (the same rotations but for
// rounding), at scales where the sum of squares is safe and where it is not (the
// pairs then take ROTGEN's scaled rotation), with a row of zeros among them.
TEST_F(PackedFactorTest, QuickRowsGiveTheFactorOfTheRows) {
  for (const INT4 P : {1, 2, 4, 7}) {
    for (const double scale : {1.0, 1e-160, 1e160}) {
      Dense X = lmtest::RandomRows(37, P, 45, 1.5);
      Dense Y = lmtest::RandomRows(37, 1, 46);
      for (INT4 r = 1; r <= X.rows; ++r) {
        for (INT4 j = 1; j <= P; ++j) X(r, j) = r == 9 ? 0.0 : X(r, j) * scale;
        Y(r, 1) *= scale;
      }
      const size_t lr = static_cast<size_t>(P) * (P + 1) / 2;
      std::vector<double> R(lr, 0.0), Z(P, 0.0), Rn(lr, 0.0), Zn(P, 0.0), C(P), S(P), rows, y;
      for (INT4 r = 1; r <= X.rows; ++r) {
        for (INT4 j = 1; j <= P; ++j) rows.push_back(X(r, j));
        y.push_back(Y(r, 1));
      }
      const int before = reports_.yields;
      mAddRowsQuickly(R.data(), P, X.rows, rows.data(), Z.data(), y.data(), C.data(), S.data());
      EXPECT_EQ(reports_.yields, before + 1);
      CHUPDN(Rn.data(), P, X.rows, rows.data(), Zn.data(), y.data(), C.data(), S.data());
      ExpectGramNear(PackedGram(R, P), CrossProduct(X, X), P, 1e-12);
      const auto xx = CrossProduct(X, X), xy = CrossProduct(X, Y), yy = CrossProduct(Y, Y);
      for (INT4 i = 1; i <= P; ++i) {
        long double rz = 0.0L;
        for (INT4 m = 1; m <= i; ++m) rz += static_cast<long double>(R[Pk(m, i)]) * Z[m - 1];
        EXPECT_LE(std::fabs(rz - xy[i][1]), 1e-12L * std::sqrt(xx[i][i] * yy[1][1])) << P << " " << scale << " " << i;
      }
      for (INT4 j = 1; j <= P; ++j)
        for (INT4 i = 1; i <= j; ++i)
          EXPECT_NEAR(R[Pk(i, j)] / scale, Rn[Pk(i, j)] / scale, 1e-12 * std::fabs(Rn[Pk(j, j)] / scale))
              << P << " " << scale << " (" << i << ", " << j << ")";
    }
  }
  EXPECT_TRUE(reports_.errors.empty());
}

struct ShiftCase {
  INT4 job, k, l, m;
  std::vector<INT4> order;  // the original column at each position afterwards
};

TEST_F(PackedFactorTest, ShiftsPermuteTheColumnsOfTheFactor) {
  const INT4 P = 6;
  const Dense X = lmtest::RandomRows(30, P, 51, 1.0);
  const Dense Y = lmtest::RandomRows(30, 2, 52);
  const ShiftCase cases[] = {
      {1, 2, 5, 1, {1, 5, 2, 3, 4, 6}}, {2, 2, 5, 1, {1, 3, 4, 5, 2, 6}}, {1, 1, 6, 2, {5, 6, 1, 2, 3, 4}},
      {2, 3, 6, 3, {1, 2, 6, 3, 4, 5}}, {2, 1, 4, 3, {4, 1, 2, 3, 5, 6}}, {1, 5, 6, 1, {1, 2, 3, 4, 6, 5}},
      {2, 1, 6, 5, {6, 1, 2, 3, 4, 5}}, {1, 2, 6, 4, {1, 3, 4, 5, 6, 2}},
  };
  for (const ShiftCase& s : cases) {
    Factor f = Build(1, X, Y);
    CHSHFT(s.job, s.k, s.l, s.m, f.R.data(), f.LR(), P, f.Z.data(), f.NZ, f.C.data(), f.S.data());
    Dense Xp(X.rows, P);
    for (INT4 r = 1; r <= X.rows; ++r)
      for (INT4 j = 1; j <= P; ++j) Xp(r, j) = X(r, s.order[j - 1]);
    SCOPED_TRACE(::testing::Message() << "JOB " << s.job << " K " << s.k << " L " << s.l << " M " << s.m);
    ExpectGramNear(PackedGram(f.R, P), CrossProduct(Xp, Xp), P, 1e-12);
    ExpectRtZ(f, Xp, Y, 1e-12);
  }
}

TEST_F(PackedFactorTest, ShiftsTakeTheShorterWayAndNoShiftChangesNothing) {
  const INT4 P = 5;
  const Dense X = lmtest::RandomRows(20, P, 61, 1.0);
  const Dense Y = lmtest::RandomRows(20, 1, 62);
  const Factor base = Build(1, X, Y);
  for (INT4 m : {0, 4}) {  // M = 0 and M = L - K + 1
    Factor f = base;
    CHSHFT(2, 1, 4, m, f.R.data(), f.LR(), P, f.Z.data(), 1, f.C.data(), f.S.data());
    EXPECT_EQ(f.R, base.R);
    EXPECT_EQ(f.Z, base.Z);
  }
  // Moving the first three of four columns to the end is one right shift.
  Factor left = base, right = base;
  CHSHFT(2, 1, 4, 3, left.R.data(), left.LR(), P, left.Z.data(), 1, left.C.data(), left.S.data());
  CHSHFT(1, 1, 4, 1, right.R.data(), right.LR(), P, right.Z.data(), 1, right.C.data(), right.S.data());
  EXPECT_EQ(left.R, right.R);
  EXPECT_EQ(left.Z, right.Z);
}

TEST_F(PackedFactorTest, TriangularSolvesAndTheirZeroPivot) {
  const Dense X = lmtest::RandomRows(20, 4, 71, 1.0);
  const Factor f = Build(1, X, Dense(20, 0));
  const double want[] = {1.5, -2.0, 0.25, 3.0};
  for (INT4 mode : {1, 2}) {
    std::vector<double> b(4, 0.0);
    for (INT4 i = 1; i <= 4; ++i)
      for (INT4 j = 1; j <= 4; ++j) {
        const double rij = mode == 1 ? (i <= j ? f.R[Pk(i, j)] : 0.0) : (j <= i ? f.R[Pk(j, i)] : 0.0);
        b[i - 1] += rij * want[j - 1];
      }
    INT4 info = -1;
    TRISOL(mode, f.R.data(), f.LR(), 4, b.data(), info);
    EXPECT_EQ(info, 0);
    for (INT4 i = 0; i < 4; ++i) EXPECT_NEAR(b[i], want[i], 1e-12) << "mode " << mode;
  }
  std::vector<double> R = f.R;
  R[Pk(2, 2)] = 0.0;
  std::vector<double> b = {1.0, 2.0, 3.0, 4.0};
  const std::vector<double> before = b;
  INT4 info = 0;
  TRISOL(1, R.data(), f.LR(), 4, b.data(), info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(b, before);
  TRISOL(1, R.data(), f.LR(), 0, b.data(), info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(b, before);
}

// A design with a column of ones first and three random predictors; `edit`
// replaces one predictor.
Dense Design(INT4 n, unsigned seed) {
  Dense x = lmtest::RandomRows(n, 4, seed);
  for (INT4 r = 1; r <= n; ++r) x(r, 1) = 1.0;
  return x;
}

struct ScreenResult {
  INT4 jcol = -9, icode = -9;
  std::vector<INT4> istat;
  std::vector<double> cdiag, ss;
};

ScreenResult Screen(const Dense& X, INT4 K) {
  const Factor f = Build(1, X, Dense(X.rows, 0));
  const INT4 P = X.cols;
  ScreenResult s;
  s.istat.assign(static_cast<size_t>(P), -9);
  s.cdiag.assign(static_cast<size_t>(P), -9.0);
  s.ss.assign(static_cast<size_t>(P), -9.0);
  std::vector<double> work(static_cast<size_t>(P));
  const LinearModelTolerances t;
  COLLCHK(K, P, f.R.data(), f.LR(), t.collinear, t.collinearNote, t.constant, t.constantNote, s.jcol, s.icode,
          s.istat.data(), s.cdiag.data(), work.data(), s.ss.data());
  return s;
}

TEST_F(PackedFactorTest, ScreeningFindsZeroConstantAndCollinearColumns) {
  struct Case {
    const char* what;
    INT4 column;                                // the column replaced
    double (*value)(const Dense&, INT4 row);    // its new value in a row
    INT4 icode, jcol;
    std::vector<INT4> istat;
  };
  const Case cases[] = {
      {"zeros", 3, [](const Dense&, INT4) { return 0.0; }, 1, 3, {-1, -1, 0, 0}},
      {"constant", 3, [](const Dense&, INT4) { return 5.0; }, 2, 3, {-1, -1, 0, 0}},
      {"copy of column 2", 4, [](const Dense& x, INT4 r) { return x(r, 2); }, 3, 4, {-1, -1, -1, 0}},
      {"copy of column 2 as column 3", 3, [](const Dense& x, INT4 r) { return 2.0 * x(r, 2); }, 3, 3,
       {-1, -1, 0, 0}},
  };
  for (const Case& c : cases) {
    Dense x = Design(30, 81);
    for (INT4 r = 1; r <= x.rows; ++r) x(r, c.column) = c.value(x, r);
    const ScreenResult s = Screen(x, 1);
    EXPECT_EQ(s.icode, c.icode) << c.what;
    EXPECT_EQ(s.jcol, c.jcol) << c.what;
    EXPECT_EQ(s.istat, c.istat) << c.what;
  }
}

TEST_F(PackedFactorTest, ScreeningKeepsNearlyConstantAndHighlyCorrelatedColumnsWithTheirMarks) {
  Dense x = Design(40, 91);
  const Dense e = lmtest::RandomRows(40, 2, 92);
  for (INT4 r = 1; r <= x.rows; ++r) {
    x(r, 3) = 1.0 + 1.7e-10 * e(r, 1);     // share of variation about 1e-20
    x(r, 4) = x(r, 2) + 3e-9 * e(r, 2);    // one minus R-squared about 1e-17
  }
  const ScreenResult s = Screen(x, 1);
  EXPECT_EQ(s.icode, 0);
  EXPECT_EQ(s.jcol, 0);
  EXPECT_EQ(s.istat, (std::vector<INT4>{-1, 3, 2, 3}));  // x2 is as close to x4 as x4 to x2
}

TEST_F(PackedFactorTest, ScreeningGivesTheDiagonalOfTheInverse) {
  const Dense x = lmtest::RandomRows(30, 4, 101, 1.0);
  const auto inv = lmtest::Inverse(CrossProduct(x, x), 4);
  for (INT4 K : {1, 4, 6}) {  // K >= P tests no column but still fills CDIAG
    const ScreenResult s = Screen(x, K);
    EXPECT_EQ(s.icode, 0);
    EXPECT_EQ(s.jcol, 0);
    for (INT4 i = 1; i <= 4; ++i) EXPECT_NEAR(s.cdiag[i - 1] / static_cast<double>(inv[i][i]), 1.0, 1e-10);
  }
}

TEST_F(PackedFactorTest, SingularityCheckUsesTheSharedTolerance) {
  Dense x = Design(20, 111);
  const Factor good = Build(1, x, Dense(20, 0));
  INT4 flag = 5;
  SINGCHK(good.R.data(), good.LR(), 4, flag);
  EXPECT_EQ(flag, 0);
  for (INT4 r = 1; r <= x.rows; ++r) x(r, 4) = x(r, 2) - x(r, 3);
  const Factor bad = Build(1, x, Dense(20, 0));
  SINGCHK(bad.R.data(), bad.LR(), 4, flag);
  EXPECT_EQ(flag, -2);
  std::vector<double> zero = good.R;
  for (INT4 i = 1; i <= 3; ++i) zero[Pk(i, 3)] = 0.0;
  SINGCHK(zero.data(), good.LR(), 4, flag);
  EXPECT_EQ(flag, -2);
}

TEST_F(PackedFactorTest, InversesOfTheFactor) {
  const INT4 P = 5;
  const Dense x = lmtest::RandomRows(30, P, 121, 1.0);
  const auto inv = lmtest::Inverse(CrossProduct(x, x), P);
  const Factor f = Build(1, x, Dense(30, 0));
  std::vector<double> packed = f.R;
  PPINV(packed.data(), f.LR(), P);
  std::vector<double> rinv = f.R, full(static_cast<size_t>(P * P));
  PPINVF(rinv.data(), f.LR(), P, full.data());
  for (INT4 i = 1; i <= P; ++i)
    for (INT4 j = 1; j <= P; ++j) {
      const double want = static_cast<double>(inv[i][j]);
      const double scale = std::sqrt(static_cast<double>(inv[i][i] * inv[j][j]));
      if (i <= j) {
        EXPECT_NEAR(packed[Pk(i, j)], want, 1e-10 * scale) << i << "," << j;
      }
      EXPECT_NEAR(full[static_cast<size_t>(i - 1 + (j - 1) * P)], want, 1e-10 * scale) << i << "," << j;
      // R R^-1 = I
      if (i <= j) {
        long double s = 0.0L;
        for (INT4 m = i; m <= j; ++m) s += static_cast<long double>(f.R[Pk(i, m)]) * rinv[Pk(m, j)];
        EXPECT_NEAR(static_cast<double>(s), i == j ? 1.0 : 0.0, 1e-12);
      }
    }
}

TEST_F(PackedFactorTest, PackedCholeskyWholeAndByParts) {
  const INT4 P = 5;
  const Dense x = lmtest::RandomRows(30, P, 131, 0.5);
  const auto xx = CrossProduct(x, x);
  std::vector<double> a(static_cast<size_t>(P) * (P + 1) / 2);
  for (INT4 j = 1; j <= P; ++j)
    for (INT4 i = 1; i <= j; ++i) a[Pk(i, j)] = static_cast<double>(xx[i][j]);
  const INT4 la = static_cast<INT4>(a.size());
  std::vector<double> whole = a;
  INT4 info = -1;
  double piv = 0.0;
  PPCHOL(1, whole.data(), P, la, info, piv);
  EXPECT_EQ(info, 0);
  ExpectGramNear(PackedGram(whole, P), xx, P, 1e-12);
  // Columns 3..P on top of the factor of columns 1..2.
  std::vector<double> parts = a;
  PPCHOL(1, parts.data(), 2, la, info, piv);
  for (INT4 j = 3; j <= P; ++j)  // rows 1..2 of the later columns: solve R11' r = a
    for (INT4 i = 1; i <= 2; ++i) {
      double t = parts[Pk(i, j)];
      for (INT4 m = 1; m < i; ++m) t -= parts[Pk(m, i)] * parts[Pk(m, j)];
      parts[Pk(i, j)] = t / parts[Pk(i, i)];
    }
  PPCHOL(3, parts.data(), P, la, info, piv);
  EXPECT_EQ(info, 0);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(parts[i], whole[i], 1e-12 * std::fabs(whole[i]) + 1e-13);
  // FIRST > LAST does nothing but set INFO.
  std::vector<double> same = a;
  info = 7;
  PPCHOL(4, same.data(), 3, la, info, piv);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(same, a);
  // Not positive definite: [1 2; 2 1] fails at column 2 with pivot 1 - 4.
  double bad[] = {1.0, 2.0, 1.0};
  PPCHOL(1, bad, 2, 3, info, piv);
  EXPECT_EQ(info, 2);
  EXPECT_DOUBLE_EQ(piv, -3.0);
  EXPECT_EQ(bad[2], 1.0);
  // The solve with the factor.
  const double want[] = {1.0, -1.0, 2.0, 0.5, -3.0};
  std::vector<double> b(static_cast<size_t>(P), 0.0);
  for (INT4 i = 1; i <= P; ++i)
    for (INT4 j = 1; j <= P; ++j) b[i - 1] += static_cast<double>(xx[i][j]) * want[j - 1];
  PPSOLV(whole.data(), P, la, b.data());
  for (INT4 i = 0; i < P; ++i) EXPECT_NEAR(b[i], want[i], 1e-10);
}

TEST_F(PackedFactorTest, EachKernelYieldsOnceBeforeReturning) {
  std::vector<double> r = {4.0, 1.0, 9.0}, z = {1.0, 2.0}, c(3), s(3), t = {0.0}, full(4);
  const double x[] = {1.0, 2.0}, y[] = {3.0};
  double rho = 0.0, piv = 0.0;
  INT4 info = 0, jcol = 0, icode = 0, istat[2];
  double cdiag[2], work[2], ss[2];
  const int before = reports_.yields;
  CHUPDT(1, x, 2, y, 1, r.data(), 3, z.data(), t.data(), 1, c.data(), s.data(), 3);
  CHUPD1(r.data(), 3, 2, x, z.data(), 1.0, rho, c.data(), s.data());
  CHSHFT(1, 1, 2, 1, r.data(), 3, 2, z.data(), 1, c.data(), s.data());
  TRISOL(1, r.data(), 3, 2, z.data(), info);
  COLLCHK(1, 2, r.data(), 3, 1e-18, 1e-16, 2e-21, 2e-20, jcol, icode, istat, cdiag, work, ss);
  SINGCHK(r.data(), 3, 2, info);
  PPSOLV(r.data(), 2, 3, z.data());
  PPINV(r.data(), 3, 2);
  PPCHOL(1, r.data(), 2, 3, info, piv);
  EXPECT_EQ(reports_.yields - before, 9);
  PPINVF(r.data(), 3, 2, full.data());
  double a = 1.0, b = 2.0;
  ROTGEN(a, b, c[0], s[0]);
  EXPECT_EQ(reports_.yields - before, 9);
}

TEST(LinearModelTolerances, DefaultsAndLimits) {
  double t1 = 0, t2 = 0, t3 = 0, t4 = 0;
  LMTOLS(t1, t2, t3, t4);
  EXPECT_EQ(t1, 1e-18);
  EXPECT_EQ(t2, 1e-16);
  EXPECT_EQ(t3, 2e-21);
  EXPECT_EQ(t4, 2e-20);
  mLinearModelTolerances().collinear = 1e-10;
  mLinearModelTolerances().constant = 1e-5;
  mResetLinearModelTolerances();
  EXPECT_EQ(mLinearModelTolerances().collinear, 1e-18);
  EXPECT_EQ(mLinearModelTolerances().constant, 2e-21);
  INT4 col = 0, fac = 0, resp = 0, tok = 0;
  LMLIMS(col, fac, resp, tok);
  EXPECT_EQ(col, 59);
  EXPECT_EQ(fac, 9);
  EXPECT_EQ(resp, 50);
  EXPECT_EQ(tok, 32000);
}

}  // namespace
