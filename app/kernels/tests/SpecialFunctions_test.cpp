// The gamma family: log-gamma, signed log-gamma, the incomplete gamma ratio and
// the by-value wrappers, against reference values computed in R 4.2 (Debian's
// r-base-core) and printed with sprintf("%.17g", ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "kernels/SpecialFunctions.h"
#include "kernel_test_support.h"
#include "test_support.h"

namespace {

using kerneltest::kMissing;

class SpecialFunctionsTest : public kerneltest::KernelTest {};

// Every assertion box shown names the source MathUtilC; returns their expression
// texts in order.
std::vector<std::string> AssertionTexts(const qvxtest::PromptRecorder& boxes) {
  std::vector<std::string> texts;
  for (const qvxtest::Prompt& box : boxes.prompts()) {
    EXPECT_NE(box.text.find("Module: MathUtilC"), std::string::npos) << box.text;
    const std::string head = "Assertion Failure on:\n\n";
    const size_t start = box.text.find(head);
    const size_t end = box.text.find("\n\nModule:");
    if (start == std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << box.text;
      continue;
    }
    texts.push_back(box.text.substr(start + head.size(), end - start - head.size()));
  }
  return texts;
}

TEST_F(SpecialFunctionsTest, LnGammaMatchesReferenceValues) {
  // R: lgamma(x). The nine-term Lanczos series gives Gamma to about 1e-15
  // relative; the final sum rounds terms as large as x ln x, so the tolerance is
  // 4e-15 * max(1, |ln Gamma|). Covers a subnormal-range argument (where a2/x
  // alone would overflow), the zeros at 1 and 2, and 1e300 near the top of the
  // range.
  const struct {
    double x, lnGamma;
  } cases[] = {
      {1e-307, 706.89362354917205},  {1e-10, 23.025850929882736},  {0.001, 6.9071788853838534},
      {0.5, 0.57236494292470008},    {1, 0},                       {1.5, -0.12078223763524518},
      {2, 0},                        {3.7, 1.4280723266653881},    {10, 12.801827480081469},
      {171, 706.57306224578747},     {1e5, 1051287.7089736569},    {1e300, 6.8977552789821374e+302},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LNGAMMA(c.x), c.lnGamma, 4e-15 * std::max(1.0, std::fabs(c.lnGamma))) << "x = " << c.x;
  }
  ExpectNothingReported();
}

TEST_F(SpecialFunctionsTest, LnGammaOfZeroOrBelowIsMissingAndAnInternalError) {
  for (double x : {0.0, -0.0, -1.0, -2.5}) {
    Clear();
    EXPECT_EQ(LNGAMMA(x), kMissing) << "x = " << x;
    ExpectInternalError("085600");
  }
}

TEST_F(SpecialFunctionsTest, SignedLnGammaByReflection) {
  // R: lgamma(x) (which is ln abs(Gamma(x))) and sign(gamma(x)). The reflection
  // formula takes sin(pi (1 - x)); half a unit in the last place of that argument
  // is magnified by 1 / abs(sin) close to a pole, on top of the 4e-15 relative of
  // the log-gamma itself.
  const struct {
    double x, lnAbsGamma, sign;
  } cases[] = {
      {-0.5, 1.2655121234846454, -1},    {-1.5, 0.86004701537648109, 1},
      {-2.5, -0.056243716497674033, -1}, {-0.25, 1.589575312551186, -1},
      {-10.3, -14.457515440024206, -1},  {-100.7, -365.61225576180533, -1},
      {-2.000000001, 20.030118572723314, -1},
  };
  for (const auto& c : cases) {
    const double arg = std::numbers::pi * (1.0 - c.x);
    const double halfUlp = 0.5 * (std::nextafter(arg, 1e300) - arg);
    const double tolerance = 4e-15 * std::max(1.0, std::fabs(c.lnAbsGamma)) + halfUlp / std::fabs(std::sin(arg));
    double sign = 0.0;
    EXPECT_NEAR(LGAMSGN(c.x, sign), c.lnAbsGamma, tolerance) << "x = " << c.x;
    EXPECT_EQ(sign, c.sign) << "x = " << c.x;
  }
  // Positive arguments go straight to LNGAMMA.
  double sign = 0.0;
  EXPECT_EQ(LGAMSGN(3.7, sign), LNGAMMA(3.7));
  EXPECT_EQ(sign, 1.0);
  ExpectNothingReported();
}

