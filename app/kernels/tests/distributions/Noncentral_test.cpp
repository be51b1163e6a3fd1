// The noncentral t, F and chi-square distribution functions and the central F.
// References (reference_values.py beside this file, mpmath 1.3 at 30 digits):
// the noncentral t by numerical integration of Phi(t sqrt(u/df) - delta) over the
// chi-square(df) density of u, a method independent of the series summed here;
// the noncentral F by its Poisson mixture of regularized betainc values, summed
// far past the weights that matter; the noncentral chi-square by numerical
// integration of its Bessel-function density. Tolerances: 1.0E-10 relative for
// the t and the chi-square, 1.0E-9 for the F.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "accuracy.h"
#include "kernels/FDistribution.h"
#include "kernels/IncompleteBeta.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/NoncentralT.h"
#include "kernels/NormalTail.h"

namespace noncentral_test {

using namespace cdflib;
using distkerneltest::RelativeError;

struct TCase {
  double t, df, delta, expected;
};

const TCase kTCases[] = {
    {1, 10, 0, 0.82955343384897007},
    {-1, 10, 0, 0.17044656615102993},
    {2.5, 5, 1, 0.86344365559700154},
    {-1.5, 8, 1, 0.01043097977094924},
    {20, 20, 20, 0.46078309489899},
    {3, 3.5, 2.5, 0.56759148730147091},
    {10, 30, 10, 0.47539709542097541},
    {35, 50, 30, 0.90992601926052252},
    {-2, 15, -3, 0.83432965374881685},
    {0.5, 1, 5, 7.6672308522731848e-06},
    {40, 10, 30, 0.8440851583866924},
    {25, 100, 25, 0.4846204075175628},
    {-1, 12, -30, 1},
    {2, 4, -2, 0.99955559535158911},
    {30, 25, 29.5, 0.50960734765865812},
    {0.01, 6, 0.3, 0.38575314936758054},
};

struct FCase {
  double f, dfn, dfd, lambda, expected;
};

const FCase kFCases[] = {
    {1, 3, 10, 0, 0.56766279697830291},
    {2, 3, 10, 1.5, 0.67717011330667942},
    {2.5, 4, 20, 10, 0.32001635308148574},
    {1.2, 5, 15, 1e-10, 0.64421988168196742},
    {161.4476, 1, 1, 0, 0.94999999401690793},
    {3, 2.5, 7.5, 25, 0.020086972992186342},
    {1.5, 10, 40, 100, 3.2304210783550377e-10},
    {0.8, 2, 50, 5, 0.09954846816586202},
    {0.2, 6, 6, 3, 0.011395391165627017},
    {5, 1, 200, 40, 2.3933871068326603e-05},
    {1, 7, 7, 0, 0.5},
    {0.5, 30, 3, 0.5, 0.13034152878922139},
};

struct ChiCase {
  double x, df, lambda, expected;
};

const ChiCase kChiCases[] = {
    {3, 2, 1, 0.62064365321954362},
    {10, 4, 5, 0.6382288595823109},
    {50, 10, 30, 0.80809496162872629},
    {200, 5, 150, 0.9593083458777204},
    {0.5, 3, 0.7, 0.059123018595862116},
    {2, 1, 1.5, 0.57097919535561614},
    {30, 2.5, 12.25, 0.96453900073969157},
    {1002000, 2, 1e6, 0.84110283577626765},
    {999000, 3, 1e6, 0.30814146660940628},
    {1e4, 100, 9e3, 0.99999811354120904},
};

TEST(NoncentralT, AgainstNumericalIntegration) {
  // The result adds the normal tail Phi(-delta) of AS 66, good to about 1.0E-8
  // absolute; the series is held to 1.0E-10 relative once the normal tail's own
  // error (against the C library's erfc) is allowed for.
  for (const TCase& c : kTCases) {
    INT4 fault = -1;
    const double p = NCTCDF(c.t, c.df, c.delta, fault);
    const double del = c.t < 0.0 ? -c.delta : c.delta;
    const double tailError = std::fabs(NORMTAIL(del, 1) - 0.5 * std::erfc(del / std::sqrt(2.0)));
    EXPECT_EQ(fault, 0);
    EXPECT_LE(std::fabs(p - c.expected), 1.0E-10 * c.expected + tailError)
        << c.t << " " << c.df << " " << c.delta << ": " << p;
  }
}

TEST(NoncentralT, CentralCaseZeroAndFaults) {
  // delta = 0 is the central t: 1/2 + I_x(1/2, df/2)/2 for t > 0; the published
  // 97.5% points (df 1, 5, 30) give 0.975.
  const double points[][2] = {{1, 12.706205}, {5, 2.570582}, {30, 2.042272}};
  for (const auto& pt : points) {
    INT4 fault = -1;
    EXPECT_NEAR(NCTCDF(pt[1], pt[0], 0.0, fault), 0.975, 1.0E-7) << pt[0];
    EXPECT_NEAR(NCTCDF(-pt[1], pt[0], 0.0, fault), 0.025, 1.0E-7) << pt[0];
  }
  for (double t : {0.3, 1.0, 4.0}) {
    const double df = 7.5;
    const double x = t * t / (t * t + df);
    INT4 fault = -1;
    const double expected = 0.5 + 0.5 * INCBETAFN(x, 0.5, df / 2.0, 0.0, fault);
    EXPECT_LE(RelativeError(NCTCDF(t, df, 0.0, fault), expected), 1.0E-15) << t;
  }
  // t = 0 gives Phi(-delta) exactly.
  for (double delta : {-3.0, 0.0, 1.5, 40.0}) {
    INT4 fault = -1;
    EXPECT_EQ(NCTCDF(0.0, 9.0, delta, fault), NORMTAIL(delta, 1)) << delta;
  }
  // df <= 0: 0 with fault 2.
  INT4 fault = -1;
  EXPECT_EQ(NCTCDF(1.0, 0.0, 1.0, fault), 0.0);
  EXPECT_EQ(fault, 2);
  EXPECT_EQ(NCTCDF(1.0, -3.0, 1.0, fault), 0.0);
  EXPECT_EQ(fault, 2);
  // A noncentrality whose Poisson weights lie far from 0 still converges:
  // delta = 60 at its median is near 1/2, where summing from j = 0 would stop at
  // a partial sum.
  const double p = NCTCDF(61.0, 500.0, 60.0, fault);
  EXPECT_EQ(fault, 0);
  EXPECT_GT(p, 0.3);
  EXPECT_LT(p, 0.7);
}

// Noncentralities from 40 to 1.3E+8 (the Poisson weights peak at delta^2/2, up to
// 8.4E+15), where the sum from the peak outward needs some 40 delta terms: at
// 1E+7 it came out 4 % low, at 5E+7 above 1, and from 1E+8 on it ran for
// minutes. References: mpmath 1.3 at 40 digits, integrating Phi(t sqrt(u/df) -
// delta) over the chi-square(df) density of u as above, with breakpoints about
// the step at u = df (delta/t)^2 (ref_large_ncp.py beside this file). R's pt() is
// no reference here: past a noncentrality of 37.62 it gives a normal
// approximation, 0.45549 for 0.44049 at t = delta = 1E+6 with df 10. At t =
// c delta the values tend to P(V > df / c^2), V chi-square(df): 0.2625874,
// 0.4404933, 0.5254456 and 0.7306791 for c = 0.9, 1, 1.05 and 1.2 with df 10.
const TCase kLargeNoncentralityCases[] = {
    {90000, 10, 1e5, 0.26258738398295633},
    {100000, 10, 1e5, 0.44049328515294611},
    {105000, 10, 1e5, 0.525445612491801},
    {120000, 10, 1e5, 0.73067912585952266},
    {900000, 10, 1e6, 0.26258738372502566},
    {1000000, 10, 1e6, 0.44049328506608976},
    {1050000, 10, 1e6, 0.52544561248583455},
    {1200000, 10, 1e6, 0.73067912599239171},
    {9000000, 10, 1e7, 0.26258738372244639},
    {10000000, 10, 1e7, 0.44049328506522117},
    {10500000, 10, 1e7, 0.52544561248577493},
    {12000000, 10, 1e7, 0.73067912599372042},
    {45000000, 10, 5e7, 0.26258738372242135},
    {50000000, 10, 5e7, 0.44049328506521274},
    {52500000, 10, 5e7, 0.52544561248577437},
    {60000000, 10, 5e7, 0.7306791259937333},
    {90000000, 10, 1e8, 0.26258738372242058},
    {100000000, 10, 1e8, 0.44049328506521251},
    {105000000, 10, 1e8, 0.52544561248577426},
    {120000000, 10, 1e8, 0.73067912599373364},
    {108000000, 10, 1.2e8, 0.26258738372242046},
    {120000000, 10, 1.2e8, 0.44049328506521246},
    {126000000, 10, 1.2e8, 0.52544561248577426},
    {144000000, 10, 1.2e8, 0.73067912599373375},
    {117000000, 10, 1.3e8, 0.26258738372242046},
    {130000000, 10, 1.3e8, 0.44049328506521246},
    {136500000, 10, 1.3e8, 0.52544561248577426},
    {156000000, 10, 1.3e8, 0.73067912599373375},
    {39.9, 10, 39.9, 0.44103804020746445},
    {40.1, 10, 40.1, 0.44103268148278812},
    {38.95, 1, 41, 0.29266889014484293},
    {125, 3.5, 250, 0.0047188044460847369},
    {6000, 10, 3000, 0.99087569447034174},
    {19600, 100, 2e4, 0.36894465896299744},
    {1010000, 1e4, 1e6, 0.91891576386388085},
    {1300, 0.5, 1e3, 0.33522449538979243},
    {6000, 10, 1e4, 0.001959161903525256},
    {3000000, 10, 1e7, 3.1845795177223068e-19},
    {4000000, 2, 1e6, 0.9394130628134244},
    {1000000, 10, -1e6, 1},
    {40000000, 3, -5e7, 1},
    {100500, 1e6, 1e5, 0.99999999999904277},
    {-1000000, 10, -1e6, 0.55950671493391024},
    {-9000000, 10, -1e7, 0.73741261627755361},
    {-360000, 2.5, -3e5, 0.46996475265704912},
    {-1000000, 10, 1e6, 0},
    {30, 10, 60, 1.9448647165141711e-05},
    {100010, 1e8, 1e5, 0.91926112629565504},
    {9999000, 1e9, 1e7, 3.8659025849986194e-06},
    {1000300, 1e7, 1e6, 0.91006298348204473},
};

TEST(NoncentralT, LargeNoncentralities) {
  for (const TCase& c : kLargeNoncentralityCases) {
    INT4 fault = -1;
    const double p = NCTCDF(c.t, c.df, c.delta, fault);
    EXPECT_EQ(fault, 0) << c.t << " " << c.df << " " << c.delta;
    EXPECT_LE(RelativeError(p, c.expected), 1.0E-12) << c.t << " " << c.df << " " << c.delta << ": " << p;
  }
}

// Poisson weights peaking at delta^2/2 >= 2^53, where a step of one no longer
// moves the index, cannot be summed: the series is not started, the normal part
// alone is returned (Phi(-delta) on either side of t = 0: exactly 0 for these
// positive deltas, 1 for the negative one) with the fault of a cut-short sum, and
// no division by zero or overflow is raised on the way, at either far end or
// between.
TEST(NoncentralT, NoncentralityTooLargeToSum) {
  for (double delta : {2.0E8, -2.0E8, 1.0E10, 1.0E20}) {
    for (double t : {-1.0E30, -0.5, 0.5, 2.0, 1.0E30}) {
      std::feclearexcept(FE_ALL_EXCEPT);
      INT4 fault = -1;
      EXPECT_EQ(NCTCDF(t, 3.0, delta, fault), delta > 0.0 ? 0.0 : 1.0) << delta << " " << t;
      EXPECT_EQ(fault, 1) << delta << " " << t;
      EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW)) << delta << " " << t;
    }
  }
}

