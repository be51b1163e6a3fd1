// The incomplete beta ratio: both tails against mpmath 1.3's regularized betainc
// at 40 digits, or the exact binomial tail where mpmath's series gives up
// (reference_values.py beside this file), in every region of the method: tiny
// parameters, the power series on either side, the shifts followed by the
// large-a expansion, the reduction of b below 40, the continued fraction and the
// expansion for both parameters large, and the borders between them (b x = 0.7,
// x = 0.3, a = b = 40 and 100). Each x has 20 binary places so that y = 1 - x is
// exact. Tolerance 1.0E-13 relative on each tail.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "accuracy.h"
#include "kernels/IncompleteBeta.h"

namespace incomplete_beta_test {

using namespace cdflib;
using distkerneltest::RelativeError;

struct BetaCase {
  double a, b, x;
  double w, w1;
};

const BetaCase kBetaCases[] = {
    {2, 1e-17, 0.30000019073486328, 5.6675025682282336e-19, 1},
    {1e-17, 2, 0.30000019073486328, 1, 5.0397235927812378e-18},
    {0.5, 0.5, 0.30000019073486328, 0.36901025205170851, 0.63098974794829144},
    {0.1, 0.9, 0.19999980926513672, 0.83902453277874378, 0.16097546722125625},
    {0.1, 0.9, 0.44999980926513672, 0.91248051623913706, 0.087519483760862937},
    {0.05, 0.9, 0.10000038146972656, 0.88409276998629738, 0.11590723001370257},
    {0.01, 0.5, 0.19999980926513672, 0.97168706577773412, 0.028312934222265922},
    {5, 0.5, 0.30000019073486328, 0.00069130565791429913, 0.99930869434208569},
    {0.5, 5, 0.39999961853027344, 0.97267698361226751, 0.027323016387732466},
    {0.5, 5, 0.050000190734863281, 0.51520964179015472, 0.48479035820984523},
    {0.5, 30, 0.19999980926513672, 0.99973168582140381, 0.00026831417859613958},
    {0.5, 10, 0.19999980926513672, 0.96309505620460512, 0.036904943795394864},
    {0.9, 12, 0.079999923706054688, 0.67418294033255133, 0.32581705966744867},
    {30, 0.5, 0.80000019073486328, 0.00026831417859613958, 0.99973168582140381},
    {0.5, 5, 0.30000019073486328, 0.93473785671131504, 0.06526214328868496},
    {0.5, 5, 0.29990005493164062, 0.93468382466736233, 0.06531617533263763},
    {1e-10, 1e-10, 0.30000019073486328, 0.49999999995763517, 0.50000000004236489},
    {0.2, 0.2, 0.99899959564208984, 0.86778801153776408, 0.13221198846223589},
    {5, 3, 0.10000038146972656, 0.00017650324442340215, 0.99982349675557658},
    {5, 30, 0.10000038146972656, 0.24959421602809237, 0.7504057839719076},
    {15, 5, 0.72000026702880859, 0.35021095201927688, 0.64978904798072312},
    {30, 5, 0.80000019073486328, 0.16186379303106427, 0.83813620696893576},
    {5, 7, 0.10000038146972656, 0.0027510103306165722, 0.99724898966938347},
    {5, 7, 0.099900245666503906, 0.0027387377174081353, 0.99726126228259182},
    {3, 39, 0.60000038146972656, 0.99999999999990774, 9.2237721755938919e-14},
    {50, 60, 0.39999961853027344, 0.12470517288517136, 0.87529482711482864},
    {40, 40, 0.5, 0.5, 0.5},
    {40, 40, 0.30000019073486328, 9.8336515363289209e-05, 0.99990166348463672},
    {100, 100, 0.5, 0.5, 0.5},
    {100, 100, 0.55000019073486328, 0.92161286202743609, 0.078387137972563956},
    {200, 200, 0.5, 0.5, 0.5},
    {200, 300, 0.40999984741210938, 0.67762568073641438, 0.32237431926358567},
    {1000, 1000, 0.48999977111816406, 0.18554718386152683, 0.8144528161384732},
    {1000, 1000, 0.44999980926513672, 3.6829021307512922e-06, 0.99999631709786929},
    {5000, 5000, 0.49499988555908203, 0.1586497151450347, 0.84135028485496532},
    {50, 60, 0.10000038146972656, 7.8383848983772624e-22, 1},
    {2000, 30, 0.89999961853027344, 2.6447703289803968e-56, 1},
    {1.5, 2.5, 0.98999977111816406, 0.99997969990602009, 2.0300093979852955e-05},
    {1e-3, 1e3, 9.5367431640625e-06, 0.99592213282556352, 0.0040778671744364763},
    {7.5, 1e4, 0.000499725341796875, 0.18027603191096764, 0.81972396808903236},
    {1.5, 1e6, 2.86102294921875e-06, 0.87405572160962175, 0.12594427839037822},
};

TEST(IncompleteBeta, AgainstHighPrecisionValues) {
  for (const BetaCase& c : kBetaCases) {
    double w = -1.0, w1 = -1.0;
    INT4 ierr = -1;
    const double y = 1.0 - c.x;
    INCBETA(c.a, c.b, c.x, y, w, w1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LE(RelativeError(w, c.w), 1.0E-13) << "I(" << c.a << ", " << c.b << ", " << c.x << ") = " << w;
    EXPECT_LE(RelativeError(w1, c.w1), 1.0E-13) << "1 - I(" << c.a << ", " << c.b << ", " << c.x << ") = " << w1;
  }
}

TEST(IncompleteBeta, EachMethodOnItsOwn) {
  // The methods called directly where INCBETA chooses them, against the values of
  // the table above.
  const double eps = 1.0E-15;
  auto y = [](double x) { return 1.0 - x; };
  const double x1 = 0.30000019073486328;
  EXPECT_LE(RelativeError(IBSMALLB(2.0, 1.0E-17, x1, eps), 5.6675025682282336e-19), 1.0E-13);
  EXPECT_LE(RelativeError(IBSMALLA(1.0E-17, 2.0, x1, eps), 5.0397235927812378e-18), 1.0E-13);
  const double x2 = 0.10000038146972656;
  EXPECT_LE(RelativeError(IBPOWSER(5.0, 3.0, x2, eps), 0.00017650324442340215), 1.0E-13);
  const double x3 = 0.39999961853027344;
  EXPECT_LE(RelativeError(IBCONTFRAC(50.0, 60.0, x3, y(x3), 50.0 - 110.0 * x3, 15.0 * eps), 0.12470517288517136),
            1.0E-13);
  const double x4 = 0.48999977111816406;
  EXPECT_LE(RelativeError(IBASYMP(1000.0, 1000.0, 1000.0 - 2000.0 * x4, 100.0 * eps), 0.18554718386152683),
            1.0E-13);
  const double x5 = 0.80000019073486328;
  double w = 0.0;
  INT4 ierr = -1;
  IBLARGEA(30.0, 0.5, x5, y(x5), w, 15.0 * eps, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_LE(RelativeError(w, 0.00026831417859613958), 1.0E-13);
  // The expansion cannot be formed for b z = 0: status 1, w unchanged.
  w = 0.25;
  IBLARGEA(30.0, 0.0, x5, y(x5), w, 15.0 * eps, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(w, 0.25);
}

TEST(IncompleteBeta, SymmetryAndHalf) {
  // I_x(a, b) = 1 - I_y(b, a), to the last few bits; I_0.5(a, a) = 0.5.
  for (const BetaCase& c : kBetaCases) {
    double w = 0.0, w1 = 0.0, v = 0.0, v1 = 0.0;
    INT4 ierr = 0;
    const double y = 1.0 - c.x;
    INCBETA(c.a, c.b, c.x, y, w, w1, ierr);
    INCBETA(c.b, c.a, y, c.x, v, v1, ierr);
    EXPECT_LE(RelativeError(w, v1), 1.0E-14) << c.a << " " << c.b << " " << c.x;
    EXPECT_LE(RelativeError(w1, v), 1.0E-14) << c.a << " " << c.b << " " << c.x;
  }
  for (double a : {1.0E-12, 0.01, 0.5, 1.0, 2.5, 15.0, 39.5, 40.0, 99.0, 100.0, 101.0, 1.0E4, 1.0E7}) {
    double w = 0.0, w1 = 0.0;
    INT4 ierr = 0;
    INCBETA(a, a, 0.5, 0.5, w, w1, ierr);
    EXPECT_NEAR(w, 0.5, 1.0E-14) << a;
    EXPECT_NEAR(w1, 0.5, 1.0E-14) << a;
  }
  double w = 0.0, w1 = 0.0;
  INT4 ierr = 0;
  INCBETA(2.0, 3.0, 0.5, 0.5, w, w1, ierr);
  EXPECT_NEAR(w, 11.0 / 16.0, 1.0E-15);
}

// P(X >= a) for X ~ Binomial(a + b - 1, x), summed from the smaller end.
void BinomialTail(int a, int b, double x, double& upper, double& lower) {
  const int n = a + b - 1;
  std::vector<double> term(n + 1);
  for (int k = 0; k <= n; ++k) {
    term[k] = std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * std::log(x) +
                       (n - k) * std::log1p(-x));
  }
  upper = lower = 0.0;
  for (int k = n; k >= a; --k) upper += term[k];
  for (int k = 0; k < a; ++k) lower += term[k];
}

TEST(IncompleteBeta, BinomialTailForWholeParameters) {
  // Whole parameters reach every region; the binomial terms (through the C
  // library's lgamma, about 1.0E-15 each) are summed directly, hence 1.0E-12.
  const int shapes[][2] = {{1, 1}, {1, 7}, {2, 3}, {3, 39}, {5, 30}, {12, 15}, {20, 20}, {40, 40},
                           {41, 60}, {100, 100}, {1, 120}, {150, 3}, {300, 280}};
  const double points[] = {0.0625, 0.1, 0.25, 0.3, 0.45, 0.5, 0.5625, 0.7, 0.875, 0.96875};
  for (const auto& s : shapes) {
    for (double x : points) {
      double upper = 0.0, lower = 0.0;
      BinomialTail(s[0], s[1], x, upper, lower);
      double w = 0.0, w1 = 0.0;
      INT4 ierr = 0;
      INCBETA(s[0], s[1], x, 1.0 - x, w, w1, ierr);
      if (upper > 1.0E-280) {
        EXPECT_LE(RelativeError(w, upper), 1.0E-12) << s[0] << " " << s[1] << " " << x;
      }
      if (lower > 1.0E-280) {
        EXPECT_LE(RelativeError(w1, lower), 1.0E-12) << s[0] << " " << s[1] << " " << x;
      }
    }
  }
}

TEST(IncompleteBeta, TrivialCasesAndStatusCodes) {
  struct Case {
    double a, b, x, y;
    INT4 ierr;
    double w, w1;
  };
  const double third = 3.0 * 2.220446049250313E-16;
  const Case cases[] = {
      {2.0, 3.0, 0.0, 1.0, 0, 0.0, 1.0},      // x = 0
      {2.0, 3.0, 1.0, 0.0, 0, 1.0, 0.0},      // x = 1
      {0.0, 3.0, 0.4, 0.6, 0, 1.0, 0.0},      // a = 0
      {2.0, 0.0, 0.4, 0.6, 0, 0.0, 1.0},      // b = 0
      {1.0E-20, 3.0E-20, 0.4, 0.6, 0, 0.75, 0.25},
      {1.0E-20, 3.0E-20, 0.001, 0.999, 0, 0.75, 0.25},
      {-1.0, 3.0, 0.4, 0.6, 1, 0.0, 0.0},
      {2.0, -3.0, 0.4, 0.6, 1, 0.0, 0.0},
      {0.0, 0.0, 0.4, 0.6, 2, 0.0, 0.0},
      {2.0, 3.0, -0.1, 1.1, 3, 0.0, 0.0},
      {2.0, 3.0, 1.1, -0.1, 3, 0.0, 0.0},
      {2.0, 3.0, 0.4, 1.5, 4, 0.0, 0.0},
      {2.0, 3.0, 0.3, 0.6, 5, 0.0, 0.0},
      {2.0, 3.0, 0.4, 0.6 + 4.0 * third, 5, 0.0, 0.0},
      {0.0, 3.0, 0.0, 1.0, 6, 0.0, 0.0},
      {2.0, 0.0, 1.0, 0.0, 7, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double w = -1.0, w1 = -1.0;
    INT4 ierr = -1;
    INCBETA(c.a, c.b, c.x, c.y, w, w1, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.a << " " << c.b << " " << c.x << " " << c.y;
    EXPECT_NEAR(w, c.w, 1.0E-16) << c.a << " " << c.b << " " << c.x;
    EXPECT_NEAR(w1, c.w1, 1.0E-16) << c.a << " " << c.b << " " << c.x;
  }
  // x + y may differ from 1 by up to 3 * 2^-52.
  double w = 0.0, w1 = 0.0;
  INT4 ierr = -1;
  INCBETA(2.0, 3.0, 0.4, 0.6 + 2.0 * 2.220446049250313E-16, w, w1, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST(IncompleteBeta, PrefactorsAndShift) {
  // x^a y^b / B(a, b) against the same formed from logarithms, where that is
  // accurate; e^mu scales it; IBUPSHIFT is the difference of two ratios.
  const double pairs[][3] = {{0.5, 0.7, 0.3}, {0.3, 5.0, 0.2}, {0.3, 20.0, 0.05}, {2.0, 3.0, 0.4},
                             {5.0, 9.0, 0.6}, {10.0, 12.0, 0.45}, {60.0, 9.0, 0.8}};
  for (const auto& p : pairs) {
    const double a = p[0], b = p[1], x = p[2], y = 1.0 - x;
    const double expected =
        std::exp(a * std::log(x) + b * std::log(y) - (std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b)));
    EXPECT_LE(RelativeError(BETAFACTOR(a, b, x, y), expected), 1.0E-13) << a << " " << b;
    EXPECT_LE(RelativeError(BETAFACTMU(3, a, b, x, y), std::exp(3.0) * expected), 1.0E-13) << a << " " << b;
    double w0 = 0.0, w01 = 0.0, wn = 0.0, wn1 = 0.0;
    INT4 ierr = 0;
    INCBETA(a, b, x, y, w0, w01, ierr);
    INCBETA(a + 4.0, b, x, y, wn, wn1, ierr);
    EXPECT_LE(RelativeError(IBUPSHIFT(a, b, x, y, 4, 1.0E-15), w0 - wn), 1.0E-12) << a << " " << b;
  }
  EXPECT_EQ(BETAFACTOR(2.0, 3.0, 0.0, 1.0), 0.0);
  EXPECT_EQ(BETAFACTOR(2.0, 3.0, 1.0, 0.0), 0.0);
}

}  // namespace incomplete_beta_test
