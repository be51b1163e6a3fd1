// Both tails of the noncentral chi-square and its quantiles, far out on either side,
// over degrees of freedom 1 to 200 and noncentralities 0 to 2000. The references are
// R 4.2's, from noncentral_chisq_reference.R beside this file: each tail summed as
// the Poisson mixture with every term in logs,
//   lse <- function(v) { m <- max(v); m + log(sum(exp(v - m))) }
//   j <- 0:max(200, ceiling(c + 60*sqrt(c) + 200))      # c = ncp/2
//   lse(dpois(j, c, log = TRUE) + pchisq(x, df + 2*j, lower.tail = !upper, log.p = TRUE))
// (pchisq(x, df, log.p = TRUE) alone for ncp = 0), and the quantile of p the root in
// log x of the lower tail's log minus log p (the upper tail's minus log(1 - p) above
// p = 0.5) by uniroot to 1E-14 and three Newton steps, printed with sprintf("%.17g").
// The search meets a tail to 1E-12 relatively and the sums agree with the mixture to
// about 1E-12; a quantile moves by the tail's relative error over d ln P / d ln x,
// which is at least 0.4 at these points: hence 1E-10 for the quantiles and for the
// tails at the references (the printed digits are 6 to 10).
#include <gtest/gtest.h>

#include <cmath>

#include "accuracy.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/TailQuantile.h"