TEST_F(SpecialFunctionsTest, SignedLnGammaAtAPoleIsMissingWithoutAReport) {
  // Within 1e-12 of 0, -1, -2, ... is a pole (halves round away from zero).
  for (double x : {0.0, -1.0, -2.0, -2.0000000000005, -6.9999999999995, -1e17}) {
    double sign = -5.0;
    EXPECT_EQ(LGAMSGN(x, sign), kMissing) << "x = " << x;
    EXPECT_EQ(sign, 1.0);
  }
  ExpectNothingReported();
}

TEST_F(SpecialFunctionsTest, IncompleteGammaMatchesReferenceValues) {
  // R: pgamma(x, p). AS 32 stops its series when a term (against a sum of at least
  // 1) falls to 1e-8, so P is good to 1e-8 relative there; its continued fraction
  // stops at a relative change of 1e-8 in the factor of the upper tail, so P is
  // good to 1e-8 absolute. The series is taken unless x > 1 and x >= p.
  const struct {
    double x, p, P;
  } cases[] = {
      // series
      {1, 1, 0.63212055882855767},    {0.5, 0.3, 0.81381180467439274}, {0.001, 0.01, 0.93857065252612892},
      {0.001, 5, 8.3263918642115018e-18}, {5, 10, 0.031828057306204811}, {99, 100, 0.47330433039946046},
      // continued fraction
      {2, 1, 0.8646647167633873},     {15, 10, 0.93014633930059021},   {101, 100, 0.55289629343451119},
      {10100, 10000, 0.84134875044717972}, {30, 2, 0.9999999999970991},
  };
  for (const auto& c : cases) {
    const bool fraction = c.x > 1.0 && c.x >= c.p;
    INT4 fault = -1;
    EXPECT_NEAR(GAMINC(c.x, c.p, fault), c.P, fraction ? 1e-8 : 1e-8 * c.P) << "x = " << c.x << ", p = " << c.p;
    EXPECT_EQ(fault, 0);
  }
  ExpectNothingReported();
}

TEST_F(SpecialFunctionsTest, IncompleteGammaFaults) {
  const struct {
    double x, p;
    INT4 fault;
  } cases[] = {
      {0.0, 2.0, 0},   // x = 0: the ratio is 0
      {1.0, 0.0, 1},   // p <= 0
      {2.0, -3.0, 1},  //
      {-1.0, 1.0, 2},  // x < 0
      {-1.0, 0.0, 2},  // both: the test of x comes second and wins
  };
  for (const auto& c : cases) {
    INT4 fault = -1;
    EXPECT_EQ(GAMINC(c.x, c.p, fault), 0.0) << "x = " << c.x << ", p = " << c.p;
    EXPECT_EQ(fault, c.fault) << "x = " << c.x << ", p = " << c.p;
  }
  ExpectNothingReported();
}

TEST_F(SpecialFunctionsTest, IncompleteGammaThatNeverSettlesRecordsAComputationFault) {
  // An infinite x turns the continued fraction's convergents into NaN, so its
  // stopping test never holds: the cap ends it with message 24 and fault 3.
  INT4 fault = -1;
  EXPECT_EQ(GAMINC(std::numeric_limits<double>::infinity(), 1.0, fault), 0.0);
  EXPECT_EQ(fault, 3);
  ExpectHeld(24, 4);
}

