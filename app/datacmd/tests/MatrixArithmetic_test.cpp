// ADD, SUBTRACT and MULTIPLY with matrices: the matrix product, element-wise work
// with scalars standing for every element, the 1 by 1 answer line, and the
// refusals that leave the destination as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "datacmd/MatrixCommands.h"
#include "interp/tests/matrix_test_support.h"

namespace {

using matrixtest::Error;
using matrixtest::kMissing;
using matrixtest::Lines;
using matrixtest::Mat;

class MatrixArithmeticTest : public matrixtest::MatrixTest {
 protected:
  void SetUp() override {
    matrixtest::MatrixTest::SetUp();
    SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
    SetMatrix(2, Mat{3, 2, {7, 8, 9, 10, 11, 12}});
  }
};

TEST_F(MatrixArithmeticTest, MultiplyOfTwoMatricesIsTheMatrixProduct) {
  // By hand: row (1 2 3) with columns (7 9 11), (8 10 12) gives 58, 64; row
  // (4 5 6) gives 139, 154.
  Run("MULTIPLY M1 M2 M3", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(3), Mat{2, 2, {58, 64, 139, 154}}, 0.0);

  // The result may replace an operand.
  Run("MULTIPLY M1 M2 M1", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(1), Mat{2, 2, {58, 64, 139, 154}}, 0.0);

  // A column is an n by 1 matrix: (58 64; 139 154) (1 -1) = (-6, -15).
  MakeColumn(4, {1, -1});
  Run("MULTIPLY M1 C4 C5", MATARITH);
  ExpectSilent();
  EXPECT_EQ(ColumnValues(5), (std::vector<double>{-6, -15}));
}

// An element is missing when a term of its sum is: row 2 of M1 and column 3 of M2
// hold a missing value, so row 2 and column 3 of the product are missing, and every
// other element is its sum as by hand.
TEST_F(MatrixArithmeticTest, MissingValuesMakeTheirRowAndColumnOfTheProductMissing) {
  SetMatrix(1, Mat{3, 2, {1, 2, kMissing, 4, 5, 6}});  // rows (1 2), (* 4), (5 6)
  SetMatrix(2, Mat{2, 3, {1, 0, 2, 0, 1, kMissing}});  // rows (1 0 2), (0 1 *)
  Run("MULTIPLY M1 M2 M3", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(3), Mat{3, 3, {1, 2, kMissing, kMissing, kMissing, kMissing, 5, 6, kMissing}}, 0.0);
}

// The terms are added in order of k: 1e16 + 1 rounds back to 1e16, so the sum is 0
// (another order would give 1); and a product of many terms, with values of many
// magnitudes, is the sum in order of k to the last bit in every element.
TEST_F(MatrixArithmeticTest, ProductSumsItsTermsInOrderOfK) {
  SetMatrix(1, Mat{1, 3, {1e16, 1, -1e16}});
  SetMatrix(2, Mat{3, 1, {1, 1, 1}});
  Run("MULTIPLY M1 M2 K1", MATARITH);
  EXPECT_EQ(Const(1), 0.0);

  const INT4 rows = 7, inner = 300, cols = 9;
  std::vector<double> a(rows * inner), b(inner * cols);  // row by row
  for (INT4 e = 0; e < rows * inner; ++e) a[e] = std::ldexp(((e * 7919) % 2001 - 1000) / 1000.0, (e * 31) % 41 - 20);
  for (INT4 e = 0; e < inner * cols; ++e) b[e] = std::ldexp(((e * 104729) % 1999 - 999) / 999.0, (e * 17) % 37 - 18);
  SetMatrix(4, Mat{rows, inner, a});
  SetMatrix(5, Mat{inner, cols, b});
  Run("MULTIPLY M4 M5 M6", MATARITH);
  ExpectSilent();
  const Mat c = GetMatrix(6);
  ASSERT_EQ(c.rows, rows);
  ASSERT_EQ(c.cols, cols);
  for (INT4 i = 0; i < rows; ++i)
    for (INT4 j = 0; j < cols; ++j) {
      double sum = 0.0;
      for (INT4 k = 0; k < inner; ++k) sum += a[i * inner + k] * b[k * cols + j];
      EXPECT_EQ(c(i + 1, j + 1), sum) << "element (" << i + 1 << ", " << j + 1 << ")";
    }
}

TEST_F(MatrixArithmeticTest, ElementWiseWithScalarsStandingForEveryElement) {
  Run("MULTIPLY 2 M1 M3", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(3), Mat{2, 3, {2, 4, 6, 8, 10, 12}}, 0.0);

  Run("SUBTRACT M1 FROM M3 PUT INTO M4", MATARITH);  // M3 - M1
  ExpectSilent();
  ExpectNear(GetMatrix(4), Mat{2, 3, {1, 2, 3, 4, 5, 6}}, 0.0);

  mSetConstValue(1, 0.5);
  Run("ADD K1 M1 M5", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(5), Mat{2, 3, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5}}, 0.0);

