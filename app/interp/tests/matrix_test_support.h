// What the tests of the matrix commands (the data commands' and the basic
// statistics') share: a real work area and current worksheet, a command line parsed
// by the free grammar as the interpreter parses it, matrices and columns set and
// read back through the access layer, and the lines the command prints (its own and
// the messages after it).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/CommandTables.h"
#include "interp/tests/grammar_test_support.h"
#include "worksheet/VariableRef.h"
#include "missing_test_support.h"

namespace matrixtest {

using grammartest::Error;
using grammartest::Lines;
using grammartest::Note;
using qvxtest::kMissing;

// A matrix by rows: rows, columns and its elements row after row.
struct Mat {
  Mat() = default;
  Mat(INT4 r, INT4 c, std::vector<double> v) : rows(r), cols(c), values(std::move(v)) {}
  INT4 rows = 0;
  INT4 cols = 0;
  std::vector<double> values;
  double operator()(INT4 i, INT4 j) const { return values[static_cast<size_t>((i - 1) * cols + (j - 1))]; }
};

class MatrixTest : public grammartest::GrammarTest {
 protected:
  // Parses the line as a command's first line and runs the routine on it.
  // Table-1 words get the function number the command lookup would give them.
  template <typename Routine>
  static void Run(const std::string& line, Routine routine) {
    Reset();
    Free(line);
    ParsedCommand& pc = mParsedCommand();
    for (const CommandTableRow& row : mCommandTableRows(1))
      if (mCompareCommandWord(pc.CommandWord.data(), row.word) == 0) pc.Table1Function = row.function % 100;
    routine(Work());
  }

  // Matrix m prepared as a command prepares it, with the elements given by rows
  // (the error state of an earlier command is cleared first).
  static void SetMatrix(INT4 m, const Mat& a) {
    mErrorState() = ErrorState{};
    MATALC(a.rows, a.cols, m, 0, 1, Work());
    ASSERT_EQ(mErrorState().IERROR, 0);
    const INT4 start = mGetRCAddress(VT_MAT, m);
    for (INT4 i = 1; i <= a.rows; ++i)
      for (INT4 j = 1; j <= a.cols; ++j) Work().SetWord(start + (j - 1) * a.rows + i, a(i, j));
  }

  static Mat GetMatrix(INT4 m) {
    Mat a;
    a.rows = mGetRCRowCt(VT_MAT, m);
    a.cols = a.rows > 0 ? mGetRCColCt(VT_MAT, m) : 0;
    const INT4 start = mGetRCAddress(VT_MAT, m);
    for (INT4 i = 1; i <= a.rows; ++i)
      for (INT4 j = 1; j <= a.cols; ++j) a.values.push_back(Work().Word(start + (j - 1) * a.rows + i));
    return a;
  }

  static double Const(INT4 k) {
    double value = 0.0;
    mGetConstValue(k, value);
    return value;
  }

  static void ExpectNear(const Mat& got, const Mat& want, double tolerance = 1e-12) {
    ASSERT_EQ(got.rows, want.rows);
    ASSERT_EQ(got.cols, want.cols);
    for (size_t k = 0; k < want.values.size(); ++k)
      EXPECT_NEAR(got.values[k], want.values[k], tolerance) << "element " << k / want.cols + 1 << ","
                                                             << k % want.cols + 1;
  }

  // Nothing printed and no message recorded.
  static void ExpectSilent() {
    EXPECT_EQ(mErrorState().IERROR, 0);
    EXPECT_EQ(Printed(), Lines{});
  }
};

}  // namespace matrixtest
