// What the tests of the basic statistics share: a real work area and current
// worksheet, a command line parsed as the interpreter parses it and run by one
// routine, columns set and read back, and the messages held for the command.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/tests/matrix_test_support.h"
#include "worksheet/VariableRef.h"

namespace basicstattest {

// Run (a line parsed and run by one routine, with a table-1 word's function
// number) and Const come from the matrix commands' tests.
class BasicStatTest : public matrixtest::MatrixTest {
 protected:
  static void SetColumn(INT4 c, const std::vector<double>& values) {
    mErrorState() = ErrorState{};
    COLALC(static_cast<INT4>(values.size()), c, 0, 1, Work());
    ASSERT_EQ(mErrorState().IERROR, 0);
    const INT4 start = mGetRCAddress(VT_COL, c);
    for (size_t i = 0; i < values.size(); ++i) Work().SetWord(start + 1 + static_cast<INT4>(i), values[i]);
  }

  static std::vector<double> Column(INT4 c) {
    std::vector<double> values;
    const INT4 start = mGetRCAddress(VT_COL, c);
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, c); ++r) values.push_back(Work().Word(start + r));
    return values;
  }

  // The message numbers held for the command.
  static std::vector<INT4> Held() {
    std::vector<INT4> held;
    for (INT4 k = 0; k < kErrorSlots; ++k)
      if (mErrorState().ERNUM[k] != 0) held.push_back(mErrorState().ERNUM[k]);
    return held;
  }
};

}  // namespace basicstattest
