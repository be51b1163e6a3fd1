// The guarded elementary functions: results inside the limits, the missing value
// and the recorded message (number and severity) outside them, 0 below the
// underflow limit. Reference values from R 4.2, printed with sprintf("%.17g", ...);
// the platform's functions are good to an ulp or two, so 4e-16 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernels/GuardedMath.h"
#include "kernel_test_support.h"

namespace {

using kerneltest::kMissing;

class GuardedMathTest : public kerneltest::KernelTest {};

void ExpectClose(double actual, double expected) { EXPECT_NEAR(actual, expected, 4e-16 * std::fabs(expected)); }

TEST_F(GuardedMathTest, ResultsWithinTheLimits) {
  ExpectClose(SAFEEXP(86.0), 2.235246603734715e+37);    // R: exp(86); above the missing value, still returned
  ExpectClose(SAFEEXP(-86.0), 4.4737793061811207e-38);  // R: exp(-86)
  ExpectClose(EXPMIS(1.0), std::numbers::e);
  ExpectClose(PWR10M(37.349), 2.2335722228305146e+37);  // R: 10^37.349
  ExpectClose(PWR10M(-2.0), 0.01);
  EXPECT_EQ(SAFEPOW(-2.0, 3.0), -8.0);
  EXPECT_EQ(SAFEPOW(-2.0, 2.9999999999999), -8.0);  // whole within the relative tolerance
  EXPECT_EQ(SAFEPOW(-2.0, -3.0), -0.125);
  EXPECT_EQ(SAFEPOW(-2.0, 124.0), 2.1267647932558654e+37);  // t = 124 ln 2 = 85.95
  EXPECT_EQ(SAFEPOW(-1.0, 3.0e9), 1.0);                     // whole exponents beyond 32 bits
  EXPECT_EQ(SAFEPOW(-1.0, 3.0e9 + 1.0), -1.0);
  EXPECT_EQ(SAFEPOW(0.0, 2.0), 0.0);
  EXPECT_EQ(SAFEPOW(-0.0, 0.5), 0.0);
  ExpectClose(SAFEPOW(2.0, 0.5), std::numbers::sqrt2);
  ExpectClose(SAFELOG(std::numbers::e), 1.0);
  ExpectClose(SAFELOG10(1000.0), 3.0);
  ExpectClose(SAFELOG(kMissing), 69.288267421116544);  // R: log(1.23456e30); nothing special about it
  EXPECT_EQ(SAFESQRT(0.0), 0.0);
  EXPECT_EQ(SAFESQRT(6.25), 2.5);
  // The largest trigonometric arguments are still computed (R: sin(823549), cos(823549)).
  EXPECT_NEAR(SAFESIN(823549.0), -0.6167306535771907, 1e-15);
  EXPECT_NEAR(SAFECOS(-823549.0), 0.787174250682942, 1e-15);
  ExpectNothingReported();
}

TEST_F(GuardedMathTest, UnderflowGivesZeroAndRecordsNothing) {
  EXPECT_EQ(SAFEEXP(-86.5), 0.0);
  EXPECT_EQ(EXPMIS(-1000.0), 0.0);
  EXPECT_EQ(PWR10M(-37.35), 0.0);
  EXPECT_EQ(SAFEPOW(2.0, -200.0), 0.0);     // t = -138.6
  EXPECT_EQ(SAFEPOW(-2.0, -200.5), 0.0);    // underflow is tested before the whole-number test
  EXPECT_EQ(SAFEPOW(0.5, 1000.0), 0.0);
  ExpectNothingReported();
}

TEST_F(GuardedMathTest, QuietFunctionsGiveMissingWithoutARecord) {
  EXPECT_EQ(EXPMIS(86.0000001), kMissing);
  EXPECT_EQ(PWR10M(37.35), kMissing);  // above log10(e^86) = 37.3493...
  ExpectNothingReported();
}

TEST_F(GuardedMathTest, FailuresGiveMissingAndRecordTheirMessage) {
  const struct {
    const char* call;
    double (*function)();
    INT4 number, severity;
  } cases[] = {
      {"SAFEEXP(86.0000001)", [] { return SAFEEXP(86.0000001); }, 26, 2},
      {"SAFEPOW(-8, 1/3)", [] { return SAFEPOW(-8.0, 1.0 / 3.0); }, 28, 2},
      {"SAFEPOW(-3, 2.5)", [] { return SAFEPOW(-3.0, 2.5); }, 28, 2},
      {"SAFEPOW(-2, 200)", [] { return SAFEPOW(-2.0, 200.0); }, 26, 2},
      {"SAFEPOW(0, 0)", [] { return SAFEPOW(0.0, 0.0); }, 26, 2},
      {"SAFEPOW(0, -1)", [] { return SAFEPOW(0.0, -1.0); }, 26, 2},
      {"SAFEPOW(10, 40)", [] { return SAFEPOW(10.0, 40.0); }, 26, 2},  // t = 92.1
      {"SAFELOG(0)", [] { return SAFELOG(0.0); }, 26, 4},
      {"SAFELOG10(-0.0)", [] { return SAFELOG10(-0.0); }, 26, 4},
      {"SAFELOG(-1)", [] { return SAFELOG(-1.0); }, 28, 4},
      {"SAFELOG10(-5)", [] { return SAFELOG10(-5.0); }, 28, 4},
      {"SAFESQRT(-1e-300)", [] { return SAFESQRT(-1e-300); }, 28, 2},
      {"SAFESIN(823549.0000001)", [] { return SAFESIN(823549.0000001); }, 26, 2},
      {"SAFECOS(-823549.5)", [] { return SAFECOS(-823549.5); }, 26, 2},
  };
  for (const auto& c : cases) {
    Clear();
    EXPECT_EQ(c.function(), kMissing) << c.call;
    ExpectHeld(c.number, c.severity);
  }
}

TEST_F(GuardedMathTest, EachFailingCallCountsOnce) {
  // A column function failing on 12 rows: one message, repeated 12 times.
  for (int row = 0; row < 12; ++row) SAFESQRT(-1.0);
  ExpectHeld(28, 2, 12);
}

}  // namespace
