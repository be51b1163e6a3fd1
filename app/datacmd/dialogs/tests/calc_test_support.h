// What the calculator family's tests share: a worksheet of four columns with C2
// named Total, the calculator's memory emptied, and generated text run as typed.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "interp/tests/typed_session_test_support.h"
#include "datacmd/dialogs/LetCalcDialog.h"

namespace calctest {

using sessiontest::Lines;

// A worksheet of four columns, C2 named Total, for the calculator's texts.
class CalcSessionTest : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    Run(Data());
    mResetCalculatorMemory();
  }
  static Lines Data() {
    return {"SET C1", "1 2 3 4", "END", "SET C2", "10 20 30 40", "END", "NAME C2 'Total'", "SET C3", "5 5 5 5", "END",
            "SET C4", "1 1 1 1", "END"};
  }
  // The generated text run line by line as typed, in a session that starts with the
  // worksheet's data.
  static Lines RunText(const std::string& text) {
    Lines lines = Data();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return Run(lines);
  }
  static std::vector<double> Values(INT4 c) {
    std::vector<double> values;
    for (INT4 r = 1; r <= mGetRCRowCt(3, c); ++r) values.push_back(mGetColCellValue(c, r, nullptr));
    return values;
  }
};

}  // namespace calctest
