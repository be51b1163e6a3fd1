// Normal, t and chi-square quantiles against reference values computed in R 4.2
// (Debian's r-base-core) and printed with sprintf("%.17g", ...); the argument and
// fault returns.
#include <gtest/gtest.h>

#include <cmath>

#include "kernels/Quantiles.h"
#include "kernel_test_support.h"
#include "qvxservice.h"

namespace {

using kerneltest::kMissing;

class QuantilesTest : public kerneltest::KernelTest {};

TEST_F(QuantilesTest, PolyevMatchesNormalQuantiles) {
  // R: qnorm(P). AS 70 is published as accurate to about 1.5e-8 in the deviate
  // for 1e-20 <= P <= 1 - 1e-20.
  const struct {
    double P, z;
  } cases[] = {
      {0.975, 1.9599639845400536},  {0.025, -1.9599639845400538}, {0.9, 1.2815515655446008},
      {0.3, -0.52440051270804067},  {0.001, -3.0902323061678132}, {1e-10, -6.3613409024040557},
      {1e-19, -9.0132711531266754}, {1 - 1e-10, 6.3613408896974208},
  };
  for (const auto& c : cases) {
    INT4 fault = -1;
    EXPECT_NEAR(POLYEV(c.P, fault), c.z, 1.5e-8) << "P = " << c.P;
    EXPECT_EQ(fault, 0);
  }
}

TEST_F(QuantilesTest, PolyevCentreAndBeyondItsRange) {
  const struct {
    double P, z;
    INT4 fault;
  } cases[] = {
      {0.5, 0.0, 0},        {0.0, -1.0e35, 1},       {5e-21, -1.0e35, 1},
      {1.0, 1.0e35, 1},     {1.0 - 1e-21, 1.0e35, 1},  // 1 - 1e-21 is 1 in double precision
  };
  for (const auto& c : cases) {
    INT4 fault = -1;
    EXPECT_EQ(POLYEV(c.P, fault), c.z) << "P = " << c.P;
    EXPECT_EQ(fault, c.fault) << "P = " << c.P;
  }
}

TEST_F(QuantilesTest, PinvThroughTheLibraryQuantile) {
  // R: qnorm(p); AS 241 is good to about 1e-16 relative.
  const struct {
    double p, z;
  } cases[] = {{1e-300, -37.047096299361201}, {0.025, -1.9599639845400538}, {0.8, 0.84162123357291441}};
  for (const auto& c : cases) EXPECT_NEAR(PINV(c.p), c.z, 1e-15 * std::fabs(c.z)) << "p = " << c.p;
  ExpectNothingReported();

  for (double p : {0.0, 1.0, -0.5, 2.0}) {
    Clear();
    EXPECT_EQ(PINV(p), kMissing) << "p = " << p;
    ExpectHeld(63, 4);
  }
}

TEST_F(QuantilesTest, Tcrit2MatchesStudentQuantiles) {
  // R: qt(P / 2, N, lower.tail = FALSE). One and two degrees of freedom have
  // closed forms, exact to rounding (1e-14 relative). Above that ACM 396's
  // expansion gives about six significant digits (1e-6 relative), and near t = 0
  // the 1.5e-8 absolute error of the AS 70 deviate it starts from shows (2e-8).
  const struct {
    double P;
    INT4 N;
    double t;
  } closedForm[] = {
      {0.05, 1, 12.706204736174707},
      {0.001, 1, 636.61924876871956},
      {0.05, 2, 4.3026527297494637},
      {0.001, 2, 31.599054576443617},
  };
  for (const auto& c : closedForm) EXPECT_NEAR(TCRIT2(c.P, c.N), c.t, 1e-14 * c.t) << c.P << ", " << c.N;

  const struct {
    double P;
    INT4 N;
    double t;
  } expansion[] = {
      {0.05, 3, 3.1824463052837091},  {0.3, 3, 1.2497781050332242},      {0.05, 4, 2.7764451051977943},
      {1e-8, 4, 156.49780870197873},  {1e-6, 5, 28.478473462984201},     {0.05, 6, 2.4469118511449692},
      {0.01, 10, 3.1692726726169504}, {0.999, 7, 0.0012987305550742464}, {1e-10, 30, 9.6673517624925562},
      {0.2, 50, 1.2987136941948099},  {0.05, 1000, 1.9623390808264078},  {0.05, 100000, 1.959987707534609},
  };
  for (const auto& c : expansion) EXPECT_NEAR(TCRIT2(c.P, c.N), c.t, 1e-6 * c.t + 2e-8) << c.P << ", " << c.N;
}

TEST_F(QuantilesTest, TcritOneAndTwoTails) {
  double result = -1.0;
  TCRIT(0.025, 10, 1, result);
  EXPECT_EQ(result, TCRIT2(0.05, 10));
  TCRIT(0.05, 10, 2, result);
  EXPECT_EQ(result, TCRIT2(0.05, 10));
  // An upper-tail probability above one half has its critical value below 0
  // (R: qt(0.975, 10, lower.tail = FALSE)); one half gives 0.
  TCRIT(0.975, 10, 1, result);
  EXPECT_NEAR(result, -2.2281388519862739, 1e-6 * 2.23 + 2e-8);
  TCRIT(0.5, 10, 1, result);
  EXPECT_EQ(result, 0.0);
  ExpectNothingReported();
}

TEST_F(QuantilesTest, TcritRefusesImpossibleArguments) {
  const struct {
    double p;
    INT4 df, tails;
  } cases[] = {{0.05, 0, 2}, {0.05, -3, 1}, {1.0, 5, 2}, {0.0, 5, 1}, {-0.1, 5, 2}, {1.5, 5, 1}, {2.0, 5, 3}};
  for (const auto& c : cases) {
    Clear();
    double result = 123.0;
    TCRIT(c.p, c.df, c.tails, result);
    EXPECT_EQ(result, 0.0) << c.p << ", " << c.df;
    ExpectHeld(24, 4);
  }
}

TEST_F(QuantilesTest, TcritUnknownTailsCodeIsAnInternalError) {
  for (INT4 tails : {0, 3}) {
    Clear();
    double result = 123.0;
    TCRIT(0.05, 10, tails, result);
    EXPECT_EQ(result, 123.0);  // left as it was
    ExpectInternalError("070200");
  }
}

TEST_F(QuantilesTest, TquantIsTheLowerTailQuantile) {
  EXPECT_EQ(TQUANT(0.025, 10), -TCRIT2(0.05, 10));
  EXPECT_EQ(TQUANT(0.5, 10), 0.0);
  // R: qt(0.975, 10)
  EXPECT_NEAR(TQUANT(0.975, 10), 2.2281388519862739, 1e-6 * 2.23 + 2e-8);
}

TEST_F(QuantilesTest, ChiquantMatchesChiSquareQuantiles) {
  // q <- qchisq(P, V) and dchisq(q, V). AS 91 stops when its last correction is
  // at most 5e-7 relative, and the incomplete gamma ratio it inverts (AS 32) is
  // good to 1e-8 in probability, which moves the quantile by 1e-8 / density: the
  // tolerance is the sum. The cases run through each starting value (small
  // chi-square, V <= 0.32, Wilson-Hilferty), both probability limits and large V.
  const struct {
    double P, V, x, density;
  } cases[] = {
      {0.95, 1, 3.841458820694124, 0.029819461105429833},
      {0.05, 10, 3.9402991361190605, 0.043765356239505962},
      {0.5, 2, 1.3862943611198906, 0.25},
      {0.01, 2.5, 0.056212054834822126, 0.21960513674350127},
      {0.5, 0.2, 0.0011867822089204512, 42.10800787962026},
      {0.9, 0.1, 0.15263422781837696, 0.2741367167709412},
      {0.999, 0.3, 7.5552071455606704, 0.00059420220283473051},
      {0.01, 0.5, 1.3499395859116945e-08, 185193.47181097785},
      {0.3, 0.01, 2.9948907893113245e-105, 5.0085298781292979e+101},
      {0.000002, 3, 0.00038386112695406829, 0.0078147264146775468},
      {0.999998, 1, 22.595042659759855, 1.041003789046257e-06},
      {0.000002, 100, 47.698730273030506, 1.1313103864326639e-06},
      {0.999998, 100, 179.17391659696034, 4.6530559859024506e-07},
      {0.5, 1000, 999.33341240338098, 0.0089240914581787817},
      {0.99, 1e5, 101043.31473677837, 5.9185200784187132e-05},
      {0.1, 1e6, 998188.04118416843, 0.00012424619639667448},
  };
  for (const auto& c : cases) {
    INT4 fault = -1;
    EXPECT_NEAR(CHIQUANT(c.P, c.V, fault), c.x, 5e-7 * c.x + 1e-8 / c.density) << "P = " << c.P << ", V = " << c.V;
    EXPECT_EQ(fault, 0);
  }
  ExpectNothingReported();
}

TEST_F(QuantilesTest, ChiquantFaults) {
  const struct {
    double P, V;
    INT4 fault;
  } cases[] = {
      {0.000001, 5, 1}, {0.9999985, 5, 1}, {0.000001, 0, 1},  // the probability is tested first
      {0.5, 0, 2},      {0.5, -3, 2},
  };
  for (const auto& c : cases) {
    INT4 fault = -1;
    EXPECT_EQ(CHIQUANT(c.P, c.V, fault), -1.0) << "P = " << c.P << ", V = " << c.V;
    EXPECT_EQ(fault, c.fault) << "P = " << c.P << ", V = " << c.V;
  }
  ExpectNothingReported();
}

}  // namespace
