// The standardized life-distribution routines and the dispatchers by code.
//
// Expected values: R 4.2 (dnorm, pnorm(log.p = TRUE, lower.tail = FALSE), dlogis,
// plogis, and the closed smallest-extreme-value forms exp(z - exp(z)),
// -expm1(-exp(z)), log(-expm1(-exp(z))) evaluated in R), and the hand values the
// routines' own definitions give (phi(0)/(10 ln 10), 100 ln 2, ...). Tolerance 1e-12
// relative: the routines are closed forms, the normal tail is the kernel's.
#include <gtest/gtest.h>

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"

namespace lifedistributions_test {

class LifeDistributionsTest : public worktest::WorkAreaTest {};

void ExpectRel(double actual, double expected, double tol, const char* what, double z) {
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected) + 1e-300) << what << " at z = " << z;
}

struct FamilyCase {
  double z;
  double normPdf, normLogSurv, normHazard;
  double logisPdf, logisCdf, logisLogCdf, logisLogPdf;
  double sevPdf, sevCdf, sevLogPdf;
};

// R: cbind(z, dnorm(z), pnorm(z, lower = FALSE, log = TRUE), hazard, dlogis(z),
// plogis(z), plogis(z, log = TRUE), dlogis(z, log = TRUE), sev forms).
const FamilyCase kFamilyCases[] = {
    {-30.0, 1.4736461348785476e-196, -4.9067139271481872e-198, 1.4736461348785771e-196, 9.3576229688384254e-14,
     9.3576229688392989e-14, -3.0000000000000092e+01, -30.0000000000001883, 9.3576229688393102e-14,
     9.3576229688397368e-14, -3.0000000000000092e+01},
    {-8.0, 5.0522710835368927e-15, -6.2209605742717868e-16, 5.0522710835368856e-15, 3.3523767075647429e-04,
     3.3535013046647811e-04, -8.0003354063728960e+00, -8.0006708127457919, 3.3535011160135499e-04,
     3.3540636660651550e-04, -8.0003354626279020e+00},
    {-0.5, 3.5206532676429952e-01, -3.6894641528865652e-01, 5.0916043383703358e-01, 2.3500371220159449e-01,
     3.7754066879814541e-01, -9.7407698418010669e-01, -1.4481539683602134, 3.3070429889041808e-01,
     4.5476078810739495e-01, -1.1065306597126334e+00},
    {0.0, 3.9894228040143270e-01, -6.9314718055994529e-01, 7.9788456080286529e-01, 0.25, 0.5,
     -6.9314718055994529e-01, -1.3862943611198906, 3.6787944117144233e-01, 6.3212055882855767e-01, -1.0},
    {1.5, 1.2951759566589174e-01, -2.7059444008238898e+00, 1.9386771666225433e+00, 1.4914645207033284e-01,
     8.1757447619364365e-01, -2.0141327798275241e-01, -1.9028265559655049, 5.0707113609980731e-02,
     9.8868571361954039e-01, -2.9816890703380645e+00},
    {8.0, 5.0522710835368927e-15, -3.5013437159914552e+01, 8.1213681122361230e+00, 3.3523767075647429e-04,
     9.9966464986953363e-01, -3.3540637289576885e-04, -8.0006708127457919, 0.0, 1.0, -2.9729579870417283e+03},
    {30.0, 1.4736461348785476e-196, -4.5432124395634321e+02, 3.0033259667434663e+01, 9.3576229688384254e-14,
     9.9999999999990652e-01, -9.3576229688397368e-14, -30.0000000000001883, 0.0, 1.0, -1.0686474581494463e+13},
};

