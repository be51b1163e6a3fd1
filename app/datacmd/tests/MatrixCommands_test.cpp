// DEFINE, DIAGONAL and TRANSPOSE: the matrices they make from typed command lines,
// and every refusal with its message, which leaves the worksheet as it was.
#include <gtest/gtest.h>

#include "datacmd/DataCommands.h"
#include "interp/tests/matrix_test_support.h"

namespace {

using matrixtest::Error;
using matrixtest::Lines;
using matrixtest::Mat;

// Fixture for tests that type command lines one after another into one worksheet: what a line
// stores stays for the later lines of the same test, so the order of the Run calls matters. The
// refusal tests give M1, C1 or K1 known values first and then send a table of bad lines through
// ExpectRefused.
class MatrixCommandsTest : public matrixtest::MatrixTest {
 protected:
  // Runs the line, which must fail with the one message, and checks that M1, C1
  // and K1 kept the values the case started with.
  void ExpectRefused(const std::string& line, void (*routine)(WorkArea&), const std::string& message) {
    SCOPED_TRACE(line);
    // Taken before the run, so a case need not set all three: one that was never set must simply
    // read the same afterwards.
    const Mat before = GetMatrix(1);
    const std::vector<double> column = ColumnValues(1);
    const double constant = Const(1);
    Run(line, routine);
    EXPECT_GT(mErrorState().IERROR, 0);
    // The whole output is compared, so a second message or any extra line fails the case as well.
    EXPECT_EQ(Printed(), Lines{Error(message)});
    ExpectNear(GetMatrix(1), before, 0.0);
    EXPECT_EQ(ColumnValues(1), column);
    EXPECT_EQ(Const(1), constant);
  }
};

TEST_F(MatrixCommandsTest, DefineFillsEveryElementWithTheValue) {
  Run("DEFINE 0 2 3 M1", DEFINECMD);
  ExpectSilent();
  ExpectNear(GetMatrix(1), Mat{2, 3, {0, 0, 0, 0, 0, 0}}, 0.0);

  mSetConstValue(4, 2.5);
  Run("DEFINE K4 3 1 M2", DEFINECMD);  // a stored constant as the value
  ExpectSilent();
  ExpectNear(GetMatrix(2), Mat{3, 1, {2.5, 2.5, 2.5}}, 0.0);

  // M2 was 3 by 1 from the line before, so a shape or value left over from it would show here.
  Run("DEFINE '*' 1 2 M2", DEFINECMD);  // redefined with new storage and shape
  ExpectSilent();
  ExpectNear(GetMatrix(2), Mat{1, 2, {matrixtest::kMissing, matrixtest::kMissing}}, 0.0);
}

TEST_F(MatrixCommandsTest, DefineRefusals) {
  // A value no DEFINE line below would store, so a refusal that still wrote to M1 would be
  // noticed.
  SetMatrix(1, Mat{1, 1, {7}});
  // 50000 by 50000 is 2,500,000,000 elements, more than a signed 32-bit integer can count
  // (2,147,483,647), so the size case also covers a product that would overflow.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"DEFINE 1 0 3 M1", "Illegal argument."},
      {"DEFINE 1 2 -1 M1", "Illegal argument."},
      {"DEFINE 1 2 3 C1", "Illegal argument."},
      {"DEFINE 1 2 M1", "3 is an illegal number of arguments."},
      {"DEFINE 1 50000 50000 M1", "Matrix too large for this command."},
      {"DEFINE 1 2.5 2 M1", "Constant must be an integer."},
      {"DEFINE C2 2 2 M1", "Argument is a column, but a constant was expected."},
  };
  for (const Case& c : cases) ExpectRefused(c.line, DEFINECMD, c.message);
}

