// The sign interval of a median. Expected confidences are binomial(n, 1/2) tail
// sums, 1 - 2 P(X <= i), worked with exact integer binomial coefficients in Python
// (math.comb) up to n = 50, and 1 - 2 Phi((i + 0.5 - n/2) / sqrt(n/4)) with
// Phi from math.erf above 50; lambda = (n - d) r / (d + (n - 2d) r) with
// r = (achieved[0] - c) / (achieved[0] - achieved[1]) worked the same way.
// Tolerances: the exact sums are exact in binary to about 1e-15; the normal ones
// carry the accuracy of the normal distribution kernel (a few units in 1e-12, and
// lambda divides by a small difference of two of them), so 1e-9 there, which still
// tells them apart from the exact ones by six orders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernels/MedianInterval.h"
#include "kernels/tests/kernel_test_support.h"

namespace {

class MedianIntervalTest : public kerneltest::KernelTest {};

struct Case {
  INT4 n;
  double c;
  INT4 d;
  INT4 flag;
  double wider;
  double narrower;
  double lambda;
  double tolerance;
};

TEST_F(MedianIntervalTest, BracketsTheWantedConfidence) {
  const Case cases[] = {
      // n = 10: C_1 = 1 - 2 x 11/1024, C_2 = 1 - 2 x 56/1024.
      {10, 0.95, 2, kMedciBracketed, 0.978515625, 0.890625, 0.6576576576576582, 1e-13},
      {20, 0.90, 6, kMedciBracketed, 0.9586105346679688, 0.8846817016601562, 0.8992722261985189, 1e-13},
      {50, 0.95, 18, kMedciBracketed, 0.9671608624357315, 0.9350913529277278, 0.6717375143621588, 1e-13},
      // 51 values: the normal approximation (exact would be 0.95113 and 0.90809).
      {51, 0.95, 19, kMedciBracketed, 0.9500500235452536, 0.9071080591162947, 0.001960392007565534, 1e-9},
      {100, 0.95, 40, kMedciBracketed, 0.9642711588743669, 0.9425668803679964, 0.7422622661126891, 1e-9},
      // d reaches n/2: no narrower interval with confidence. n = 3, c = 0.5: C_1 = 0,
      // r = 1/3, lambda = (2/3) / (4/3). n = 2, c = 0.4: C_1 = -0.5, r = 0.1.
      {3, 0.5, 1, kMedciNarrowest, 0.75, 0.0, 0.5, 1e-13},
      {2, 0.4, 1, kMedciNarrowest, 0.5, -0.5, 0.1, 1e-13},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    double achieved[2] = {-9.0, -9.0};
    INT4 d = -1;
    INT4 flag = -1;
    double lambda = -1.0;
    MEDCI(k.n, k.c, achieved, d, flag, lambda);
    EXPECT_EQ(d, k.d);
    EXPECT_EQ(flag, k.flag);
    EXPECT_NEAR(achieved[0], k.wider, k.tolerance);
    EXPECT_NEAR(achieved[1], k.narrower, k.tolerance);
    EXPECT_NEAR(lambda, k.lambda, k.tolerance);
  }
}

TEST_F(MedianIntervalTest, WidestIntervalWhenNothingReachesTheConfidence) {
  // n = 5: (x(1), x(5)) has 1 - 2/32 = 0.9375, below 0.95.
  double achieved[2] = {-9.0, -9.0};
  INT4 d = -1;
  INT4 flag = -1;
  double lambda = -1.0;
  MEDCI(5, 0.95, achieved, d, flag, lambda);
  EXPECT_EQ(flag, kMedciWidest);
  EXPECT_EQ(d, 1);
  EXPECT_DOUBLE_EQ(achieved[0], 0.9375);
  EXPECT_DOUBLE_EQ(achieved[1], -9.0);  // not written
  EXPECT_DOUBLE_EQ(lambda, 0.0);
  // One value: confidence 0, never above a positive c.
  MEDCI(1, 0.01, achieved, d, flag, lambda);
  EXPECT_EQ(flag, kMedciWidest);
  EXPECT_DOUBLE_EQ(achieved[0], 0.0);
  ExpectNothingReported();
}

// Every n from 2 to 50 against exact integer binomial sums: C_i = 1 - 2 P(X <= i),
// P(X <= i) = sum of C(n, k) over k <= i, divided by 2^n (exact in 64 bits and in a
// double), d the first i with C_i <= c.
TEST_F(MedianIntervalTest, ExactConfidencesForEverySmallN) {
  for (INT4 n = 2; n <= 50; ++n) {
    std::vector<double> confidence(static_cast<size_t>(n / 2 + 1));
    unsigned long long binomial = 1, sum = 1;  // C(n, 0) and the running sum
    for (INT4 i = 1; i <= n / 2; ++i) {
      binomial = binomial * static_cast<unsigned long long>(n - i + 1) / static_cast<unsigned long long>(i);
      sum += binomial;
      confidence[static_cast<size_t>(i)] = 1.0 - 2.0 * std::ldexp(static_cast<double>(sum), -n);
    }
    const double widest = 1.0 - std::ldexp(1.0, 1 - n);
    for (const double c : {0.5, 0.8, 0.9, 0.95, 0.99}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " c " << c);
      double achieved[2] = {-9.0, -9.0};
      INT4 d = -1, flag = -1;
      double lambda = -1.0;
      MEDCI(n, c, achieved, d, flag, lambda);
      if (widest <= c) {
        EXPECT_EQ(flag, kMedciWidest);
        EXPECT_NEAR(achieved[0], widest, 1e-12);
        continue;
      }
      INT4 i = 1;
      while (confidence[static_cast<size_t>(i)] > c) ++i;
      EXPECT_EQ(d, i);
      EXPECT_EQ(flag, i == n / 2 ? kMedciNarrowest : kMedciBracketed);
      EXPECT_NEAR(achieved[0], i == 1 ? widest : confidence[static_cast<size_t>(i - 1)], 1e-12);
      EXPECT_NEAR(achieved[1], confidence[static_cast<size_t>(i)], 1e-12);
    }
  }
}


}  // namespace
