// The axis scale: the decimal decomposition, the step ladder, the candidate first
// ticks, the logarithmic ends and the linear search. Expected values are worked by
// hand from the rules of the scale; the cases of the search too long for that come
// from gscale_reference.py beside this file (exact decimal arithmetic), whose
// output is pasted here.
#include "graph/engine/scale/AxisScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kTol = 1e-12;

TEST(AxisScaleTest, DecimalDigits) {
  struct Case {
    double x;
    INT4 n;
    std::vector<INT4> digits;
    INT4 exponent, sign;
  };
  const Case cases[] = {
      {123.456, 6, {1, 2, 3, 4, 5, 6}, 2, 1},
      {-0.00123, 2, {1, 2}, -3, -1},
      {1000.0, 6, {1, 0, 0, 0, 0, 0}, 3, 1},
      {2.5, 1, {3}, 0, 1},        // half away from zero
      {0.5, 1, {5}, -1, 1},
      {9.9999996, 6, {1, 0, 0, 0, 0, 0}, 1, 1},  // rounds up to the next power of ten
      {1e-31, 3, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<INT4> digits(static_cast<size_t>(c.n), -1);
    INT4 e = 99, sign = 99;
    GDECDIGITS(c.x, c.n, digits.data(), e, sign);
    EXPECT_EQ(digits, c.digits) << c.x;
    EXPECT_EQ(e, c.exponent) << c.x;
    EXPECT_EQ(sign, c.sign) << c.x;
  }
}

TEST(AxisScaleTest, PositionOnTheStepLadder) {
  struct Case {
    double value;
    INT4 direction;
    double rounded;
    INT4 decade, index;
  };
  const Case cases[] = {
      {0.0, 1, 0.0, 0, 0},
      {35.0, 1, 40.0, 0, 7},
      {35.0, -1, 30.0, 0, 6},
      {0.35, 1, 0.4, 2, 7},
      {85.0, 1, 100.0, -1, 1},  // past 80: 10 of the next decade
      {2500.0, -1, 2500.0, -2, 5},
      {-35.0, 1, -30.0, 0, 6},  // the magnitude rounds the other way
      {19.9999999999999, 1, 20.0, 0, 4},  // within the tolerance: an exact hit
  };
  for (const Case& c : cases) {
    double rounded = -1.0;
    INT4 decade = 99, index = 99;
    GSTEPPOS(c.value, c.direction, kTol, rounded, decade, index);
    EXPECT_DOUBLE_EQ(rounded, c.rounded) << c.value;
    EXPECT_EQ(decade, c.decade) << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
}

std::vector<INT4> Ranks(const std::vector<RankedValue>& list) {
  std::vector<INT4> v;
  for (const RankedValue& r : list) v.push_back(r.rank);
  return v;
}
void ExpectValues(const std::vector<RankedValue>& got, const std::vector<double>& values,
                  const std::vector<INT4>& ranks) {
  ASSERT_EQ(got.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(got[i].value, values[i], 1e-12) << i;
  EXPECT_EQ(Ranks(got), ranks);
}

TEST(AxisScaleTest, CandidateStepsRunUpTheLadder) {
  ExpectValues(GSTEPLIST(kTol, 0.11, 0.5), {0.12, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5}, {7, 6, 3, 4, 6, 5, 2});
  ExpectValues(GSTEPLIST(kTol, 7, 130), {8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120},
               {5, 1, 7, 6, 3, 4, 6, 5, 2, 5, 5, 1, 7});
  EXPECT_TRUE(GSTEPLIST(kTol, 0.5, 0.4).empty());
  EXPECT_EQ(GSTEPLIST(kTol, 1e-6, 1e30).size(), static_cast<size_t>(gscale::kCapacity));
}

TEST(AxisScaleTest, CandidateFirstTicksLieOnTheGridInside) {
  ExpectValues(GSTARTLIST(kTol, -0.15, 0.0, -1), {-0.1, 0.0}, {4, 1});
  ExpectValues(GSTARTLIST(kTol, 0.23, 0.87, -1), {0.3, 0.4, 0.5, 0.6, 0.7, 0.8}, {4, 3, 2, 3, 4, 3});
  ExpectValues(GSTARTLIST(kTol, -0.87, -0.23, -1), {-0.8, -0.7, -0.6, -0.5, -0.4, -0.3}, {3, 4, 3, 2, 3, 4});
  EXPECT_TRUE(GSTARTLIST(kTol, 0.23, 0.27, -1).empty());
  EXPECT_EQ(GSTARTLIST(kTol, 0, 1000, 0).size(), static_cast<size_t>(gscale::kCapacity));
}

TEST(AxisScaleTest, LogarithmicEndsWidenAndSnap) {
  struct Case {
    INT4 n;
    double l1, l2, s1, s2;
    INT4 a, b;
  };
  const Case cases[] = {
      {3, 0.0, 3.0, -0.045, 3.045, 0, 3},  // widened by 0.015 per decade
      {1, 0.05, 0.9, 0.0, 1.0, 0, 1},      // both ends snap to whole decades
      {2, 0.6, 1.5, 0.57, 2.0, 1, 1},      // one decade inside: the nearer end grows
      {2, 0.5, 1.4, 0.0, 1.43, 1, 1},
      {1, 0.5, 0.6, 0.0, 1.0, 1, 0},       // no decade inside: the one around
  };
  for (const Case& c : cases) {
    double s1 = 0, s2 = 0;
    INT4 a = 0, b = 0;
    GLOGENDS(c.n, c.l1, c.l2, s1, s2, a, b);
    EXPECT_NEAR(s1, c.s1, 1e-12) << c.l1;
    EXPECT_NEAR(s2, c.s2, 1e-12) << c.l1;
    EXPECT_EQ(a, c.a) << c.l1;
    EXPECT_EQ(b, c.b) << c.l1;
  }
}

TEST(AxisScaleTest, LinearScales) {
  struct Case {
    double dmin, dmax;
    INT4 nmin, nmax;
    bool zeroMargins;
    ScaleResult want;
  };
  // {ticks, scale min, scale max, first tick, last tick, step}
  const Case cases[] = {
      // Worked by hand: a tick at 0 scores best; the scale ends lie 2% beyond.
      {0, 100, 3, 11, false, {11, -2, 102, 0, 100, 10}},
      {3.2, 47.9, 3, 11, false, {6, 0, 50, 0, 50, 10}},
      // From gscale_reference.py.
      {0, 0, 3, 11, false, {11, -0.52, 0.52, -0.5, 0.5, 0.1}},      // widened to +-0.5
      {5, 5, 3, 11, false, {11, 4.948, 5.052, 4.95, 5.05, 0.01}},   // to 4.95 .. 5.05
      {100, 100, 3, 11, false, {11, 94.8, 105.2, 95, 105, 1}},      // to 95 .. 105
      {10, 250, 3, 11, false, {6, 0, 254.8, 0, 250, 50}},
      {-250, -10, 3, 11, false, {6, -254.8, 0, -250, 0, 50}},       // the mirror of the above
      {0, 1000, 3, 11, false, {3, -20, 1020, 0, 1000, 500}},        // at most 10 ticks
      {0, 1000, 11, 11, false, {11, -20, 1020, 0, 1000, 100}},      // 11 ticks kept
      {0, 123456, 3, 11, false, {3, -2469.12, 125925.12, 0, 100000, 50000}},  // at most 8 ticks
      {0, 0.000123, 3, 11, false, {3, -0.00000246, 0.00012546, 0, 0.0001, 0.00005}},  // 8 likewise
      {-7, 3, 3, 11, false, {11, -7.2, 3.2, -7, 3, 1}},
      {1, 2, 3, 11, true, {11, 1, 2, 1, 2, 0.1}},
      {3.2, 47.9, 1, 11, false, {6, 0, 50, 0, 50, 10}},             // fewest ticks 1 counts as 2
  };
  for (const Case& c : cases) {
    ScaleInputs in;
    in.dmin = c.dmin;
    in.dmax = c.dmax;
    in.nmin = c.nmin;
    in.nmax = c.nmax;
    if (c.zeroMargins) in.mnls = in.mxls = in.mnus = in.mxus = 0.0;
    const ScaleResult r = GSCALE(in);
    const double tol = 1e-9 * (std::abs(c.dmax) + std::abs(c.dmin) + 1);
    EXPECT_EQ(r.ticks, c.want.ticks) << c.dmin << " " << c.dmax;
    EXPECT_NEAR(r.smin, c.want.smin, tol) << c.dmin << " " << c.dmax;
    EXPECT_NEAR(r.smax, c.want.smax, tol) << c.dmin << " " << c.dmax;
    EXPECT_NEAR(r.tmin, c.want.tmin, tol) << c.dmin << " " << c.dmax;
    EXPECT_NEAR(r.tmax, c.want.tmax, tol) << c.dmin << " " << c.dmax;
    EXPECT_NEAR(r.step, c.want.step, tol) << c.dmin << " " << c.dmax;
  }
}

// Without an admissible step the data range itself is the scale, with the fewest
// ticks: nine ticks with no margins and no fill allow only the step 1.25, which is
// not on the ladder.
TEST(AxisScaleTest, NoCandidateGivesTheDataRange) {
  ScaleInputs in;
  in.dmin = 0;
  in.dmax = 10;
  in.nmin = in.nmax = 9;
  in.mnls = in.mxls = in.mnus = in.mxus = 0.0;
  in.toll = in.tolu = 0.0;
  const ScaleResult r = GSCALE(in);
  EXPECT_EQ(r.ticks, 9);
  EXPECT_DOUBLE_EQ(r.smin, 0);
  EXPECT_DOUBLE_EQ(r.smax, 10);
  EXPECT_DOUBLE_EQ(r.tmin, 0);
  EXPECT_DOUBLE_EQ(r.tmax, 10);
  EXPECT_DOUBLE_EQ(r.step, 1.25);
}

}  // namespace
