// What the tests of the basic statistics share: a real work area and current
// worksheet, a command line parsed as the interpreter parses it and run by one
// routine, columns set and read back, and the messages held for the command.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/CommandTables.h"
#include "interp/tests/grammar_test_support.h"
#include "worksheet/VariableRef.h"

namespace basicstattest {

class BasicStatTest : public grammartest::GrammarTest {
 protected:
  // Parses the line and runs the routine on it; a table-1 word gets the function
  // number the command lookup gives it.
  static void Run(const std::string& line, void (*routine)(WorkArea&)) {
    Reset();
    Free(line);
    ParsedCommand& pc = mParsedCommand();
    for (const CommandTableRow& row : mCommandTableRows(1))
      if (mCompareCommandWord(pc.CommandWord.data(), row.word) == 0) pc.Table1Function = row.function % 100;
    routine(Work());
  }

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

  static double Const(INT4 k) {
    double value = 0.0;
    mGetConstValue(k, value);
    return value;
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
