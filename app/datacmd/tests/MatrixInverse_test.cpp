// INVERSE and its solver: inverses of matrices with known answers, the refinement
// that a large growth of the elements asks for, singular and ill-conditioned
// matrices with their messages, and single values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "datacmd/DataCommands.h"
#include "compute/LinearSolve.h"
#include "interp/tests/matrix_test_support.h"

namespace {

using matrixtest::Error;
using matrixtest::kMissing;
using matrixtest::Lines;
using matrixtest::Mat;
using matrixtest::Note;

class MatrixInverseTest : public matrixtest::MatrixTest {
 protected:
  // The product of two n by n matrices given by rows.
  static Mat Product(const Mat& a, const Mat& b) {
    Mat c{a.rows, b.cols, {}};
    for (INT4 i = 1; i <= a.rows; ++i)
      for (INT4 j = 1; j <= b.cols; ++j) {
        double sum = 0.0;
        for (INT4 k = 1; k <= a.cols; ++k) sum += a(i, k) * b(k, j);
        c.values.push_back(sum);
      }
    return c;
  }
  static Mat Identity(INT4 n) {
    Mat c{n, n, std::vector<double>(static_cast<size_t>(n * n), 0.0)};
    for (INT4 i = 0; i < n; ++i) c.values[static_cast<size_t>(i * n + i)] = 1.0;
    return c;
  }
  // A by rows as the solver's column-by-column array.
  static std::vector<double> ByColumns(const Mat& a) {
    std::vector<double> x;
    for (INT4 j = 1; j <= a.cols; ++j)
      for (INT4 i = 1; i <= a.rows; ++i) x.push_back(a(i, j));
    return x;
  }
};

TEST_F(MatrixInverseTest, InversesWithKnownAnswers) {
  struct Case {
    Mat a;
    Mat inverse;
  } cases[] = {
      // det 10: (1/10) (6 -7; -2 4).
      {{2, 2, {4, 7, 2, 6}}, {2, 2, {0.6, -0.7, -0.2, 0.4}}},
      // The second-difference matrix: its inverse is (1/4) (3 2 1; 2 4 2; 1 2 3).
      {{3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}}, {3, 3, {0.75, 0.5, 0.25, 0.5, 1, 0.5, 0.25, 0.5, 0.75}}},
      // Needs row exchanges: 2 x3 = y1, x1 = y2, 4 x2 = y3 solved for x.
      {{3, 3, {0, 0, 2, 1, 0, 0, 0, 4, 0}}, {3, 3, {0, 1, 0, 0, 0, 0.25, 0.5, 0, 0}}},
      {{1, 1, {8}}, {1, 1, {0.125}}},
  };
  for (const Case& c : cases) {
    SetMatrix(1, c.a);
    Run("INVERSE M1 M2", INVERTCMD);
    ExpectSilent();
    ExpectNear(GetMatrix(2), c.inverse, 1e-14);
    ExpectNear(GetMatrix(1), c.a, 0.0);  // the source is kept
  }

  // Into the source itself.
  SetMatrix(3, Mat{2, 2, {4, 7, 2, 6}});
  Run("INVERSE M3 M3", INVERTCMD);
  ExpectSilent();
  ExpectNear(GetMatrix(3), Mat{2, 2, {0.6, -0.7, -0.2, 0.4}}, 1e-14);
}

// Wilkinson's matrix of growth: 1 on the diagonal, -1 below it, 1 in the last
// column. Partial pivoting exchanges no rows, and the last column doubles at each
// step, to 2^(n-1); the matrix itself is well conditioned.
Mat GrowthMatrix(INT4 n) {
  Mat a{n, n, std::vector<double>(static_cast<size_t>(n * n), 0.0)};
  for (INT4 i = 1; i <= n; ++i)
    for (INT4 j = 1; j <= n; ++j)
      a.values[static_cast<size_t>((i - 1) * n + j - 1)] = j == n || i == j ? 1.0 : i > j ? -1.0 : 0.0;
  return a;
}

