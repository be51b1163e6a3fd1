// The incomplete gamma ratio and the gamma and chi-square distribution functions:
// P(a, x) and Q(a, x) against mpmath 1.3's regularized gammainc at 40 digits
// (reference_values.py beside this file), in every region of the method: a below
// 1 (a = 1/2, the small-x series with both closing forms, the continued
// fraction), the finite sums for whole and half-whole a, the Taylor series, the
// continued fraction and the asymptotic series beside them, Temme's expansions
// near x = a for large a, and the limits. Tolerance 1.0E-13 relative (TOMS 654 at
// its first accuracy level), 1.0E-12 in the Temme band.
#include <gtest/gtest.h>

#include <cmath>

#include "accuracy.h"
#include "kernels/ErrorFunctions.h"
#include "kernels/IncompleteGamma.h"

namespace incomplete_gamma_test {

using namespace cdflib;
using distkerneltest::RelativeError;

struct GammaCase {
  double a, x;
  double p, q;
};

const GammaCase kGammaCases[] = {
    {0.5, 0.1, 0.345279153981423, 0.65472084601857705},
    {0.5, 0.2499, 0.52041198637092378, 0.47958801362907616},
    {0.5, 0.25, 0.52049987781304652, 0.47950012218695348},
    {0.5, 3, 0.98569412156457037, 0.01430587843542964},
    {0.5, 30, 0.99999999999999056, 9.4857375710738478e-15},
    {0.3, 0.1, 0.54591284959179653, 0.45408715040820352},
    {0.01, 0.1, 0.98186468394901261, 0.018135316050987345},
    {0.9, 0.5, 0.4444064959610271, 0.5555935040389729},
    {0.1, 0.9, 0.97160690460097088, 0.028393095399029081},
    {0.7, 1.1, 0.78777584284017499, 0.21222415715982498},
    {0.2, 50, 1, 1.8090201249659861e-24},
    {1e-10, 1e-3, 0.99999999936684603, 6.3315393622138768e-10},
    {0.999, 1.0999, 0.66750550004454512, 0.33249449995545488},
    {1, 0.5, 0.39346934028736658, 0.60653065971263342},
    {3, 5, 0.87534798051691887, 0.12465201948308115},
    {4.5, 10, 0.98208759547015667, 0.017912404529843273},
    {3, 40, 0.99999999999999645, 3.5728659287002262e-15},
    {2.7, 1, 0.11816076225543161, 0.8818392377445684},
    {5.5, 2, 0.030082976121226051, 0.96991702387877399},
    {2.7, 15, 0.99997788213381145, 2.2117866188574214e-05},
    {15.3, 33, 0.99978886979872217, 0.00021113020127782033},
    {19.9, 19, 0.44837001342853433, 0.55162998657146567},
    {10, 9.99, 0.54081856129118466, 0.45918143870881528},
    {19.5, 25, 0.88848373163706884, 0.11151626836293112},
    {12, 30.5, 0.99995391237193509, 4.6087628064930644e-05},
    {100, 100, 0.5132987982791487, 0.48670120172085135},
    {100, 100.002, 0.513378519475026, 0.486621480524974},
    {100, 100.05, 0.51529134172401536, 0.48470865827598464},
    {100, 110, 0.84172132993991289, 0.15827867006008708},
    {100, 70, 0.00043037259497989087, 0.99956962740502009},
    {100, 50, 3.2000653245851252e-10, 0.99999999967999342},
    {100, 150, 0.99999407545966457, 5.9245403354839159e-06},
    {25, 28, 0.74009581292273696, 0.25990418707726304},
    {1e4, 1.01e4, 0.84134875044717961, 0.15865124955282037},
    {1e6, 1e6, 0.50013298076087254, 0.49986701923912741},
    {1e6, 1.001e6, 0.84134478636834031, 0.15865521363165971},
    {20, 15, 0.12478121503252482, 0.87521878496747518},
    {20, 20.5, 0.57352470142056444, 0.42647529857943556},
    {40, 400, 1, 3.1432972673215568e-119},
};

TEST(IncompleteGamma, AgainstHighPrecisionValues) {
  for (const GammaCase& c : kGammaCases) {
    double p = -1.0, q = -1.0;
    INCGAMMA(c.a, c.x, p, q, 0);
    const bool temme = c.a >= 20.0 && std::fabs(c.x / c.a - 1.0) <= 0.4;
    const double tol = temme ? 1.0E-12 : 1.0E-13;
    EXPECT_LE(RelativeError(p, c.p), tol) << "P(" << c.a << ", " << c.x << ") = " << p << ", expected " << c.p;
    EXPECT_LE(RelativeError(q, c.q), tol) << "Q(" << c.a << ", " << c.x << ") = " << q << ", expected " << c.q;
    EXPECT_EQ(p, GAMCDF(c.x, c.a));
  }
}

TEST(IncompleteGamma, LowerAccuracyLevels) {
  // Level 2 is good to one unit of the 6th significant digit, level 3 of the 3rd.
  for (const GammaCase& c : kGammaCases) {
    for (INT4 sel : {1, 2, 7}) {
      double p = -1.0, q = -1.0;
      INCGAMMA(c.a, c.x, p, q, sel);
      const double tol = sel == 1 ? 1.0E-5 : 1.0E-2;
      EXPECT_LE(std::min(RelativeError(p, c.p), RelativeError(q, c.q)), tol) << c.a << " " << c.x << " " << sel;
    }
  }
}

TEST(IncompleteGamma, LimitsAndErrors) {
  struct Limit {
    double a, x;
    double p, q;
  };
  const Limit limits[] = {{2.5, 0.0, 0.0, 1.0}, {0.0, 3.0, 1.0, 0.0}, {200.0, 0.001, 0.0, 1.0},
                          {200.0, 5000.0, 1.0, 0.0}, {0.2, 800.0, 1.0, 0.0}};
  for (const Limit& l : limits) {
    double p = -1.0, q = -1.0;
    INCGAMMA(l.a, l.x, p, q, 0);
    EXPECT_EQ(p, l.p) << l.a << " " << l.x;
    EXPECT_EQ(q, l.q) << l.a << " " << l.x;
  }
  // Errors: p = 2, q as it was.
  const double errors[][2] = {{0.0, 0.0}, {-1.0, 2.0}, {2.0, -1.0}};
  for (const auto& e : errors) {
    double p = -1.0, q = -7.0;
    INCGAMMA(e[0], e[1], p, q, 0);
    EXPECT_EQ(p, 2.0);
    EXPECT_EQ(q, -7.0);
  }
  // The indeterminate case: a beyond 6.65E+28 right at x = a.
  double p = -1.0, q = -7.0;
  INCGAMMA(1.0E30, 1.0E30, p, q, 0);
  EXPECT_EQ(p, 2.0);
  EXPECT_EQ(GAMCDF(-1.0, 2.0), 0.0);
  EXPECT_EQ(GAMCDF(0.0, 2.0), 0.0);
  EXPECT_EQ(GAMCDF(1.0, -2.0), 2.0);  // the error value is passed on
}

TEST(IncompleteGamma, ChiSquareIdentities) {
  // One degree of freedom: erf(sqrt(x/2)); two: 1 - e^(-x/2), by the finite sum
  // for 2 <= x < 62; the complement of every pair sums to 1.
  for (double x : {0.01, 0.3, 0.49, 0.5, 1.0, 3.84, 10.0, 40.0}) {
    EXPECT_LE(RelativeError(CHICDF(x, 1.0), ERRFN(std::sqrt(x / 2.0))), 1.0E-15) << x;
  }
  for (double x : {2.0, 5.99, 20.0, 61.9}) {
    EXPECT_EQ(CHICDF(x, 2.0), 0.5 + (0.5 - std::exp(-x / 2.0))) << x;
  }
  for (const GammaCase& c : kGammaCases) {
    double p = 0.0, q = 0.0;
    INCGAMMA(c.a, c.x, p, q, 0);
    EXPECT_NEAR(p + q, 1.0, 2.3E-16) << c.a << " " << c.x;
  }
  // Published 95% points of the chi-square distribution (df 1, 5, 10, 30, 100).
  const double points[][2] = {{1, 3.841459}, {5, 11.070498}, {10, 18.307038}, {30, 43.772972}, {100, 124.342113}};
  for (const auto& pt : points) EXPECT_NEAR(CHICDF(pt[1], pt[0]), 0.95, 1.0E-7) << pt[0];
}

TEST(IncompleteGamma, SmallShapeRoutine) {
  // INCGAMSMALLA agrees with INCGAMMA for 0 <= a <= 1, given r = e^-x x^a / Gamma(a).
  const double shapes[] = {0.5, 0.05, 0.3, 0.999, 1.0};
  const double points[] = {0.01, 0.2, 0.9, 1.09, 1.2, 5.0, 30.0};
  for (double a : shapes) {
    for (double x : points) {
      const double r = std::exp(a * std::log(x) - x) / GAMMAFN(a);
      double p = 0.0, q = 0.0, p0 = 0.0, q0 = 0.0;
      INCGAMSMALLA(a, x, r, p, q, 1.0E-15);
      INCGAMMA(a, x, p0, q0, 0);
      EXPECT_LE(RelativeError(p, p0), 1.0E-13) << a << " " << x;
      EXPECT_LE(RelativeError(q, q0), 1.0E-13) << a << " " << x;
    }
  }
  double p = -1.0, q = -1.0;
  INCGAMSMALLA(0.0, 2.0, 0.0, p, q, 1.0E-15);
  EXPECT_EQ(p, 1.0);
  EXPECT_EQ(q, 0.0);
  INCGAMSMALLA(0.5, 0.0, 0.0, p, q, 1.0E-15);
  EXPECT_EQ(p, 0.0);
  EXPECT_EQ(q, 1.0);
}

}  // namespace incomplete_gamma_test