TEST_F(SpecialFunctionsTest, IncompleteBetaWrapper) {
  // The ends and the symmetric case need no reference: I is 0 below the range, 1
  // above it, and I_1/2(a, a) = 1/2.
  EXPECT_EQ(mIncBeta(0.5, 2, 2, 0), 0.5);
  EXPECT_EQ(mIncBeta(0.5, 2, 2, 1), 0.5);
  EXPECT_EQ(mIncBeta(-0.1, 2, 3, 0), 0.0);
  EXPECT_EQ(mIncBeta(-0.1, 2, 3, 1), 1.0);
  EXPECT_EQ(mIncBeta(1.2, 2, 3, 0), 1.0);
  EXPECT_EQ(mIncBeta(1.2, 2, 3, 1), 0.0);

  // R: pbeta(x, a, b) and pbeta(x, a, b, lower.tail = FALSE). The values come from
  // the distribution library's incomplete-beta ratio (relative accuracy 1e-12 for
  // parameters up to 1e4; a side formed as 1 - w is good to 4.4e-16 absolute).
  const struct {
    double x, a, b, lower, upper;
  } cases[] = {
      {0.3, 2.5, 7, 0.64122246297172114, 0.35877753702827891},
      {1e-5, 3, 4, 1.9999550003600029e-14, 0.99999999999998002},
      {0.999, 50, 2, 0.99876590960688294, 0.0012340903931170862},
      {0.9, 200, 30, 0.92311090184092992, 0.076889098159070052},
      {0.2, 1e-3, 2, 0.99919057002345435, 0.00080942997654564835},
      {0.5, 1e4, 1e4 + 100, 0.75970741154375265, 0.24029258845624735},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mIncBeta(c.x, c.a, c.b, 0), c.lower, 1e-12 * c.lower + 4.4e-16) << "x = " << c.x;
    EXPECT_NEAR(mIncBeta(c.x, c.a, c.b, 7), c.upper, 1e-12 * c.upper + 4.4e-16) << "x = " << c.x;
  }
}

TEST_F(SpecialFunctionsTest, WrapperAssertionsAreShownAndTheRoutinesGoOn) {
  const struct {
    double (*call)();
    std::vector<std::string> expressions;
  } cases[] = {
      {[] { return mIncBeta(0.5, -1, 2, 0); }, {"dA >= 0.0", "i4ReturnCode == 0"}},
      {[] { return mIncBeta(0.5, 2, -1, 0); }, {"dB >= 0.0", "i4ReturnCode == 0"}},
      {[] { return mIncBeta(0.5, 0, 0, 0); }, {"dA + dB > 0.0", "i4ReturnCode == 0"}},
      {[] { return mIncGamma(-1, 1); }, {"dX >= 0.0", "i4ReturnCode == 0"}},
      {[] { return mIncGamma(1, 0); }, {"dP > 0.0", "i4ReturnCode == 0"}},
      {[] { return mLnGamma(0); }, {"dX > 0.0"}},
  };
  for (const auto& c : cases) {
    qvxtest::PromptRecorder boxes;
    c.call();
    EXPECT_EQ(AssertionTexts(boxes), c.expressions);
  }
}

TEST_F(SpecialFunctionsTest, GammaWrappersPassThrough) {
  {
    qvxtest::PromptRecorder boxes;
    // R: pgamma(2, 1) and lgamma(0.5); tolerances as for GAMINC and LNGAMMA.
    EXPECT_NEAR(mIncGamma(2, 1), 0.8646647167633873, 1e-8);
    EXPECT_NEAR(mLnGamma(0.5), 0.57236494292470008, 4e-15);
    EXPECT_EQ(boxes.count(), 0u);
    ExpectNothingReported();
  }
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mLnGamma(-3), kMissing);  // the box, then LNGAMMA's own internal error
  EXPECT_EQ(boxes.count(), 1u);
  ExpectInternalError("085600");
}

}  // namespace
