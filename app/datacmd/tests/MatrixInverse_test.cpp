// INVERSE and its solver: inverses of matrices with known answers, the refinement
// that a large growth of the elements asks for, singular and ill-conditioned
// matrices with their messages, and single values.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "datacmd/DataCommands.h"
#include "datacmd/LinearSolve.h"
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

TEST_F(MatrixInverseTest, LargeGrowthAsksForRefinement) {
  // (1 1; 1 1e-10): the second pivot is 1e-10 - 1, far larger than the element it
  // came from, so the growth is about 2e10 and the estimate (3n + 3) g passes 10^6.
  // The matrix is well conditioned; the refined inverse is exact to rounding.
  const Mat a{2, 2, {1, 1, 1, 1e-10}};
  std::vector<double> lu = ByColumns(a);
  double pivot[2], scale[2], estimate = 0.0;
  INT4 ierr = -1;
  LUDECOMP(lu.data(), 2, pivot, scale, 6, estimate, ierr);
  EXPECT_EQ(ierr, 34);
  EXPECT_GT(estimate, 1e6);
  EXPECT_EQ(mErrorState().IERROR, 0);  // no error for the caller

  // The well-scaled (4 7; 2 6) grows by nothing: (3n + 3) x 1.
  std::vector<double> plain = ByColumns(Mat{2, 2, {4, 7, 2, 6}});
  LUDECOMP(plain.data(), 2, pivot, scale, 6, estimate, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(estimate, 9.0);

  SetMatrix(1, a);
  Run("INVERSE M1 M2", INVERTCMD);
  ExpectSilent();
  ExpectNear(Product(a, GetMatrix(2)), Identity(2), 1e-15);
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

// Two diagonal blocks: (1 1; 1 1e-10), whose growth makes the decomposition ask
// for refinement, and the Hilbert matrix of order 8, 1 / (i + j - 1), whose
// condition number is about 1.5e10. Refinement with residuals in working
// precision leaves corrections near cond x 1e-16 = 1e-6 of the solution, far above
// the 10^-12 it asks for, so it cannot converge.
Mat IllConditioned() {
  const INT4 n = 10;
  Mat a{n, n, std::vector<double>(static_cast<size_t>(n * n), 0.0)};
  auto set = [&](INT4 i, INT4 j, double v) { a.values[static_cast<size_t>((i - 1) * n + j - 1)] = v; };
  set(1, 1, 1);
  set(1, 2, 1);
  set(2, 1, 1);
  set(2, 2, 1e-10);
  for (INT4 i = 1; i <= 8; ++i)
    for (INT4 j = 1; j <= 8; ++j) set(i + 2, j + 2, 1.0 / (i + j - 1));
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
