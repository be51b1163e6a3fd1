// What the tests of whole commands share: a worksheet with the program's start-up
// installations, and a session run on typed lines (STOP ends it) whose transcript
// comes back.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/tests/session_state_test_support.h"

namespace sessiontest {

using Lines = std::vector<std::string>;

class TypedSessionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();  // the whole program's start-up installations
  }

  static Lines Run(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    return mSessionTranscript();
  }
};

// A typed session whose test writes a macro file of its own (`file`, in the current
// folder), removed after each test.
class MacroFileSessionTest : public TypedSessionTest {
 protected:
  explicit MacroFileSessionTest(const char* file) : file_(file) {}
  void TearDown() override {
    std::remove(file_);
    TypedSessionTest::TearDown();
  }
  void WriteMacro(const std::string& text) const {
    std::FILE* out = std::fopen(file_, "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
  }
  static double Constant(INT4 k) {
    double x = 0.0;
    mGetConstValue(k, x);
    return x;
  }

 private:
  const char* file_;
};

}  // namespace sessiontest
