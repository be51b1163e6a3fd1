// The bracketed root finder: continuous and whole-number roots, answers at the
// ends, the two assertion boxes, and the step caps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kernels/RootFinder.h"
#include "kernel_test_support.h"
#include "test_support.h"

namespace {

class RootFinderTest : public kerneltest::KernelTest {};

// What the functions below read through their context word: a target and a count
// of the calls made.
struct Probe {
  double target = 0.0;
  long calls = 0;
};

MCALLERWORD Word(Probe& probe) { return reinterpret_cast<MCALLERWORD>(&probe); }
Probe& From(MCALLERWORD context) { return *reinterpret_cast<Probe*>(context); }

double Linear(double x, MCALLERWORD context) {
  Probe& p = From(context);
  ++p.calls;
  return x - p.target;
}

double Arctangent(double x, MCALLERWORD context) {
  Probe& p = From(context);
  ++p.calls;
  return std::atan(x) - std::atan(p.target);
}

double Parabola(double x, MCALLERWORD) { return x * x + 1.0; }

// A power curve 1 - exp(-n / 10) less the power wanted; its smallest whole n with
// power of at least 0.8 is the first n above 10 ln 5 = 16.09, that is 17.
double PowerShortfall(double n, MCALLERWORD context) { return 1.0 - std::exp(-n / 10.0) - From(context).target; }
double PowerExcess(double n, MCALLERWORD context) { return -PowerShortfall(n, context); }

bool BoxesAre(const qvxtest::PromptRecorder& boxes, std::initializer_list<const char*> expressions) {
  if (boxes.count() != expressions.size()) return false;
  size_t i = 0;
  for (const char* expression : expressions) {
    const std::string& text = boxes.prompts()[i++].text;
    if (text.find(std::string("Assertion Failure on:\n\n") + expression + "\n\n") == std::string::npos) return false;
    if (text.find("Module: MathUtilC") == std::string::npos) return false;
  }
  return true;
}

TEST_F(RootFinderTest, ContinuousRoots) {
  qvxtest::PromptRecorder boxes;
  Probe two{2.0};
  // A straight line: the first secant lands on the root, where f is 0.
  EXPECT_EQ(mFindRoot(0.0, 10.0, Linear, Word(two), 0, 0.0), 2.0);
  // The widest bracket the probability utilities pass: the search stops when the
  // bracket is below 1e-13 of its ends, so the root is within that of 1.5.
  Probe arctan{1.5};
  EXPECT_NEAR(mFindRoot(-1.0e30, 1.0e30, Arctangent, Word(arctan), 0, 0.0), 1.5, 1.5e-13 + 1e-15);
  EXPECT_GT(arctan.calls, 2);
  EXPECT_EQ(boxes.count(), 0u);
  ExpectNothingReported();
}

TEST_F(RootFinderTest, AnEndWithinToleranceIsTheAnswer) {
  qvxtest::PromptRecorder boxes;
  Probe zero{0.0};
  EXPECT_EQ(mFindRoot(0.0, 5.0, Linear, Word(zero), 0, 0.0), 0.0);
  EXPECT_EQ(zero.calls, 2);  // the two ends, no iteration
  Probe five{5.0};
  EXPECT_EQ(mFindRoot(0.0, 5.0, Linear, Word(five), 0, 0.0), 5.0);
  // With a scale of 1e3 the tolerance is 1e-10: an end 5e-11 from the root counts.
  Probe closeToFive{5.0 + 5e-11};
  EXPECT_EQ(mFindRoot(0.0, 5.0, Linear, Word(closeToFive), 0, 1.0e3), 5.0);
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(RootFinderTest, WholeNumberMode) {
  Probe p23{2.3};
  EXPECT_EQ(mFindRoot(0.0, 10.0, Linear, Word(p23), 1, 0.0), 3.0);
  Probe p4{4.0};
  EXPECT_EQ(mFindRoot(0.0, 10.0, Linear, Word(p4), 1, 0.0), 4.0);  // f is 0 at 4
  Probe power{0.8};
  EXPECT_EQ(mFindRoot(2.0, 1000.0, PowerShortfall, Word(power), 1, 1.0), 17.0);
  EXPECT_EQ(mFindRoot(2.0, 1000.0, PowerExcess, Word(power), 1, 1.0), 17.0);
  ExpectNothingReported();
}

TEST_F(RootFinderTest, NoSignChangeGivesTheMidpointAndABox) {
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mFindRoot(-1.0, 1.0, Parabola, 0, 0, 0.0), 0.0);
  EXPECT_TRUE(BoxesAre(boxes, {"MFALSE"}));
  boxes.clear();
  EXPECT_EQ(mFindRoot(2.0, 4.0, Parabola, 0, 1, 0.0), 3.0);  // no whole-number walk either
  EXPECT_TRUE(BoxesAre(boxes, {"MFALSE"}));
}

TEST_F(RootFinderTest, AnEmptyBracketIsAssertedAndTheSearchGoesOn) {
  qvxtest::PromptRecorder boxes;
  Probe one{1.0};
  EXPECT_EQ(mFindRoot(1.0, 1.0, Linear, Word(one), 0, 0.0), 1.0);
  EXPECT_TRUE(BoxesAre(boxes, {"dXL < dXR"}));
}

// Infinite values of opposite sign make every secant point NaN, so no stopping
// test can hold: only the step cap ends the search.
double SignAsInfinity(double x, MCALLERWORD context) {
  ++From(context).calls;
  return x < 0.0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

TEST_F(RootFinderTest, ASearchThatCannotSettleRecordsAComputationFault) {
  qvxtest::PromptRecorder boxes;
  Probe probe;
  mFindRoot(-1.0, 1.0, SignAsInfinity, Word(probe), 0, 0.0);
  EXPECT_EQ(probe.calls, 2 + 10000);
  ExpectHeld(24, 4);
  EXPECT_EQ(boxes.count(), 0u);
}

double StepAt2Pow55(double x, MCALLERWORD) { return x < std::ldexp(1.0, 55) ? -1.0 : 1.0; }

TEST_F(RootFinderTest, AWholeNumberWalkThatCannotEndRecordsAComputationFault) {
  // Above 2^53 adding 1 changes nothing: the walk could never move.
  mFindRoot(std::ldexp(1.0, 54), std::ldexp(1.0, 56), StepAt2Pow55, 0, 1, 0.0);
  ExpectHeld(24, 4);

  // The secant lands on 2^60 at once, so the walk starts from the far left end
  // and would take 2^60 steps; the cap stops it after a million.
  Clear();
  Probe distant{std::ldexp(1.0, 60)};
  EXPECT_EQ(mFindRoot(0.0, std::ldexp(1.0, 61), Linear, Word(distant), 1, 0.0), 1.0e6);
  ExpectHeld(24, 4);
}

}  // namespace