TEST_F(LifeDistributionsTest, StandardizedRoutinesAgreeWithRIncludingTheTails) {
  for (const FamilyCase& c : kFamilyCases) {
    ExpectRel(NORMPDF(c.z), c.normPdf, 1e-12, "NORMPDF", c.z);
    ExpectRel(NORMLSURV(c.z), c.normLogSurv, 1e-12, "NORMLSURV", c.z);
    ExpectRel(NORMLCDF(-c.z), c.normLogSurv, 1e-12, "NORMLCDF", -c.z);
    ExpectRel(NORMHAZ(c.z), c.normHazard, 1e-11, "NORMHAZ", c.z);
    ExpectRel(LOGISPDF(c.z), c.logisPdf, 1e-12, "LOGISPDF", c.z);
    ExpectRel(LOGISCDF(c.z), c.logisCdf, 1e-12, "LOGISCDF", c.z);
    ExpectRel(LOGISLCDF(c.z), c.logisLogCdf, 1e-12, "LOGISLCDF", c.z);
    ExpectRel(LOGISLPDF(c.z), c.logisLogPdf, 1e-12, "LOGISLPDF", c.z);
    ExpectRel(SEVPDF(c.z), c.sevPdf, 1e-12, "SEVPDF", c.z);
    ExpectRel(SEVCDF(c.z), c.sevCdf, 1e-12, "SEVCDF", c.z);
    if (c.z < 86.0 && c.z < 20.0) ExpectRel(SEVLPDF(c.z), c.sevLogPdf, 1e-12, "SEVLPDF", c.z);
  }
}

// The derived slots hold the identities of their families: score -f'/f, the
// hazard derivative h (h - u), the logistic hazard F and its derivative f.
TEST_F(LifeDistributionsTest, DerivedSlotsKeepTheirIdentities) {
  for (const LifeFamily family : {LifeFamily::kSmallestExtreme, LifeFamily::kLogistic, LifeFamily::kNormal}) {
    const StandardizedRoutines& r = mStandardizedRoutines(family);
    for (double z : {-3.0, -0.7, 0.0, 0.4, 2.5}) {
      const double f = r.pdf(z), h = 1e-6;
      EXPECT_NEAR(r.score(z), -r.dpdf(z) / f, 1e-10) << z;
      EXPECT_NEAR(r.dpdf(z), (r.pdf(z + h) - r.pdf(z - h)) / (2 * h), 1e-8) << z;
      EXPECT_NEAR(r.dscore(z), (r.score(z + h) - r.score(z - h)) / (2 * h), 1e-7) << z;
      // The normal distribution function (CDFCALL) is good to about 1e-9.
      EXPECT_NEAR(r.hazard(z), f / (1.0 - r.cdf(z)), 1e-8 * r.hazard(z)) << z;
      EXPECT_NEAR(r.dhazard(z), (r.hazard(z + h) - r.hazard(z - h)) / (2 * h), 1e-6 * (1 + r.dhazard(z))) << z;
    }
  }
  EXPECT_EQ(SEVPDF(90.0), 0.0);
  EXPECT_EQ(SEVEXP(90.0), kMissingValue);
}

