// The interpreter's side of the work-area fixture (compute/tests/work_area_test_support.h),
// for the tests that run the access layer's routines as a command does: the input
// line and the argument list as the reader and the grammar leave them, and the
// checks of what the Session shows.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"

namespace worktest {

class SessionWorkAreaTest : public WorkAreaTest {
 protected:
  // Puts the text on the input line as the reader leaves it: blank padded, InputEnd
  // at its last non-blank character.
  static void SetInputLine(const std::string& text) {
    ParsedCommand& pc = mParsedCommand();
    pc.InputLine.fill(' ');
    std::memcpy(pc.InputLine.data(), text.data(), std::min(text.size(), pc.InputLine.size()));
    INT4 end = static_cast<INT4>(text.size());
    while (end > 0 && text[static_cast<size_t>(end - 1)] == ' ') --end;
    pc.InputEnd = end;
  }

  // The argument list as the grammar leaves it: for each argument its kind, its
  // reference and the value in its argument value slot.
  struct TestArg {
    INT4 kind;
    INT4 ref;
    double value;
  };
  static void SetArguments(const std::vector<TestArg>& args) {
    ParsedCommand& command = mParsedCommand();
    command.ArgCount = static_cast<INT4>(args.size());
    for (size_t k = 0; k < args.size(); ++k) {
      command.ArgKind[k] = args[k].kind;
      command.ArgRef[k] = args[k].ref;
      mSetArgTypedOrVariableNumber(static_cast<INT4>(k) + 1, args[k].value);
    }
  }

  // The internal check of module BOOK fired once at the location: its line and
  // message 63 with severity 4.
  static void ExpectBookCheck(const char* location) {
    const std::vector<std::string>& lines = mSessionTranscript();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("* ASSERTION FAILED IN MODULE BOOK     AT LINE ") + location);
    EXPECT_EQ(mErrorState().ERNUM[0], 63);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
  }

  // No error held and an empty Session text.
  static void ClearErrors() {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
  }
};

}  // namespace worktest
