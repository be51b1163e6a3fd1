// Both tails of the noncentral F and its quantiles, far out on either side. The
// references are R 4.2's, formed as the Poisson mixture itself with every term in
// logs, because pf's noncentral branch stops at an absolute error of 1E-9 (its
// lower tail at the first point below is 9.99533E-11, 4.7E-4 short) and forms the
// upper tail as 1 minus the lower:
//   lse <- function(v) { m <- max(v); m + log(sum(exp(v - m))) }
//   tails <- function(f, n1, n2, ncp) {            # log P(F <= f), log P(F > f)
//     x <- n1*f/(n2 + n1*f); y <- n2/(n2 + n1*f); c <- ncp/2
//     j <- 0:max(200, ceiling(c + 60*sqrt(c) + 200)); lw <- dpois(j, c, log = TRUE)
//     c(lse(lw + pbeta(x, n1/2 + j, n2/2, log.p = TRUE)),
//       lse(lw + pbeta(y, n2/2, n1/2 + j, log.p = TRUE)))
//   }
// The quantile of p is the root in log f of the lower tail's log minus log p (of
// the upper tail's minus log(1 - p) above p = 0.5), by uniroot to 1E-14 and three
// Newton steps, printed with sprintf("%.17g"); R's round trip meets the tail to
// 3E-12 relatively at every point. The lower tail at 0.003049 (the last test)
// agrees with integrate(function(u) pchisq(f*n1*u/n2, n1, ncp) * dchisq(u, n2), 0,
// Inf) to 4E-11. The search meets a tail to 1E-12 relatively, and the sums agree with the
// mixture to about 1E-12 (log-gamma values near 5E4, for the noncentrality 1E5,
// carry absolute errors of some 1E-11); a quantile moves by the tail's relative
// error over d ln P / d ln x, which is at least 0.6 at these points: hence 1E-10
// for the quantiles and for the tails at the references.
#include <gtest/gtest.h>

#include <cmath>

#include "accuracy.h"
#include "kernels/FDistribution.h"
#include "kernels/TailQuantile.h"

namespace noncentral_f_tails_test {

using distkerneltest::RelativeError;

constexpr double kLow = 1e-10, kHigh = 1.0 - 1e-10;
constexpr double kMillionth = 1e-6, kLess = 1.0 - 1e-6;

struct Point {
  double p, x;
};

struct Shape {
  double dfn, dfd, ncp;
  Point points[7];
};

const Shape kShapes[] = {
    {4.62, 10.55, 21.73, {{kLow, 0.0030487182315725287}, {kMillionth, 0.11517139854377048}, {0.025, 1.7759929741275013}, {0.5, 5.8222569500566621}, {0.975, 19.516437456695449}, {kLess, 184.82259527012252}, {kHigh, 1097.7696924609438}}},
    {3, 20, 1000, {{kLow, 69.650984760937405}, {kMillionth, 97.429146821170605}, {0.025, 192.56844286645821}, {0.5, 345.3323902530455}, {0.975, 702.98296168930187}, {kLess, 2658.4008017439855}, {kHigh, 7191.5460665008459}}},
    {5, 50, 100000, {{kLow, 7043.7466090815569}, {kMillionth, 8875.0645543258688}, {0.025, 13999.063674662104}, {0.5, 20270.354445960995}, {0.975, 30911.244634828876}, {kLess, 63094.758808551531}, {kHigh, 102386.69755306205}}},
    {2, 7, 0.5, {{kLow, 1.28402541676723e-10}, {kMillionth, 1.2840262116075314e-06}, {0.025, 0.032607119351660191}, {0.5, 0.9713890269240596}, {0.975, 8.0932627603172875}, {kLess, 217.38870372988907}, {kHigh, 3074.0642466672234}}},
    {60, 4, 300, {{kLow, 0.3975298747585615}, {kMillionth, 0.66204161532711026}, {0.025, 2.1038136553715256}, {0.5, 7.125249085047237}, {0.975, 49.734611180125405}, {kLess, 8524.3019584534813}, {kHigh, 852834.2815339868}}},
};

TEST(NoncentralFTails, EachTailIsMetAtTheReferenceQuantiles) {
  for (const Shape& s : kShapes) {
    for (const Point& pt : s.points) {
      SCOPED_TRACE(testing::Message() << "F(" << s.dfn << ", " << s.dfd << ", " << s.ncp << ") p = " << pt.p);
      const double lower = cdflib::NCFCDF(pt.x, s.dfn, s.dfd, s.ncp);
      const double upper = cdflib::NCFUPPER(pt.x, s.dfn, s.dfd, s.ncp);
      if (pt.p <= 0.5) {
        EXPECT_LE(RelativeError(lower, pt.p), 1e-10) << lower;
      } else {
        EXPECT_LE(RelativeError(upper, 1.0 - pt.p), 1e-10) << upper;
      }
      EXPECT_NEAR(lower + upper, 1.0, 1e-13);  // two sums of up to some thousand terms
    }
  }
}

TEST(NoncentralFTails, QuantilesReachBothFarTails) {
  for (const Shape& s : kShapes) {
    for (const Point& pt : s.points) {
      SCOPED_TRACE(testing::Message() << "F(" << s.dfn << ", " << s.dfd << ", " << s.ncp << ") p = " << pt.p);
      double x = -1.0, miss = -1.0;
      EXPECT_EQ(mNoncentralFQuantile(pt.p, s.dfn, s.dfd, s.ncp, x, miss), TailQuantileStatus::kFound);
      EXPECT_LE(RelativeError(x, pt.x), 1e-10) << x;
      EXPECT_LE(miss, 1e-12);
    }
  }
  double x = -1.0, miss = -1.0;
  EXPECT_EQ(mNoncentralFQuantile(0.0, 3.0, 8.0, 5.0, x, miss), TailQuantileStatus::kFound);
  EXPECT_EQ(x, 0.0);
}

// Where the first terms of the mixture lie below 1E-20 the lower tail is still
// summed (it came out 1.4E-33 where it is 1.0E-10); and a noncentrality below
// 1E-10 is the central F on both tails.
TEST(NoncentralFTails, SmallLowerTailsAndTheCentralCase) {
  EXPECT_LE(RelativeError(cdflib::NCFCDF(0.003049, 4.62, 10.55, 21.73), 1.0002159044195094e-10), 1e-10);
  // R: pf(2, 3, 20, lower.tail = FALSE)
  EXPECT_LE(RelativeError(cdflib::NCFUPPER(2.0, 3.0, 20.0, 5e-11), 0.14643880308662147), 1e-14);
  EXPECT_EQ(cdflib::NCFUPPER(0.0, 3.0, 20.0, 4.0), 1.0);
  EXPECT_EQ(cdflib::NCFUPPER(INFINITY, 3.0, 20.0, 4.0), 0.0);
}

// A noncentrality whose sum would need more than 1E7 terms a sweep (here the steps
// j - 1 of 5E19 would not even change j) gives not a number, not a hang.
TEST(NoncentralFTails, AnUnreachableSumIsNotANumber) {
  EXPECT_TRUE(std::isnan(cdflib::NCFCDF(1e20, 3.0, 20.0, 1e20)));
  EXPECT_TRUE(std::isnan(cdflib::NCFUPPER(1e20, 3.0, 20.0, 1e20)));
}

}  // namespace noncentral_f_tails_test