TEST(FDistribution, AgainstPoissonMixture) {
  for (const FCase& c : kFCases) {
    const double p = NCFCDF(c.f, c.dfn, c.dfd, c.lambda);
    EXPECT_LE(RelativeError(p, c.expected), 1.0E-9) << c.f << " " << c.dfn << " " << c.dfd << " " << c.lambda;
    if (c.lambda == 0.0) {
      EXPECT_LE(RelativeError(FCDF(c.f, c.dfn, c.dfd), c.expected), 1.0E-13) << c.f;
    }
  }
}

TEST(FDistribution, CentralIdentitiesAndLimits) {
  for (double d : {0.1, 1.0, 2.5, 40.0, 1.0E4}) EXPECT_NEAR(FCDF(1.0, d, d), 0.5, 1.0E-15) << d;
  // F(1, d) is t(d) squared: P(F <= t^2) = 2 P(T <= t) - 1.
  for (double t : {0.5, 2.0, 7.0}) {
    INT4 fault = 0;
    EXPECT_LE(RelativeError(FCDF(t * t, 1.0, 12.0), 2.0 * NCTCDF(t, 12.0, 0.0, fault) - 1.0), 1.0E-13) << t;
  }
  for (double f : {0.0, -2.0}) {
    EXPECT_EQ(FCDF(f, 3.0, 4.0), 0.0);
    EXPECT_EQ(NCFCDF(f, 3.0, 4.0, 2.0), 0.0);
  }
  // A noncentrality below 1.0E-10 (negative included) is the central F exactly.
  for (double lambda : {0.0, -1.0, 1.0E-11}) EXPECT_EQ(NCFCDF(2.0, 3.0, 8.0, lambda), FCDF(2.0, 3.0, 8.0));
  // 1.0E-10 takes the noncentral path and agrees to the size of the noncentrality.
  EXPECT_NEAR(NCFCDF(2.0, 3.0, 8.0, 1.0E-10), FCDF(2.0, 3.0, 8.0), 1.0E-10);
  // The upper tail formed as 1 - P cannot fall below about 1.1E-16.
  EXPECT_EQ(1.0 - FCDF(1.0E8, 5.0, 5.0), 0.0);
}

