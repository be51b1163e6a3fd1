// The scaled psi derivatives W(k, x) = (-1)^(k+1) psi^(k)(x) / k! against R 4.2's
// psigamma (Debian's r-base-core), written beside each value as
// (-1)^(k+1) * psigamma(x, k) / factorial(k) and printed with sprintf("%.17g"), and
// against closed forms: W(0, 1/2) = gamma + 2 ln 2, W(1, 1/2) = pi^2 / 2, W(k, x)
// = x^-(k+1) for x below the relative spacing, 1/(k x^k) for x so large that the
// next term is lost. R's values and ours are each good to a few units of 1E-15
// (R's drift to 1E-14 at x = 1E+60; with kode 2, W(0, x) + ln x from R loses
// about 1E-15 of ln x to cancellation), hence a relative tolerance of 1E-13.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernels/Polygamma.h"

namespace {

struct Sequence {
  const char* where;
  double x;
  INT4 n, kode;
  std::vector<double> expected;  // members n .. n + m - 1
  INT4 underflowed;              // nz
};

TEST(Polygamma, SequencesMatchPsigammaAndClosedForms) {
  const double e = std::numbers::egamma, pi = std::numbers::pi;
  const Sequence cases[] = {
      // Moved up to the expansion's xmin and carried back by the recurrence; kode 2
      // changes only the member n = 0.
      {"x = 0.5 from n = 0", 0.5, 0, 1, {e + 2.0 * std::log(2.0), pi * pi / 2.0, 8.4143983221171599}, 0},
      {"x = 0.5, kode 2", 0.5, 0, 2, {1.2703628454614777}, 0},
      {"x = 3.7 from n = 2", 3.7, 2, 1,
       {0.047697654364277017, 0.0097132029927606035, 0.0022099421294980819}, 0},
      {"x = 2, n = 1: pi^2/6 - 1", 2.0, 1, 1, {pi * pi / 6.0 - 1.0}, 0},
      {"x = 7.25, kode 2", 7.25, 0, 2, {0.070547941982847195}, 0},
      // At or past xmin: the expansion alone.
      {"x = 30 from n = 5", 30.0, 5, 1, {8.9391624468013434e-09, 2.5237396404386453e-10}, 0},
      {"x = 1E+5, n = 0", 1e5, 0, 1, {-11.512920464961896}, 0},
      // 1/(2x) + 1/(12x^2) - 1/(120x^4): R's difference of psigamma and log loses
      // the digits here.
      {"x = 1E+5, kode 2", 1e5, 0, 2, {5.000008333333333e-06}, 0},
      // Small x of a high order: the series of (x + j)^-(n+1) summed directly.
      {"x = 0.2 from n = 20", 0.2, 20, 1, {476837158203122.5, 2384185791015619.0}, 0},
      // Below the relative spacing: the leading power.
      {"x = 1E-20 from n = 1", 1e-20, 1, 1, {1e40, 1e60}, 0},
      // x^-(k+1) underflows for the highest member only: it is 0 and counted.
      {"x = 1E+60 from n = 2", 1e60, 2, 1, {5e-121, 1.0 / 3.0 * 1e-180, 2.5e-241, 0.0}, 1},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.where);
    const INT4 m = static_cast<INT4>(c.expected.size());
    std::vector<double> got(c.expected.size(), -1.0);
    INT4 nz = -1, ierr = -1;
    POLYGAM(c.x, c.n, c.kode, m, got.data(), nz, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nz, c.underflowed);
    for (INT4 k = 0; k < m; ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-13 * std::fabs(c.expected[k])) << "member " << k;
  }
}

TEST(Polygamma, RefusesBadArgumentsAndReportsOverflow) {
  struct Refused {
    double x;
    INT4 n, kode, m, ierr;
  };
  const Refused cases[] = {
      {0.0, 0, 1, 1, 1},      {-1.5, 0, 1, 1, 1}, {NAN, 0, 1, 1, 1},  {1.0, -1, 1, 1, 1},
      {1.0, 0, 0, 1, 1},      {1.0, 0, 3, 1, 1},  {1.0, 0, 1, 0, 1},
      {1e-300, 1, 1, 1, 2},  // x^-2 overflows
  };
  for (const Refused& c : cases) {
    double result = -7.0;
    INT4 nz = -1, ierr = -1;
    POLYGAM(c.x, c.n, c.kode, c.m, &result, nz, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.x << " " << c.n << " " << c.kode << " " << c.m;
    EXPECT_EQ(nz, 0);
    EXPECT_EQ(result, -7.0);  // nothing computed
  }
}

TEST(Polygamma, MachineConstantTablesHoldTheEntriesItReads) {
  EXPECT_EQ(INTMACH(14), 53);
  EXPECT_EQ(INTMACH(15), -1021);
  EXPECT_EQ(INTMACH(16), 1024);
  EXPECT_EQ(DBLMACH(4), std::ldexp(1.0, -52));
  EXPECT_NEAR(DBLMACH(5), std::log10(2.0), 1e-16);
  for (const INT4 unread : {1, 13, 17}) EXPECT_EQ(INTMACH(unread), 0);
  for (const INT4 unread : {1, 3, 6}) EXPECT_EQ(DBLMACH(unread), 0.0);
}

}  // namespace
