// EIGEN: eigenvalues of symmetric matrices with known answers in the order of
// decreasing size, eigenvectors that satisfy A v = lambda v with length 1, the
// symmetry test, and the refusals that leave C and V as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "datacmd/DataCommands.h"
#include "datacmd/EigenAnalysis.h"
#include "interp/tests/matrix_test_support.h"

namespace {

using matrixtest::Error;
using matrixtest::kMissing;
using matrixtest::Lines;
using matrixtest::Mat;

class EigenAnalysisTest : public matrixtest::MatrixTest {
 protected:
  // Column k of V is a unit eigenvector of A for values[k].
  static void ExpectEigenvectors(const Mat& a, const std::vector<double>& values, const Mat& v) {
    ASSERT_EQ(v.rows, a.rows);
    ASSERT_EQ(v.cols, a.rows);
    for (INT4 k = 1; k <= v.cols; ++k) {
      double length = 0.0;
      for (INT4 i = 1; i <= a.rows; ++i) {
        double av = 0.0;
        for (INT4 j = 1; j <= a.rows; ++j) av += a(i, j) * v(j, k);
        EXPECT_NEAR(av, values[static_cast<size_t>(k - 1)] * v(i, k), 1e-12) << "vector " << k << " row " << i;
        length += v(i, k) * v(i, k);
      }
      EXPECT_NEAR(length, 1.0, 1e-12) << "vector " << k;
    }
  }
};

TEST_F(EigenAnalysisTest, ValuesWithKnownAnswersInDecreasingSize) {
  const double r2 = std::sqrt(2.0);
  struct Case {
    const char* what;
    Mat a;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"diagonal", {3, 3, {1, 0, 0, 0, -3, 0, 0, 0, 2}}, {-3, 2, 1}},
      // (2 1; 1 2): 3 with (1, 1) and 1 with (1, -1).
      {"two by two", {2, 2, {2, 1, 1, 2}}, {3, 1}},
      // The second-difference matrix of order 3: 2 - 2 cos(k pi / 4).
      {"second difference", {3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}}, {2 + r2, 2, 2 - r2}},
      // Equally large values: the larger (later in ascending order) first.
      {"equal sizes", {2, 2, {-2, 0, 0, 2}}, {2, -2}},
      {"equal sizes, other order", {2, 2, {2, 0, 0, -2}}, {2, -2}},
      {"one by one", {1, 1, {-4}}, {-4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMatrix(1, c.a);
    Run("EIGEN M1 C1 M2", EIGENCMD);
    ExpectSilent();
    const std::vector<double> got = ColumnValues(1);
    ASSERT_EQ(got.size(), c.values.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.values[k], 1e-13) << k;
    ExpectEigenvectors(c.a, c.values, GetMatrix(2));
    ExpectNear(GetMatrix(1), c.a, 0.0);
  }
}

TEST_F(EigenAnalysisTest, DiagonalMatrixVectorsAreItsAxesInTheValuesOrder) {
  SetMatrix(1, Mat{3, 3, {1, 0, 0, 0, -3, 0, 0, 0, 2}});
  Run("EIGEN M1 C1 M1", EIGENCMD);  // V may replace A
  ExpectSilent();
  const Mat v = GetMatrix(1);
  // -3 belongs to the second axis, 2 to the third, 1 to the first (signs as found).
  const double pattern[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  for (INT4 i = 1; i <= 3; ++i)
    for (INT4 k = 1; k <= 3; ++k) EXPECT_NEAR(std::fabs(v(i, k)), pattern[i - 1][k - 1], 1e-15);
}

TEST_F(EigenAnalysisTest, ValuesOnlyIntoATextColumnMakeItNumeric) {
  mSetColCellText(1, 1, "abc");
  SetMatrix(1, Mat{2, 2, {2, 1, 1, 2}});
  Run("EIGEN M1 C1", EIGENCMD);
  ExpectSilent();
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 0);
  const std::vector<double> got = ColumnValues(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], 3.0, 1e-14);
  EXPECT_NEAR(got[1], 1.0, 1e-14);
}

TEST_F(EigenAnalysisTest, SymmetryAllowsOnlyDifferencesInTheLastDigits) {
  INT4 flag = -1;
  const double nearly[] = {1, 1 + 1e-14, 1, 3};  // by columns: a(1,2) = 1, a(2,1) = 1 + 1e-14
  SYMTEST(nearly, 2, flag);
  EXPECT_EQ(flag, 1);
  const double apart[] = {1, 1.001, 1, 3};
  SYMTEST(apart, 2, flag);
  EXPECT_EQ(flag, 0);
  // Against the largest element: 1e-16 differences beside an element of 1e6.
  const double slight[] = {1e6, 1e-10, 1e-10 + 1e-16, 1};
  SYMTEST(slight, 2, flag);
  EXPECT_EQ(flag, 1);

  SetMatrix(1, Mat{2, 2, {1, 1, 1 + 1e-14, 3}});
  Run("EIGEN M1 C1", EIGENCMD);
  ExpectSilent();
  EXPECT_EQ(ColumnValues(1).size(), 2u);

  MakeColumn(1, {9});
  SetMatrix(1, Mat{2, 2, {1, 1, 1.001, 3}});
  Run("EIGEN M1 C1 M2", EIGENCMD);
  EXPECT_EQ(Printed(), (Lines{"* ERROR *  Matrix not symmetric", Error("Completion of computation impossible.")}));
  EXPECT_EQ(ColumnValues(1), std::vector<double>{9});
  EXPECT_EQ(GetMatrix(2).rows, 0);
}

TEST_F(EigenAnalysisTest, MissingElementMakesEveryResultMissing) {
  SetMatrix(1, Mat{2, 2, {1, kMissing, kMissing, 1}});
  Run("EIGEN M1 C1 M2", EIGENCMD);
  ExpectSilent();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{kMissing, kMissing}));
  ExpectNear(GetMatrix(2), Mat{2, 2, {kMissing, kMissing, kMissing, kMissing}}, 0.0);
}

TEST_F(EigenAnalysisTest, Refusals) {
  SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
  SetMatrix(2, Mat{2, 2, {2, 1, 1, 2}});
  MakeColumn(1, {9});
  struct Case {
    const char* line;
    Lines messages;
  } cases[] = {
      {"EIGEN M1 C1", {Error("Matrix not square."), Error("Completion of computation impossible.")}},
      {"EIGEN M9 C1", {Error("No data in matrix.")}},
      {"EIGEN C1 C2", {Error("Matrix number without an M in front.")}},
      {"EIGEN M2 C1 C2", {Error("Matrix number without an M in front.")}},
      {"EIGEN M2 K1", {Error("Argument is a constant, but a column was expected.")}},
      {"EIGEN M2", {Error("1 is too few arguments.")}},
      {"EIGEN M2 C1 M3 M4", {Error("4 is an illegal number of arguments.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.line, EIGENCMD);
    EXPECT_EQ(Printed(), c.messages);
    EXPECT_EQ(ColumnValues(1), std::vector<double>{9});
    EXPECT_EQ(GetMatrix(3).rows, 0);
  }
}

}  // namespace