  SetMatrix(6, Mat{1, 1, {10}});  // a 1 by 1 matrix is a scalar too
  Run("SUBTRACT M6 M1 M7", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(7), Mat{2, 3, {-9, -8, -7, -6, -5, -4}}, 0.0);

  // Missing elements of a matrix make the result's elements missing.
  SetMatrix(8, Mat{1, 2, {kMissing, 3}});
  Run("ADD 1 M8 M9", MATARITH);
  ExpectSilent();
  ExpectNear(GetMatrix(9), Mat{1, 2, {kMissing, 4}}, 0.0);
  SetMatrix(10, Mat{2, 1, {1, 1}});
  Run("MULTIPLY M8 M10 M11", MATARITH);
  ExpectNear(GetMatrix(11), Mat{1, 1, {kMissing}}, 0.0);
  EXPECT_EQ(Printed(), (Lines{"Answer =               *"}));
}

TEST_F(MatrixArithmeticTest, OneByOneResultIsStoredAndWrittenAsTheAnswer) {
  SetMatrix(6, Mat{1, 1, {1.5}});
  SetMatrix(7, Mat{1, 1, {2.25}});
  Run("ADD M6 M7 K1", MATARITH);
  EXPECT_EQ(Const(1), 3.75);
  // "Answer = ", then the value right-aligned in 15 columns with 4 decimals.
  EXPECT_EQ(Printed(), (Lines{"Answer =          3.7500"}));

  // A one-row column keeps its column shape: 1 by 1 with a 1 by 1 matrix.
  MakeColumn(1, {4});
  Run("SUBTRACT C1 M6 C2", MATARITH);  // 1.5 - 4
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{-2.5}));
  EXPECT_EQ(Printed(), (Lines{"Answer =         -2.5000"}));
}

TEST_F(MatrixArithmeticTest, Refusals) {
  MakeColumn(1, {1, kMissing});
  SetMatrix(3, Mat{2, 3, {0, 0, 0, 0, 0, 0}});
  SetMatrix(9, Mat{9, 9, std::vector<double>(81, 0.0)});
  mSetConstValue(2, kMissing);
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"MULTIPLY M1 M3 M9", "Matrix dimensions are incompatible."},
      {"ADD M1 M2 M9", "Matrix dimensions are incompatible."},
      {"ADD C1 M1 M9", "Improper use of missing data"},
      {"ADD '*' M1 M9", "Improper use of missing data"},
      {"ADD K2 M1 M9", "Improper use of missing data"},
      {"ADD K3 M1 M9", "Undefined constant."},
      {"ADD C7 M1 M9", "No data in column."},
      {"ADD M7 M1 M9", "No data in matrix."},
      {"ADD M1 M3 C9", "Illegal argument."},  // three columns
      {"ADD M1 M3 K9", "Illegal argument."},
      {"DIVIDE M1 2 M9", "Illegal argument."},
      {"RAISE M1 2 M9", "Illegal argument."},
      {"ADD M1 M3", "2 is an illegal number of arguments."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(c.line, MATARITH);
    EXPECT_GT(mErrorState().IERROR, 0);
    const Lines printed = Printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0], Error(c.message));
    ExpectNear(GetMatrix(9), Mat{9, 9, std::vector<double>(81, 0.0)}, 0.0);
    EXPECT_EQ(ColumnValues(9), std::vector<double>{});
  }
}

}  // namespace
