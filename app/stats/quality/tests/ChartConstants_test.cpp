// The unbiasing constants against the published tables and against numerical
// integration in R 4.2.2:
//   d2(n) = integrate(function(x) 1 - pnorm(x)^n - (1 - pnorm(x))^n, -Inf, Inf)
//   d3(n) = sqrt(E(R^2) - d2^2), E(R^2) = integral of 2 r P(R > r) over r > 0 with
//           P(R <= r) = n integral of dnorm(x) (pnorm(x + r) - pnorm(x))^(n - 1)
//   c4(n) = sqrt(2/(n - 1)) gamma(n/2) / gamma((n - 1)/2)
// The tabulated constants are exact to the single precision they are held in; the
// fitted polynomials beyond 25 are within 2E-3 of the integrals, except where the
// published fits are only that good: d3 beyond 25 within 1 % and d2 beyond 50
// within 0.2 % (its fit is 0.0088 off at n = 100).
#include "stats/quality/QcConstants.h"

#include <gtest/gtest.h>

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"

namespace chart_constants_test {

TEST(ChartConstants, TableValuesAreTheSinglePrecisionEntries) {
  double d2 = 0.0, d3 = 0.0, d4 = 0.0;
  QCRANGECONST(2, d2, d3, d4);
  EXPECT_EQ(d2, 1.1280000209808350);
  EXPECT_EQ(d3, static_cast<double>(0.8525f));
  EXPECT_EQ(d4, static_cast<double>(0.954f));
  QCRANGECONST(25, d2, d3, d4);
  EXPECT_EQ(d2, static_cast<double>(3.931f));
  EXPECT_EQ(d4, static_cast<double>(3.883f));
  QCRANGECONST(40, d2, d3, d4);
  EXPECT_EQ(d2, static_cast<double>(4.322f));
}

TEST(ChartConstants, RangeConstantsAgreeWithIntegration) {
  struct Case {
    INT4 n;
    double d2, d3;
  };
  const Case cases[] = {{2, 1.128379, 0.852502},  {3, 1.692569, 0.888368},  {5, 2.325929, 0.864082},
                        {10, 3.077505, 0.797051}, {25, 3.930629, 0.708441}, {26, 3.964316, 0.704988},
                        {50, 4.498147, 0.652143}, {51, 4.513562, 0.650678}, {75, 4.805985, 0.623631},
                        {100, 5.015187, 0.605179}};
  for (const Case& c : cases) {
    double d2 = 0.0, d3 = 0.0, d4 = 0.0;
    QCRANGECONST(c.n, d2, d3, d4);
    EXPECT_NEAR(d2, c.d2, c.n > 50 ? 0.002 * c.d2 : 2e-3) << c.n;
    EXPECT_NEAR(d3, c.d3, c.n > 25 ? 0.01 * c.d3 : 2e-3) << c.n;
  }
}

TEST(ChartConstants, SizesOutsideTheTablesAreRefused) {
  struct Case {
    INT4 n, message;
  };
  for (const Case c : {Case{1, msg::kNoDataInColumn}, Case{101, msg::kRbarSubgroupSize}}) {
    RESERR();
    double d2 = -1.0, d3 = -1.0, d4 = -1.0;
    QCRANGECONST(c.n, d2, d3, d4);
    EXPECT_TRUE(Failed()) << c.n;
    EXPECT_EQ(mErrorState().ERNUM[0], c.message) << c.n;
    EXPECT_EQ(d2, -1.0);
  }
  RESERR();
}

TEST(ChartConstants, C4AndC5FollowTheGammaFunction) {
  struct Case {
    INT4 n;
    double c4, c5;
  };
  // c5 = sqrt(1 - c4^2); from 250 on c4 stays below 1 (R: c4(300) = 0.99916423).
  const Case cases[] = {{2, 0.79788, 0.60281},  {3, 0.886227, 0.463251}, {5, 0.93999, 0.341214},
                        {10, 0.97266, 0.232237}, {249, 0.9989924461, 0.0448786426},
                        {250, 0.9989964905, 0.0447885252}, {300, 0.9991642306, 0.0408759131},
                        {1000, 0.9997497811, 0.0223690677}};
  for (const Case& c : cases) {
    double c4 = 0.0, c5 = 0.0;
    QCC4C5(c.n, c4, c5);
    EXPECT_NEAR(c4, c.c4, 1e-5) << c.n;
    EXPECT_NEAR(c5, c.c5, 1e-5) << c.n;
    EXPECT_LT(c4, 1.0);
  }
}

}  // namespace chart_constants_test