TEST(NoncentralChiSquare, AgainstNumericalIntegration) {
  // The central Poisson weight exp(-m + c ln m - ln Gamma(c + 1)), m = lambda/2,
  // loses about m ln m units of rounding to the cancellation of its exponent: the
  // tolerance is 1.0E-10 relative or that, whichever is larger.
  for (const ChiCase& c : kChiCases) {
    INT4 fault = -1;
    const double p = NCCHICDF(c.x, c.df, c.lambda, fault);
    const double m = c.lambda / 2.0;
    const double tol = std::max(1.0E-10, 4.0E-16 * m * std::log(m));
    EXPECT_EQ(fault, 0);
    EXPECT_LE(RelativeError(p, c.expected), tol) << c.x << " " << c.df << " " << c.lambda << ": " << p;
  }
}

TEST(NoncentralChiSquare, CentralCaseLimitsAndCap) {
  INT4 fault = -1;
  for (double lambda : {0.0, -2.0, 1.0E-10}) {
    EXPECT_EQ(NCCHICDF(3.5, 4.0, lambda, fault), CHICDF(3.5, 4.0));
    EXPECT_EQ(fault, 0);
  }
  EXPECT_EQ(NCCHICDF(0.0, 4.0, 3.0, fault), 0.0);
  EXPECT_EQ(NCCHICDF(-1.0, 4.0, 3.0, fault), 0.0);
  // The cap on the terms grows with the spread of the Poisson weights: a
  // noncentrality of 1.0E+9 still converges, one standard deviation above the
  // mean at about Phi(1) = 0.8413 (the skewness is of order 1.0E-4).
  const double lambda = 1.0E9;
  const double p = NCCHICDF(lambda + 2.0 * std::sqrt(lambda), 2.0, lambda, fault);
  EXPECT_EQ(fault, 0);
  EXPECT_NEAR(p, 0.841344746, 1.0E-3);
}

}  // namespace noncentral_test
