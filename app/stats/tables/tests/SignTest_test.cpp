// The sign test's P-value. Expected values are binomial(n, 1/2) tails summed with
// exact integer coefficients in Python (math.comb; the two-sided value is twice the
// smaller tail, capped at 1), and above 50 values the normal approximation with a
// continuity correction, Phi from math.erfc: P(X <= a) ~ Phi((a + 0.5 - n/2) / sd),
// P(X >= a) ~ 1 - Phi((a - 0.5 - n/2) / sd), sd = sqrt(n/4). The normal cases allow
// 5e-8: the program's normal distribution function is Hill's approximation (its
// two pieces meet with a step of about 1.3e-8); exact values for 51 values would
// differ from these in the third decimal.
#include <gtest/gtest.h>

#include "stats/tables/SignCommands.h"

namespace {

struct Case {
  INT4 above;
  INT4 n;
  double below;    // alternative -1
  double notEqual;  // alternative 0
  double aboveP;   // alternative 1
  double tolerance;
};

TEST(SignTest, PValuesAgainstBinomialAndNormalTails) {
  const Case cases[] = {
      {7, 10, 0.9453125, 0.34375, 0.171875, 1e-15},
      {3, 10, 0.171875, 0.34375, 0.9453125, 1e-15},
      {4, 9, 0.5, 1.0, 0.74609375, 1e-15},
      {0, 1, 0.5, 1.0, 1.0, 1e-15},
      {0, 0, 1.0, 1.0, 1.0, 0.0},  // every value equals the hypothesised median
      {50, 50, 1.0, 1.7763568394002505e-15, 8.881784197001252e-16, 1e-28},
      {0, 50, 8.881784197001252e-16, 1.7763568394002505e-15, 1.0, 1e-28},
      {20, 50, 0.10131937553227033, 0.20263875106454066, 0.9405397737202819, 1e-14},
      {30, 50, 0.9405397737202819, 0.20263875106454066, 0.10131937553227033, 1e-14},
      // 51 and more values: the normal approximation.
      {40, 60, 0.9966468621960972, 0.01417138825401243, 0.007085694127006215, 5e-8},
      {20, 60, 0.007085694127006171, 0.014171388254012342, 0.9966468621960972, 5e-8},
      {26, 51, 0.6102827357863625, 1.0, 0.5, 5e-8},
      {25, 51, 0.5, 1.0, 0.6102827357863625, 5e-8},
      {60, 60, 1.0, 2.5979218776228663e-14, 1.2989609388114332e-14, 5e-8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.above << " of " << k.n);
    EXPECT_NEAR(mSignTestP(k.above, k.n, -1), k.below, k.tolerance);
    EXPECT_NEAR(mSignTestP(k.above, k.n, 0), k.notEqual, k.tolerance);
    EXPECT_NEAR(mSignTestP(k.above, k.n, 1), k.aboveP, k.tolerance);
  }
}

TEST(SignTest, CountsOnlyExactEqualityAsEqual) {
  // Rows 1..6, visited in ascending order through the permutation.
  const double x[] = {2.0, 1.0, 2.0 + 1e-13, 3.0, 2.0, 0.5};
  const INT4 order[] = {6, 2, 1, 5, 3, 4};
  INT4 counts[3] = {-1, -1, -1};
  double p = -1.0;
  SIGNPVAL(x, 6, 6, 2.0, 0, counts, p, order);
  EXPECT_EQ(counts[0], 2);  // 2 + 1e-13 and 3
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 2);
  EXPECT_DOUBLE_EQ(p, 1.0);
}

}  // namespace
