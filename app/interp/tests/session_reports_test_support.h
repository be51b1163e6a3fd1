// What the tests of routines that report through the session share: a fixture
// that starts every test on a fresh session's state (empty error state and Session
// transcript) with the interpreter's receiver of the kernels' reports installed, and
// checks of what a routine reported.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"
#include "interp/SessionServices.h"
#include "worksheet/tests/session_state_test_support.h"
#include "missing_test_support.h"

namespace kerneltest {

using qvxtest::kMissing;

class KernelTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { mInstallKernelReports(); }

  // Empties the error state and the Session text between the cases of a test.
  static void Clear() {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
  }

  // Nothing was reported and nothing was written.
  static void ExpectNothingReported() {
    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.IERROR, 0);
    EXPECT_EQ(e.NOSTOR, 0);
    EXPECT_EQ(e.ERNUM[0], 0);
    EXPECT_TRUE(mSessionTranscript().empty());
  }

  // Exactly one message number is held, with this severity and repeat count.
  static void ExpectHeld(INT4 number, INT4 severity, INT4 count = 1) {
    const ErrorState& e = mErrorState();
    EXPECT_EQ(e.ERNUM[0], number);
    EXPECT_EQ(e.ERSEV[0], severity);
    EXPECT_EQ(e.ERCNT[0], count);
    EXPECT_EQ(e.ERNUM[1], 0);
  }

  // The internal check of module MATHUTIL fired once at `location`: its forced
  // line, and message 63 with severity 4 (the command fails and stores nothing).
  static void ExpectInternalError(const char* location) {
    ASSERT_EQ(mSessionTranscript().size(), 1u);
    EXPECT_EQ(mSessionTranscript()[0], std::string("* ASSERTION FAILED IN MODULE MATHUTIL AT LINE ") + location);
    ExpectHeld(63, 4);
    EXPECT_EQ(mErrorState().IERROR, 1);
    EXPECT_EQ(mErrorState().NOSTOR, 1);
  }
};

}  // namespace kerneltest