TEST_F(MatrixInverseTest, LargeGrowthAsksForRefinement) {
  // Order 16: the last pivot is 2^15 and the terms taken from it add about as
  // much, against rows of size 1, so the growth is about 2^16 and the estimate
  // (3n + 3) g = 51 x 65536 passes 10^6. The refined inverse is exact to rounding.
  const Mat a = GrowthMatrix(16);
  std::vector<double> lu = ByColumns(a);
  std::vector<double> pivot(16), scale(16);
  double estimate = 0.0;
  INT4 ierr = -1;
  LUDECOMP(lu.data(), 16, pivot.data(), scale.data(), 6, estimate, ierr);
  EXPECT_EQ(ierr, 34);
  EXPECT_GT(estimate, 1e6);
  EXPECT_EQ(mErrorState().IERROR, 0);  // no error for the caller

  // The well-scaled (4 7; 2 6) grows by nothing: (3n + 3) x 1.
  double pivot2[2], scale2[2];
  std::vector<double> plain = ByColumns(Mat{2, 2, {4, 7, 2, 6}});
  LUDECOMP(plain.data(), 2, pivot2, scale2, 6, estimate, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(estimate, 9.0);

  // (1 1; 1 1e-10): the second pivot, 1e-10 - 1, is far larger than the element
  // it came from but no larger than its row; the growth is (|1e-10 - 1| + 1) / 1,
  // and nothing asks for refinement.
  std::vector<double> small = ByColumns(Mat{2, 2, {1, 1, 1, 1e-10}});
  LUDECOMP(small.data(), 2, pivot2, scale2, 6, estimate, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(estimate, 9.0 * (2.0 - 1e-10), 1e-12);

  SetMatrix(1, a);
  Run("INVERSE M1 M2", INVERTCMD);
  ExpectSilent();
  ExpectNear(Product(a, GetMatrix(2)), Identity(16), 1e-15);
}

TEST_F(MatrixInverseTest, TheInverseHoldsTheBitsOfEachColumnSolvedAlone) {
  // The inverse solves its unit columns several at a time; each column must be the
  // solution of its unit vector by the single-column substitutions, bit for bit.
  // Random matrices that need row exchanges, of orders that fill no whole block.
  unsigned seed = 12345;
  auto uniform = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65536.0 - 0.5;
  };
  for (INT4 n : {1, 3, 7, 13}) {
    const size_t nn = static_cast<size_t>(n) * n;
    std::vector<double> a(nn);
    for (double& v : a) v = uniform();
    std::vector<double> x(nn), work(static_cast<size_t>(mLinsolveWorkWords(n)));
    INT4 ierr = -1;
    MATINV(a.data(), n, x.data(), 6, work.data(), ierr);
    ASSERT_EQ(ierr, 0) << n;
    std::vector<double> lu = a, pivot(static_cast<size_t>(n)), scale(static_cast<size_t>(n));
    double estimate = 0.0;
    LUDECOMP(lu.data(), n, pivot.data(), scale.data(), 6, estimate, ierr);
    for (INT4 c = 0; c < n; ++c) {
      std::vector<double> e(static_cast<size_t>(n), 0.0), alone(static_cast<size_t>(n));
      e[static_cast<size_t>(c)] = 1.0;
      LUSOLVE(lu.data(), e.data(), pivot.data(), n, alone.data());
      for (INT4 i = 0; i < n; ++i)
        EXPECT_EQ(std::memcmp(&alone[static_cast<size_t>(i)], &x[static_cast<size_t>(c) * n + i], sizeof(double)), 0)
            << "order " << n << " element " << i + 1 << ", " << c + 1;
    }
  }
}

TEST_F(MatrixInverseTest, SolverSolvesEveryRightHandSide) {
  // (2 1; 1 3) x = b: by Cramer's rule, b = (3, 5) gives (0.8, 1.4) and
  // b = (1, 0) gives (0.6, -0.2). Digit request 0 refines every solution.
  const std::vector<double> a = ByColumns(Mat{2, 2, {2, 1, 1, 3}});
  std::vector<double> b = {3, 5, 1, 0};
  std::vector<double> work(static_cast<size_t>(mLinsolveWorkWords(2)));
  INT4 ierr = -1;
  LINSOLVE(a.data(), 2, 2, b.data(), 0, work.data(), ierr);
  EXPECT_EQ(ierr, 0);
  const double want[] = {0.8, 1.4, 0.6, -0.2};
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(b[k], want[k], 1e-15);
}

// Two diagonal blocks: Wilkinson's matrix of growth of order 16, whose growth
// makes the decomposition ask for refinement, and the Hilbert matrix of order 8,
// 1 / (i + j - 1), whose condition number is about 1.5e10. Refinement with
// residuals in working precision leaves corrections near cond x 1e-16 = 1e-6 of
// the solution, far above the 10^-12 it asks for, so it cannot converge.
Mat IllConditioned() {
  const INT4 g = 16, n = g + 8;
  const Mat growth = GrowthMatrix(g);
  Mat a{n, n, std::vector<double>(static_cast<size_t>(n * n), 0.0)};
  auto set = [&](INT4 i, INT4 j, double v) { a.values[static_cast<size_t>((i - 1) * n + j - 1)] = v; };
  for (INT4 i = 1; i <= g; ++i)
    for (INT4 j = 1; j <= g; ++j) set(i, j, growth(i, j));
  for (INT4 i = 1; i <= 8; ++i)
    for (INT4 j = 1; j <= 8; ++j) set(i + g, j + g, 1.0 / (i + j - 1));
  return a;
}

TEST_F(MatrixInverseTest, SingularAndIllConditionedMatricesStoreNothing) {
  struct Case {
    const char* what;
    Mat a;
    const char* message;
  } cases[] = {
      {"zero row", {2, 2, {1, 2, 0, 0}}, "Inverse does not exist."},
      {"dependent rows", {2, 2, {1, 2, 2, 4}}, "Inverse does not exist."},
      {"zero column", {3, 3, {1, 0, 2, 3, 0, 4, 5, 0, 6}}, "Inverse does not exist."},
      {"ill-conditioned", IllConditioned(), "Answer may be inaccurate - Illconditioned problem."},
  };
  SetMatrix(2, Mat{1, 2, {5, 6}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMatrix(1, c.a);
    Run("INVERSE M1 M2", INVERTCMD);
    EXPECT_GT(mErrorState().IERROR, 0);
    EXPECT_EQ(Printed(), Lines{Error(c.message)});
    ExpectNear(GetMatrix(2), Mat{1, 2, {5, 6}}, 0.0);
  }
}

// Ill-conditioned matrices beside R's solve (R 4.2). The Hilbert matrix of order 8
// (condition 1.5e10): R's inverse is within 1.14e-8 of the exact one (integers,
// (-1)^(i+j) (i+j-1) C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)^2), relative to each
// element; INVERSE's must be within ten times that. The cross products of the
// NIST Filip design, x^0 to x^10 over its 82 x values (condition 2e24): R refuses
// them as computationally singular (reciprocal condition 5.3e-30), and INVERSE
// must refuse them too, storing nothing.
TEST_F(MatrixInverseTest, IllConditionedMatricesBesideR) {
  const INT4 n = 8;
  Mat hilbert{n, n, {}}, exact{n, n, {}};
  auto choose = [](INT4 a, INT4 b) {
    double c = 1.0;
    for (INT4 k = 1; k <= b; ++k) c = c * (a - b + k) / k;
    return c;
  };
  for (INT4 i = 1; i <= n; ++i)
    for (INT4 j = 1; j <= n; ++j) {
      hilbert.values.push_back(1.0 / (i + j - 1));
      const double c = choose(i + j - 2, i - 1);
      exact.values.push_back(((i + j) % 2 ? -1.0 : 1.0) * (i + j - 1) * choose(n + i - 1, n - j) *
                             choose(n + j - 1, n - i) * c * c);
    }
  SetMatrix(1, hilbert);
  Run("INVERSE M1 M2", INVERTCMD);
  ExpectSilent();
  const Mat inverse = GetMatrix(2);
  ASSERT_EQ(inverse.values.size(), exact.values.size());
  for (size_t k = 0; k < exact.values.size(); ++k)
    EXPECT_NEAR(inverse.values[k], exact.values[k], 1.14e-7 * std::fabs(exact.values[k])) << k;

  const double x[] = {
      -6.860120914, -4.324130045, -4.358625055, -4.358426747, -6.955852379, -6.661145254, -6.355462942,
      -6.118102026, -7.115148017, -6.815308569, -6.519993057, -6.204119983, -5.853871964, -6.109523091,
      -5.79832982, -5.482672118, -5.171791386, -4.851705903, -4.517126416, -4.143573228, -3.709075441,
      -3.499489089, -6.300769497, -5.953504836, -5.642065153, -5.031376979, -4.680685696, -4.329846955,
      -3.928486195, -8.56735134, -8.363211311, -8.107682739, -7.823908741, -7.522878745, -7.218819279,
      -6.920818754, -6.628932138, -6.323946875, -5.991399828, -8.781464495, -8.663140179, -8.473531488,
      -8.247337057, -7.971428747, -7.676129393, -7.352812702, -7.072065318, -6.774174009, -6.478861916,
      -6.159517513, -6.835647144, -6.53165267, -6.224098421, -5.910094889, -5.598599459, -5.290645224,
      -4.974284616, -4.64454848, -4.290560426, -3.885055584, -3.408378962, -3.13200249, -8.726767166,
      -8.66695597, -8.511026475, -8.165388579, -7.886056648, -7.588043762, -7.283412422, -6.995678626,
      -6.691862621, -6.392544977, -6.067374056, -6.684029655, -6.378719832, -6.065855188, -5.752272167,
      -5.132414673, -4.811352704, -4.098269308, -3.66174277, -3.2644011};
  Mat crossProducts{11, 11, std::vector<double>(121, 0.0)};
  for (const double v : x)
    for (INT4 i = 0; i < 11; ++i)
      for (INT4 j = 0; j < 11; ++j) crossProducts.values[static_cast<size_t>(i * 11 + j)] += std::pow(v, i + j);
  SetMatrix(1, crossProducts);
  SetMatrix(2, Mat{1, 2, {5, 6}});
  Run("INVERSE M1 M2", INVERTCMD);
  EXPECT_GT(mErrorState().IERROR, 0);
  const Lines printed = Printed();
  EXPECT_TRUE(printed == Lines{Error("Inverse does not exist.")} ||
              printed == Lines{Error("Answer may be inaccurate - Illconditioned problem.")})
      << (printed.empty() ? std::string("nothing printed") : printed.front());
  ExpectNear(GetMatrix(2), Mat{1, 2, {5, 6}}, 0.0);
}

TEST_F(MatrixInverseTest, RefinementOfAZeroSolutionFails) {
  // b = 0 gives x = 0, which the refinement refuses at once: code 44, and an
  // error counted for the caller.
  const std::vector<double> a = ByColumns(Mat{2, 2, {2, 1, 1, 3}});
  std::vector<double> lu = a;
  double pivot[2], scale[2], estimate = 0.0;
  INT4 ierr = -1;
  LUDECOMP(lu.data(), 2, pivot, scale, 0, estimate, ierr);
  ASSERT_EQ(ierr, 0);
  const double b[2] = {0, 0};
  double x[2] = {0, 0}, work[4];
  LUREFINE(a.data(), lu.data(), pivot, b, 2, x, work, ierr);
  EXPECT_EQ(ierr, 44);
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);  // no numbered message of its own
}

TEST_F(MatrixInverseTest, MissingElementMakesEveryElementMissing) {
  SetMatrix(1, Mat{2, 2, {1, kMissing, 3, 4}});
  Run("INVERSE M1 M2", INVERTCMD);
  ExpectSilent();
  ExpectNear(GetMatrix(2), Mat{2, 2, {kMissing, kMissing, kMissing, kMissing}}, 0.0);
}

TEST_F(MatrixInverseTest, SingleValues) {
  Run("INVERSE 4 K1", INVERTCMD);
  ExpectSilent();
  EXPECT_EQ(Const(1), 0.25);

  MakeColumn(1, {-2});
  Run("INVERSE C1 M1", INVERTCMD);
  ExpectSilent();
  ExpectNear(GetMatrix(1), Mat{1, 1, {-0.5}}, 0.0);
  Run("INVERSE M1 C2", INVERTCMD);
  ExpectSilent();
  EXPECT_EQ(ColumnValues(2), std::vector<double>{-2});

  Run("INVERSE '*' K2", INVERTCMD);
  ExpectSilent();
  EXPECT_EQ(Const(2), kMissing);

  mSetConstValue(3, 7.0);
  Run("INVERSE 0 K3", INVERTCMD);
  EXPECT_EQ(Printed(), Lines{Error("Inverse does not exist.")});
  EXPECT_EQ(Const(3), 7.0);

  // A number cannot take the result: a note, and nothing is stored.
  Run("INVERSE K3 5", INVERTCMD);
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(Printed(), Lines{Note("Illegal argument.")});

  // A constant that was never set has no reciprocal.
  Run("INVERSE K4 K3", INVERTCMD);
  EXPECT_EQ(Printed(), Lines{Error("Undefined constant.")});
  EXPECT_EQ(Const(3), 7.0);
}

TEST_F(MatrixInverseTest, ShapeAndArgumentRefusals) {
  SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
  SetMatrix(2, Mat{2, 2, {4, 7, 2, 6}});
  MakeColumn(1, {1, 2});
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"INVERSE M1 M3", "Matrix not square."},
      {"INVERSE M2 C3", "Matrix not square."},  // a larger matrix goes to a matrix only
      {"INVERSE M9 M3", "No data in matrix."},
      {"INVERSE C1 K3", "Illegal argument."},  // more than one row
      {"INVERSE C9 K3", "No data in column."},
      {"INVERSE M2", "1 is too few arguments."},
      {"INVERSE M2 M3 M4", "3 is an illegal number of arguments."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.line, INVERTCMD);
    EXPECT_EQ(Printed(), Lines{Error(c.message)});
    EXPECT_EQ(GetMatrix(3).rows, 0);
    EXPECT_EQ(ColumnValues(3), std::vector<double>{});
  }
}

}  // namespace
