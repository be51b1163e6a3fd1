// The tests for special causes on small hand-made series (centre line 0, sigma 1
// unless a case says otherwise), each pattern failing at the points worked out by
// hand from the rules of the tests with the built-in K values 3, 9, 6, 14, 2, 4,
// 15, 8.
#include <gtest/gtest.h>

#include <vector>

#include "qvxconsts.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QualityStateRecords.h"

namespace special_causes_test {

constexpr double M = kMissingValue;

// The points (from 1) at which test t fails on the series.
std::vector<INT4> Failures(INT4 t, const std::vector<double>& x, double centre = 0.0, double sigma = 1.0) {
  ChartOptions o;
  o.NPTS = static_cast<INT4>(x.size());
  o.NSERIES = 5;
  // PLOT holds the series one after another, NPTS values each. Only series 1, the plotted points,
  // is filled; the other four stay missing.
  o.PLOT.assign(static_cast<size_t>(5 * o.NPTS), M);
  std::copy(x.begin(), x.end(), o.PLOT.begin());
  o.TESTFLAGS.assign(x.size(), 0);
  o.TESTK = DefaultTestK{}.K;
  o.TESTS[0] = t;
  o.NTESTS = 1;
  // The whole series is run as one stretch, points 1 to NPTS, with a single centre and sigma.
  QCTESTRUN(o, centre, sigma, 1, o.NPTS);
  std::vector<INT4> points;
  // Test t owns bit t - 1 of a point's flags, so test 5 is read with 1 << 4 = 16. Points count
  // from 1, the flags from 0.
  for (INT4 i = 1; i <= o.NPTS; ++i)
    if (o.TESTFLAGS[static_cast<size_t>(i - 1)] & (1 << (t - 1))) points.push_back(i);
  return points;
}

std::vector<double> Repeat(double v, int n) { return std::vector<double>(static_cast<size_t>(n), v); }
// The first vector is taken by value, so the caller's series stays as it was and calls can be
// nested.
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// n values alternating up and down around 0.
std::vector<double> Alternating(int n) {
  // The series starts at 0.5 and changes sign at each step, so every step reverses the direction
  // of the one before.
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(i % 2 == 0 ? 0.5 : -0.5);
  return v;
}

TEST(SpecialCauses, EachPatternFailsWhereTheRuleSays) {
  struct Case {
    const char* name;
    INT4 test;
    std::vector<double> x;
    std::vector<INT4> failed;
  };
  // Near misses stand beside the failures to pin the edges: 3.0 is not beyond three sigma, and
  // eight on one side is one short. In the missing-point case the gap is point 9, so the ninth
  // present value is point 10.
  const std::vector<Case> cases = {
      {"beyond three sigma either side", 1, {0, 0, 3.5, 0, -3.2, 3.0}, {3, 5}},
      {"nine on one side", 2, Repeat(0.5, 9), {9}},
      {"ten on one side, every later start", 2, Repeat(-0.5, 10), {9, 10}},
      {"eight on one side", 2, Repeat(0.5, 8), {}},
      {"a missing point does not break the run", 2, Join(Join(Repeat(0.5, 8), {M}), {0.5}), {10}},
      {"a point on the centre line ends the run", 2, Join(Join(Repeat(0.5, 4), {0}), Repeat(0.5, 5)), {}},
      {"seven rising", 3, {1, 2, 3, 4, 5, 6, 7}, {7}},
      {"seven falling", 3, {7, 6, 5, 4, 3, 2, 1}, {7}},
      {"a repeated value breaks the rise", 3, {1, 2, 3, 3, 4, 5, 6}, {}},
      {"fifteen alternating", 4, Alternating(15), {15}},
      {"fourteen alternating", 4, Alternating(14), {}},
      {"two of three beyond two sigma, the third beyond", 5, {0, 2.5, 2.5}, {3}},
      {"two of three at the stage start", 5, {2.5, 2.5, 0}, {2}},
      {"the third point of the window not beyond", 5, {2.5, 0, 0.5, 2.5}, {}},
      {"two beyond on opposite sides", 5, {2.5, -2.5, 0.5}, {}},
      {"four of five beyond one sigma", 6, {1.5, 1.5, 0, 1.5, 1.5}, {5}},
      {"fifteen within one sigma", 7, Repeat(0.5, 15), {15}},
      {"fourteen within one sigma", 7, Repeat(0.5, 14), {}},
      {"eight beyond one sigma on both sides", 8, Join(Repeat(1.5, 4), Repeat(-1.5, 4)), {8}},
      {"eight beyond with one inside", 8, Join(Join(Repeat(1.5, 4), {0.5}), Repeat(-1.5, 3)), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Failures(c.test, c.x), c.failed) << c.name;
}

TEST(SpecialCauses, MaskOfTwoTestsAndItsTopTest) {
  ChartOptions o;
  o.NPTS = 3;
  o.NSERIES = 5;
  o.PLOT.assign(15, M);
  o.PLOT[0] = 2.5, o.PLOT[1] = 0.0, o.PLOT[2] = 3.5;
  o.TESTFLAGS.assign(3, 0);
  o.TESTK = DefaultTestK{}.K;
  // Test 5 is listed twice and must still set its bit once. Point 3 (3.5) fails test 1, and with
  // point 1 (2.5) makes two of three beyond two sigma: 1 + 16 = 17.
  o.TESTS = {5, 1, 5};
  o.NTESTS = 3;
  QCTESTRUN(o, 0.0, 1.0, 1, 3);
  EXPECT_EQ(std::vector<INT4>(o.TESTFLAGS.begin(), o.TESTFLAGS.end()), (std::vector<INT4>{0, 0, 17}));
  // The lowest set bit wins: 17 holds tests 1 and 5, 128 + 64 tests 8 and 7. An empty mask gives
  // 0.
  EXPECT_EQ(QCTESTTOP(17), 1);
  EXPECT_EQ(QCTESTTOP(0), 0);
  EXPECT_EQ(QCTESTTOP(128 + 64), 7);
}

TEST(SpecialCauses, VaryingLimitsSkipTheTests) {
  ChartOptions o;
  o.NPTS = 2;
  o.NSERIES = 5;
  // At 9 sigma both points would fail test 1 if it were run.
  o.PLOT.assign(10, 9.0);
  // The flags start nonzero, so the zeros expected below show that the call clears old marks even
  // when it skips the tests.
  o.TESTFLAGS.assign(2, 5);
  o.TESTK = DefaultTestK{}.K;
  o.TESTS[0] = 1;
  o.NTESTS = 1;
  o.LIMVARY = 1;
  QCTESTRUN(o, 0.0, 1.0, 1, 2);
  EXPECT_EQ(std::vector<INT4>(o.TESTFLAGS.begin(), o.TESTFLAGS.end()), (std::vector<INT4>{0, 0}));
}

}  // namespace special_causes_test