namespace noncentral_chisq_tails_test {

using distkerneltest::RelativeError;

constexpr double kProbabilities[] = {1e-12, 1e-10, 1e-6, 0.025, 0.5, 0.975, 1 - 1e-6, 1 - 1e-10, 1 - 1e-12};
constexpr int kPoints = sizeof kProbabilities / sizeof kProbabilities[0];

struct Shape {
  double df, ncp;
  double x[kPoints];  // the quantile of each of kProbabilities
};

const Shape kShapes[] = {
    {1, 0, {1.5707963267948977e-24, 1.5707963267948935e-20, 1.5707963267957166e-12, 0.00098206911717525682, 0.45493642311957277, 5.0238861873148837, 23.928126976879472, 41.821456202982795, 50.844171332449164}},
    {1, 2000, {1420.3006018885799, 1471.4910306435852, 1597.4358474425899, 1828.5369507053786, 1999.9999999999998, 2179.1459669360115, 2447.7542378762505, 2609.4422842114332, 2678.6676427956113}},
    {3, 60, {1.0435503896283427, 2.699760866584703, 10.168974581119732, 35.208111447942663, 62.005518938582284, 96.443275877151279, 158.75427153841309, 201.67771747533635, 221.17940860209004}},
    {4.5899999999999999, 14.56, {0.00043217201960806391, 0.0032115805006513376, 0.16860003815978888, 6.0036445328640635, 18.187966941668961, 37.760131973613305, 78.67069046637701, 109.20830105011545, 123.51432568745807}},
    {17, 0.5, {0.32092347505039853, 0.55840971998841205, 1.753476025198843, 7.7886182195859819, 16.819665470795989, 31.071558934907266, 61.847734281085486, 85.614991373779887, 96.934873455592566}},
    {100.06, 1138.5799999999999, {801.43145395994259, 838.9652898149842, 932.22175605357927, 1106.3249492292214, 1237.6539029558007, 1376.5589379296384, 1587.6449386150284, 1716.1405515765196, 1771.4532622661004}},
    {200, 0, {89.772044060035199, 97.766184107591897, 118.87264139624574, 162.72798250184633, 199.33372983863092, 241.05789550631093, 309.83809198992327, 354.60100904220627, 374.49600347837207}},
    {200, 300, {262.54644734455155, 281.38226336591464, 329.58152552549035, 424.24488854576651, 499.08313270618316, 580.96533830557087, 709.98273718778626, 790.86706043151003, 826.17440338549466}},
    {2, 2000, {1421.2175684985989, 1472.4163692617294, 1598.3808046074905, 1829.5147969820739, 2001.0000833375052, 2180.1676469784288, 2448.8056702344802, 2610.5103292328886, 2679.7425369872199}},
    {50, 5, {8.6487572130098407, 10.788188739053574, 17.495182326266772, 35.651024141325365, 54.279128880985965, 78.443338671931798, 123.3317610675296, 155.07502890726767, 169.69111735143852}},
};

TEST(NoncentralChiSquareTails, EachTailIsMetAtTheReferenceQuantiles) {
  for (const Shape& s : kShapes) {
    for (int i = 0; i < kPoints; ++i) {
      const double p = kProbabilities[i], x = s.x[i];
      SCOPED_TRACE(testing::Message() << "chi-square(" << s.df << ", " << s.ncp << ") p = " << p);
      INT4 lowerFault = -1, upperFault = -1;
      const double lower = cdflib::NCCHICDF(x, s.df, s.ncp, lowerFault);
      const double upper = cdflib::NCCHIUPPER(x, s.df, s.ncp, upperFault);
      EXPECT_EQ(lowerFault, 0);
      EXPECT_EQ(upperFault, 0);
      if (p <= 0.5) {
        EXPECT_LE(RelativeError(lower, p), 1e-10) << lower;
      } else {
        EXPECT_LE(RelativeError(upper, 1.0 - p), 1e-10) << upper;
      }
      EXPECT_NEAR(lower + upper, 1.0, 1e-13);
    }
  }
}

TEST(NoncentralChiSquareTails, QuantilesReachBothFarTails) {
  for (const Shape& s : kShapes) {
    for (int i = 0; i < kPoints; ++i) {
      const double p = kProbabilities[i];
      SCOPED_TRACE(testing::Message() << "chi-square(" << s.df << ", " << s.ncp << ") p = " << p);
      double x = -1.0, miss = -1.0;
      EXPECT_EQ(mNoncentralChiSquareQuantile(p, s.df, s.ncp, x, miss), TailQuantileStatus::kFound);
      EXPECT_LE(RelativeError(x, s.x[i]), 1e-10) << x;
      EXPECT_LE(miss, 1e-12);
    }
  }
  double x = -1.0, miss = -1.0;
  EXPECT_EQ(mNoncentralChiSquareQuantile(0.0, 3.0, 5.0, x, miss), TailQuantileStatus::kFound);
  EXPECT_EQ(x, 0.0);
}

// The lower tails of chi-square(3, 60) that the sum lost when its first terms were
// below 1E-20 (it gave 0, 6.6E-84, 3.2E-60 and 2.0E-44), from the same script;
// R's pchisq(x, 3, 60) agrees to 3E-15. A noncentrality of 1E-10 or less is the
// central chi-square on both tails.
TEST(NoncentralChiSquareTails, SmallLowerTailsAndTheCentralCase) {
  const struct {
    double x, p;
  } small[] = {{0.00321158, 4.6130511828311248e-18},
               {0.05, 3.6539096534038321e-16},
               {0.3, 1.6292671801632473e-14},
               {1, 8.4156090749725772e-13}};
  for (const auto& c : small) {
    INT4 fault = -1;
    EXPECT_LE(RelativeError(cdflib::NCCHICDF(c.x, 3.0, 60.0, fault), c.p), 1e-12) << c.x;
    EXPECT_EQ(fault, 0);
  }
  INT4 fault = -1;
  // R: pchisq(250, 200, lower.tail = FALSE)
  EXPECT_LE(RelativeError(cdflib::NCCHIUPPER(250.0, 200.0, 1e-10, fault), 0.0093791316688260976), 1e-13);
  EXPECT_EQ(cdflib::NCCHIUPPER(0.0, 3.0, 4.0, fault), 1.0);
  EXPECT_EQ(cdflib::NCCHIUPPER(INFINITY, 3.0, 4.0, fault), 0.0);
  EXPECT_EQ(cdflib::NCCHIUPPER(3.0, 3.0, INFINITY, fault), 1.0);
}

// A noncentrality whose sum would need more than 1E7 terms a sweep is a fault, not
// a hang.
TEST(NoncentralChiSquareTails, AnUnreachableSumIsAFault) {
  INT4 fault = 0;
  EXPECT_TRUE(std::isnan(cdflib::NCCHICDF(1e20, 3.0, 1e20, fault)));
  EXPECT_EQ(fault, 1);
  EXPECT_TRUE(std::isnan(cdflib::NCCHIUPPER(1e20, 3.0, 1e20, fault)));
  EXPECT_EQ(fault, 1);
}

}  // namespace noncentral_chisq_tails_test