TEST_F(MatrixCommandsTest, DiagonalBetweenColumnAndSquareMatrix) {
  MakeColumn(1, {1, 2, 3});
  Run("DIAGONAL C1 M1", DIAGONALCMD);
  ExpectSilent();
  ExpectNear(GetMatrix(1), Mat{3, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3}}, 0.0);

  SetMatrix(2, Mat{3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
  Run("DIAGONAL M2 C2", DIAGONALCMD);
  ExpectSilent();
  // The diagonal of a 3 by 3 matrix listed by rows stands at places 1, 5 and 9, which here hold
  // just those numbers.
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 5, 9}));

  // The column may be the one the matrix was made from.
  SetMatrix(3, Mat{2, 2, {4, -1, -1, 6}});
  // C1 still has its three values from the start of the test; the result has two, so the column
  // must get shorter as well as change.
  Run("DIAGONAL M3 C1", DIAGONALCMD);
  ExpectSilent();
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{4, 6}));
}

TEST_F(MatrixCommandsTest, DiagonalRefusals) {
  SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
  MakeColumn(1, {1, 2});
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"DIAGONAL M1 C2", "Matrix not square."},
      {"DIAGONAL M9 C2", "No data in matrix."},
      {"DIAGONAL C9 M2", "No data in column."},
      {"DIAGONAL C1 C2", "Matrix number without an M in front."},
      {"DIAGONAL K1 M2", "Argument is a constant, but a column was expected."},
      {"DIAGONAL C1 M2 M3", "3 is an illegal number of arguments."},
  };
  for (const Case& c : cases) ExpectRefused(c.line, DIAGONALCMD, c.message);
}

TEST_F(MatrixCommandsTest, TransposeSwapsRowsAndColumns) {
  SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
  Run("TRANSPOSE M1 M2", TRANSPOSECMD);
  ExpectSilent();
  // Element (2, 1) of M1, the 4, moves to (1, 2) and so comes second in the list by rows.
  ExpectNear(GetMatrix(2), Mat{3, 2, {1, 4, 2, 5, 3, 6}}, 0.0);

  // Source and destination are the same, so an element written to its new place too early would
  // overwrite one not yet moved.
  Run("TRANSPOSE M1 M1", TRANSPOSECMD);  // into its own storage
  ExpectSilent();
  ExpectNear(GetMatrix(1), Mat{3, 2, {1, 4, 2, 5, 3, 6}}, 0.0);

  MakeColumn(1, {1, 2, 3, 4});
  Run("TRANSPOSE C1 M3", TRANSPOSECMD);
  ExpectSilent();
  ExpectNear(GetMatrix(3), Mat{1, 4, {1, 2, 3, 4}}, 0.0);

  // M3 is the 1 by 4 matrix of the line before; transposed it is 4 by 1, which is a column's
  // shape.
  Run("TRANSPOSE M3 C2", TRANSPOSECMD);  // one row: a column can take it
  ExpectSilent();
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{1, 2, 3, 4}));

  Run("TRANSPOSE 5 K2", TRANSPOSECMD);
  ExpectSilent();
  EXPECT_EQ(Const(2), 5.0);
  // K2 holds the 5 stored just above; a single value counts as a 1 by 1 matrix.
  Run("TRANSPOSE K2 M4", TRANSPOSECMD);
  ExpectSilent();
  ExpectNear(GetMatrix(4), Mat{1, 1, {5}}, 0.0);
}

TEST_F(MatrixCommandsTest, TransposeRefusals) {
  SetMatrix(1, Mat{2, 3, {1, 2, 3, 4, 5, 6}});
  MakeColumn(1, {1, 2});
  mSetConstValue(1, 3.0);
  // M1 transposed is 3 by 2, too wide for a column, and C1 transposed is 1 by 2, too many values
  // for a constant. C1 and K1 are destinations here, which is why both get values first.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"TRANSPOSE M1 C1", "Illegal argument."},  // more than one row
      {"TRANSPOSE C1 K1", "Illegal argument."},
      {"TRANSPOSE M1 5", "Illegal argument."},
      {"TRANSPOSE M7 M2", "No data in matrix."},
      {"TRANSPOSE C7 M2", "No data in column."},
      {"TRANSPOSE M1", "1 is too few arguments."},
      {"TRANSPOSE M1 M2 M3", "3 is an illegal number of arguments."},
  };
  for (const Case& c : cases) ExpectRefused(c.line, TRANSPOSECMD, c.message);
}

}  // namespace
