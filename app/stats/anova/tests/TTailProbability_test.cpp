// CDFSEL against Student's t from the incomplete beta ratio (mpmath 1.3, 30
// digits): pt(x, df) = 1 - I_{df/(df+x^2)}(df/2, 1/2)/2 for x > 0.
#include <gtest/gtest.h>

#include "interp/tests/internal_check_test_support.h"
#include "qvxconsts.h"
#include "stats/anova/TTailProbability.h"

namespace {

TEST(TTailProbability, AlternativeSelectsLowerUpperOrTwoSidedTail) {
  const double F = 0.96330598261462982;  // pt(2, 10)
  struct Case {
    INT4 alternative;
    double expected;
  };
  for (const Case c : {Case{-1, F}, Case{0, 2.0 * (1.0 - F)}, Case{1, 1.0 - F}}) {
    // No probability is -1, so a call that leaves p unwritten fails the comparison below.
    double p = -1.0;
    CDFSEL(2.0, 10.0, c.alternative, p);
    // The tolerance scales with the expected value, so the upper tail, about 0.0367, is held to as
    // many digits as the lower, about 0.9633.
    EXPECT_NEAR(p, c.expected, 1e-10 * c.expected) << c.alternative;
  }
  // By symmetry about 0, half the distribution lies on each side whatever the degrees of freedom,
  // here fractional.
  for (const Case c : {Case{-1, 0.5}, Case{0, 1.0}, Case{1, 0.5}}) {
    double p = -1.0;
    CDFSEL(0.0, 7.5, c.alternative, p);
    EXPECT_NEAR(p, c.expected, 1e-14) << c.alternative;
  }
}

TEST(TTailProbability, BrokenArgumentsAreInternalErrorsAndLeaveTheResult) {
  checktest::RecordedInternalChecks checks;
  double p = 0.25;
  // Zero degrees of freedom first, then an alternative outside -1, 0 and 1; the order fixes which
  // check is recorded first.
  CDFSEL(1.0, 0.0, 0, p);
  CDFSEL(1.0, 5.0, 2, p);
  EXPECT_EQ(p, 0.25);
  ASSERT_EQ(checks.checks.size(), 2u);
  EXPECT_EQ(checks.checks[0], "MATHUTIL 487600");
  EXPECT_EQ(checks.checks[1], "MATHUTIL 491000");
}

}  // namespace
