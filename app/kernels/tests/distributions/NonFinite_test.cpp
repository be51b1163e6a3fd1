// Arguments that are not numbers, or infinite. Callers screen them, but the
// methods' loops stop on tolerances alone, so one that slipped through would run
// for ever: the incomplete ratios refuse them with their error codes, and the
// noncentral functions give their limits or not a number. Every call here must
// also return.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernels/FDistribution.h"
#include "kernels/IncompleteBeta.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/NoncentralT.h"

namespace non_finite_test {

using namespace cdflib;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INT4 BetaStatus(double a, double b, double x, double y) {
  double w = -1.0, w1 = -1.0;
  INT4 ierr = -1;
  INCBETA(a, b, x, y, w, w1, ierr);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(w1, 0.0);
  return ierr;
}

double GammaP(double a, double x) {
  double p = -1.0, q = -1.0;
  INCGAMMA(a, x, p, q, 0);
  return p;
}

TEST(NonFinite, IncompleteRatiosRefuse) {
  EXPECT_EQ(BetaStatus(kNaN, 3.0, 0.4, 0.6), 1);
  EXPECT_EQ(BetaStatus(50.0, kNaN, 0.4, 0.6), 1);
  EXPECT_EQ(BetaStatus(kInf, 3.0, 0.4, 0.6), 1);
  EXPECT_EQ(BetaStatus(50.0, kInf, 0.4, 0.6), 1);
  EXPECT_EQ(BetaStatus(50.0, 60.0, kNaN, 0.6), 3);
  EXPECT_EQ(BetaStatus(50.0, 60.0, 0.4, kNaN), 4);
  EXPECT_EQ(GammaP(kNaN, 3.0), 2.0);
  EXPECT_EQ(GammaP(3.0, kNaN), 2.0);
  EXPECT_EQ(GammaP(30.0, kNaN), 2.0);
  EXPECT_EQ(GammaP(kInf, 3.0), 0.0);
  GammaP(3.0, kInf);  // returns (not a number)
}

TEST(NonFinite, NoncentralFunctionsGiveLimitsOrNotANumber) {
  INT4 fault = -1;
  for (double v : {kNaN, kInf, -kInf}) {
    EXPECT_TRUE(std::isnan(NCFCDF(2.0, v, 4.0, 5.0))) << v;
    EXPECT_TRUE(std::isnan(NCFCDF(2.0, 3.0, v, 5.0))) << v;
    EXPECT_TRUE(std::isnan(NCCHICDF(3.0, v, 4.0, fault))) << v;
  }
  EXPECT_TRUE(std::isnan(NCTCDF(1.0, kNaN, 1.0, fault)));
  EXPECT_TRUE(std::isnan(NCTCDF(1.0, kInf, 1.0, fault)));
  EXPECT_EQ(NCTCDF(1.0, -kInf, 1.0, fault), 0.0);  // degrees of freedom <= 0
  EXPECT_EQ(fault, 2);
  EXPECT_TRUE(std::isnan(NCFCDF(kNaN, 3.0, 4.0, 5.0)));
  EXPECT_TRUE(std::isnan(NCFCDF(2.0, 3.0, 4.0, kNaN)));
  EXPECT_EQ(NCFCDF(kInf, 3.0, 4.0, 5.0), 1.0);
  EXPECT_EQ(NCFCDF(-kInf, 3.0, 4.0, 5.0), 0.0);
  EXPECT_EQ(NCFCDF(2.0, 3.0, 4.0, kInf), 0.0);
  EXPECT_TRUE(std::isnan(NCCHICDF(kNaN, 3.0, 4.0, fault)));
  EXPECT_TRUE(std::isnan(NCCHICDF(3.0, 3.0, kNaN, fault)));
  EXPECT_EQ(NCCHICDF(kInf, 3.0, 4.0, fault), 1.0);
  EXPECT_EQ(NCCHICDF(3.0, 3.0, kInf, fault), 0.0);
  EXPECT_TRUE(std::isnan(NCTCDF(kNaN, 3.0, 1.0, fault)));
  EXPECT_TRUE(std::isnan(NCTCDF(1.0, 3.0, kNaN, fault)));
  EXPECT_EQ(NCTCDF(kInf, 3.0, 1.0, fault), 1.0);
  EXPECT_EQ(NCTCDF(-kInf, 3.0, 1.0, fault), 0.0);
  EXPECT_EQ(NCTCDF(1.0, 3.0, kInf, fault), 0.0);
  EXPECT_EQ(NCTCDF(1.0, 3.0, -kInf, fault), 1.0);
  // The central F of a value that is not a number: INCBETA refuses it, giving 0.
  EXPECT_EQ(FCDF(kNaN, 3.0, 4.0), 0.0);
}

}  // namespace non_finite_test
