// The interpreter's receiver of the numeric kernels' reports: what the user sees
// when a kernel reports a message or a broken invariant.
#include <gtest/gtest.h>

#include "compute/UtilityCheck.h"
#include "interp/SessionServices.h"
#include "interp/tests/session_reports_test_support.h"
#include "kernels/DistributionEntries.h"
#include "kernels/GuardedMath.h"
#include "kernels/TailProbabilities.h"

namespace {

using kerneltest::KernelTest;

// Each case makes a kernel report through a bad argument, then compares the held number and
// severity with the session's error state. Number 28 occurs with severities 4 and 2, so the number
// alone cannot decide whether the command fails.
TEST_F(KernelTest, OnlySeverityFourFailsTheCommand) {
  const struct {
    double (*function)();
    INT4 number, severity;
  } cases[] = {
      {[] { return SAFELOG(0.0); }, 26, 4},
      {[] { return SAFELOG(-1.0); }, 28, 4},
      {[] { return SAFESQRT(-1.0); }, 28, 2},
      {[] { return SAFEEXP(87.0); }, 26, 2},
  };
  for (const auto& c : cases) {
    // Without this, IERROR set by the severity 4 cases would still be 1 in the severity 2 cases.
    Clear();
    c.function();
    ExpectHeld(c.number, c.severity);
    const INT4 failed = c.severity == 4 ? 1 : 0;
    EXPECT_EQ(mErrorState().IERROR, failed) << c.number << " " << c.severity;
    EXPECT_EQ(mErrorState().NOSTOR, failed) << c.number << " " << c.severity;
  }
}

TEST_F(KernelTest, BrokenInvariantsPrintTheAssertionLine) {
  CHIDISTF(2.0, 0.0, 0.0);
  // The size is asserted first, so that an empty transcript is never indexed.
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  // The module name is padded to eight columns: CDF gets five blanks, MATHUTIL none.
  EXPECT_EQ(mSessionTranscript()[0], "* ASSERTION FAILED IN MODULE CDF      AT LINE 751800");
  ExpectHeld(63, 4);

  Clear();
  FCDF(2.0, 0.0, 0.0);  // both checks fire; the routine goes on after each
  ASSERT_EQ(mSessionTranscript().size(), 2u);
  EXPECT_EQ(mSessionTranscript()[0], "* ASSERTION FAILED IN MODULE MATHUTIL AT LINE 566800");
  EXPECT_EQ(mSessionTranscript()[1], "* ASSERTION FAILED IN MODULE MATHUTIL AT LINE 567000");
  ExpectHeld(63, 4, 2);

  Clear();
  UtilityInternalError("235200");
  ASSERT_EQ(mSessionTranscript().size(), 1u);
  EXPECT_EQ(mSessionTranscript()[0], "* ASSERTION FAILED IN MODULE UTILITY  AT LINE 235200");
  // An assertion raised directly also fails the command.
  EXPECT_EQ(mErrorState().IERROR, 1);
}

}  // namespace
