// What the LET tests share: a fixture with a small work area and one current
// worksheet, a fresh interpreter output state, and helpers that run a statement as
// the command line and read the results back.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/tests/session_work_area_test_support.h"
#include "datacmd/DataCommands.h"
#include "datacmd/LetLanguage.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "worksheet/VariableRef.h"

namespace lettest {

using worktest::kMissing;
using Lines = std::vector<std::string>;

class LetTest : public worktest::SessionWorkAreaTest {
 protected:
  // Puts the statement on the command line as the reader leaves it.
  static void SetLine(const std::string& statement) {
    SetInputLine(statement);
    ParsedCommand& pc = mParsedCommand();
    pc.ReadMode = 0;
  }

  // Runs one statement with a clean error state and Session text.
  static void Let(const std::string& statement) {
    SetLine(statement);
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    LETCMD(Work());
  }

  static const Lines& Shown() { return mSessionTranscript(); }

  // The codes of the problems the last statement recorded, in record order.
  static std::vector<INT4> Problems() {
    std::vector<INT4> codes;
    for (const LetErrorRecord& record : mLetState().records)
      if (record.code > 0) codes.push_back(record.code);
    return codes;
  }

  static double Constant(INT4 k) {
    double value = 0.0;
    mGetConstValue(k, value);
    return value;
  }

  static std::vector<double> Column(INT4 c) { return ColumnValues(c); }

  static std::string Text(INT4 c, INT4 row) {
    char buffer[130] = {};
    mGetColCellText(c, row, nullptr, buffer, sizeof buffer - 1);
    return buffer;
  }

  // A numeric column made by LET entry stores (the missing value as '*').
  static void Fill(INT4 c, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string value = values[i] == kMissing ? "'*'" : Number(values[i]);
      Let("LET C" + std::to_string(c) + "(" + std::to_string(i + 1) + ") = " + value);
      ASSERT_FALSE(Failed()) << "filling C" << c;
    }
  }

  static std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    std::string s = text;
    return v < 0 ? "(0 - " + s.substr(1) + ")" : s;
  }
};

}  // namespace lettest