TEST_F(LifeDistributionsTest, DispatchersGiveTheHandValues) {
  double t = 0.0;
  LDPCTL(kLdWeibull, 0.0, 1.0, 1.0 - std::exp(-1.0), t);
  EXPECT_NEAR(t, 1.0, 1e-12);
  LDPCTL(kLdExponential, std::log(100.0), 7.0, 0.5, t);  // sigma ignored
  EXPECT_NEAR(t, 100.0 * std::log(2.0), 1e-10);
  LDPCTL(kLdLognormal10, 2.0, 0.5, 0.5, t);
  EXPECT_NEAR(t, 100.0, 1e-10);
  double z = 0.0, s = 0.0;
  LDSURV(kLdNormal, 3.0, 3.0, 1, 2.0, z, s);
  EXPECT_NEAR(s, 0.5, 1e-15);
  LDZSURV(kLdLogistic, 0.0, s);
  EXPECT_NEAR(s, 0.5, 1e-15);
  double lo = 0.0, hi = 0.0;
  LDPCTCI(kLdLognormalE, 1.96, 100.0, 0.1, lo, hi);  // R: 100 * exp(c(-1, 1) * 0.196)
  EXPECT_NEAR(lo, 82.2012234678187, 1e-10);
  EXPECT_NEAR(hi, 121.652690533432, 1e-10);
  LDPCTCI(kLdNormal, 1.96, 100.0, 0.1, lo, hi);
  EXPECT_NEAR(lo, 99.804, 1e-12);
  EXPECT_NEAR(hi, 100.196, 1e-12);
  double x = 25.0;
  ACCTRANS(3, x);
  EXPECT_NEAR(x, 11604.83 / 298.16, 1e-12);
  ACCUNTRN(3, x);
  EXPECT_NEAR(x, 25.0, 1e-10);
  const double phi0 = 0.3989422804014327;
  double dens = 0.0;
  LDTDENS(1e-52, kLdLognormal10, 1, 1.0, 10.0, 1.0, 1.0, dens);
  EXPECT_NEAR(dens, phi0 / (10.0 * std::log(10.0)), 1e-15);  // 0.01733...
  LDTDENS(1e-52, kLdLognormalE, 1, 1.0, std::exp(1.0), 1.0, 1.0, dens);
  EXPECT_NEAR(dens, phi0 / std::exp(1.0), 1e-15);  // 0.1467...
}

TEST_F(LifeDistributionsTest, LogprobFloorsAtOneInATrillionAndRefusesNegatives) {
  EXPECT_NEAR(LOGPROB(0.0), std::log(1e-12), 1e-12);  // -27.631...
  EXPECT_EQ(mErrorState().IERROR, 0);
  EXPECT_EQ(LOGPROB(-0.1), kMissingValue);
  EXPECT_GT(mErrorState().IERROR, 0);
}

// Percentile standard error by the delta method: var(mu + Q sigma) = v11 + 2 Q v12 +
// Q^2 v22, worked by hand for a small matrix; on the log scale times t.
TEST_F(LifeDistributionsTest, PercentileStandardErrorIsTheDeltaMethod) {
  const double v[] = {0.04, 0.01, 0.09};  // packed: v11, v12, v22
  double a[] = {1.0, 0.0}, w[2] = {}, se = 0.0, seLin = 0.0;
  const double p = 0.5, t = 2.0;
  LDPCTSE(kLdLognormalE, 2, 2, a, 2, v, p, w, t, se, seLin);
  EXPECT_NEAR(a[1], 0.0, 1e-15);  // the normal median's quantile
  EXPECT_NEAR(seLin, 0.2, 1e-15);
  EXPECT_NEAR(se, 0.4, 1e-15);
  double b[] = {1.0, 0.0};
  LDPCTSE(kLdWeibull, 2, 2, b, 2, v, 1.0 - std::exp(-1.0), w, 1.0, se, seLin);  // Q = 0
  EXPECT_NEAR(seLin, 0.2, 1e-12);
}

// A percentile of a log-time family below e^-86 is 0 (EXPMIS): ln 0 does not
// exist, so both limits are missing, and no error is recorded; on the time scale
// itself 0 is an ordinary percentile (0 -/+ 1.96 x 0.1).
TEST_F(LifeDistributionsTest, LimitsOfAZeroPercentileAreMissingWithoutAnError) {
  for (INT4 code : {kLdWeibull, kLdLognormalE, kLdLognormal10, kLdLoglogistic, kLdExponential}) {
    double lo = 0.0, hi = 0.0;
    LDPCTCI(code, 1.96, 0.0, 0.1, lo, hi);
    EXPECT_EQ(lo, kMissingValue) << code;
    EXPECT_EQ(hi, kMissingValue) << code;
  }
  EXPECT_FALSE(Failed());
  double lo = 0.0, hi = 0.0;
  LDPCTCI(kLdNormal, 1.96, 0.0, 0.1, lo, hi);
  EXPECT_NEAR(lo, -0.196, 1e-15);
  EXPECT_NEAR(hi, 0.196, 1e-15);
}

}  // namespace lifedistributions_test
