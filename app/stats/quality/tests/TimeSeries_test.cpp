// The correlation kernels of the time-series commands and the numerical routines of
// ARIMA's estimation and forecasts, against R and hand computation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qvxconsts.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeries.h"

namespace timeseries_test {

const std::vector<double> kSeries = {3.1, 4.5, 2.2, 5.0, 6.1, 4.4, 3.9, 5.5, 6.0, 4.8, 5.2, 6.3};

// The default lags of the written rule, and a given K limited to n - 1.
TEST(TimeSeriesKernels, NumberOfLags) {
  struct Case {
    INT4 n, position, given, expected;
  } const cases[] = {
      {240, 1, 0, 60}, {241, 1, 0, 60}, {7, 1, 0, 2}, {6, 1, 0, 1}, {2, 1, 0, 1},
      {238, 1, 0, 59},  // 59.5 rounds down
      {30, 2, 100, 29}, {30, 2, 5, 5}, {10000, 1, 0, 145},
  };
  for (const Case& c : cases) {
    INT4 K = c.given;
    ACFNLAGS(c.n, c.position, K);
    EXPECT_EQ(K, c.expected) << c.n << " values, K " << c.given;
  }
}

// R 4.2.2: acf(x, lag.max = 11) and pacf(x, lag.max = 11).
TEST(TimeSeriesKernels, AutocorrelationsAndPartialAutocorrelations) {
  const double acf[] = {0.0989552238805970, -0.0704477611940298, 0.1634328358208955, 0.1591044776119403,
                        -0.1323880597014926, -0.1131343283582089, 0.0314925373134329, -0.1692537313432837,
                        -0.2476119402985074, -0.0674626865671642, -0.1526865671641791};
  const double pacf[] = {0.098955223880597,  -0.081033387505286, 0.181952361372946,  0.119989646515195,
                         -0.142846703340536, -0.096988059352802, -0.012359793876582, -0.176377627313098,
                         -0.159175081443492, -0.048908767547381, -0.172773393820904};
  double mean = 0.0, ss = 0.0;
  for (const double v : kSeries) mean += v / 12.0;
  for (const double v : kSeries) ss += (v - mean) * (v - mean);
  std::vector<double> r(11), p(11);
  ACFCOMP(kSeries, mean, ss, r);
  PACFCOMP(r, p);
  for (size_t k = 0; k < 11; ++k) {
    EXPECT_NEAR(r[k], acf[k], 1e-12) << "lag " << k + 1;
    EXPECT_NEAR(p[k], pacf[k], 1e-12) << "lag " << k + 1;
  }
}

// The kernel takes several lags a pass over the series; each lag's sum must still
// be the plain sum of its products in the order of t, to the last bit, whatever the
// number of lags (below, at and past a pass's width, not a multiple of it) and when
// the lags reach the end of the series (K = n - 1).
TEST(TimeSeriesKernels, AutocorrelationsEqualTheLagByLagSumsExactly) {
  struct Case {
    size_t n, K;
  };
  const Case cases[] = {{2, 1}, {9, 8}, {10, 9}, {17, 16}, {40, 7}, {40, 8}, {40, 13}, {40, 39}, {1000, 45}};
  for (const Case& c : cases) {
    std::vector<double> x(c.n);
    double state = 0.3;
    for (size_t t = 0; t < c.n; ++t) x[t] = state = 0.7 * state + std::sin(1.7 * static_cast<double>(t) + 0.2);
    double mean = 0.0, ss = 0.0;
    for (const double v : x) mean += v;
    mean /= static_cast<double>(c.n);
    for (const double v : x) ss += (v - mean) * (v - mean);
    std::vector<double> r(c.K);
    ACFCOMP(x, mean, ss, r);
    for (size_t k = 1; k <= c.K; ++k) {
      double sum = 0.0;
      for (size_t t = 0; t + k < c.n; ++t) sum += (x[t + k] - mean) * (x[t] - mean);
      EXPECT_EQ(r[k - 1], sum / ss) << "n " << c.n << ", lag " << k;
    }
  }
}

// r(1) = 1 leaves 1 - den = 0 at lag 2: that lag and the later ones are missing.
TEST(TimeSeriesKernels, PartialAutocorrelationsStopWhereTheRecursionCannotGoOn) {
  const std::vector<double> r = {1.0, 0.5, 0.25};
  std::vector<double> p(3);
  PACFCOMP(r, p);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], kMissingValue);
  EXPECT_EQ(p[2], kMissingValue);
}

// The written polynomial for the 0.975 quantile gives 1.9604 (R: the same formula,
// 1.960395), not qnorm's 1.959964.
TEST(TimeSeriesKernels, NormalQuantileOfTheForecastLimits) {
  EXPECT_NEAR(NORMQUANT(0.975), 1.96039491692534, 1e-6);
  EXPECT_NEAR(NORMQUANT(0.025), -1.96039491692534, 1e-6);
  EXPECT_EQ(NORMQUANT(1.0), 1e35);
  EXPECT_EQ(NORMQUANT(0.0), -1e35);
}

// Hand values of the polynomial arc cosine: orthogonal vectors give
// 1.5707288 x 57.2958 = 89.9958, parallel 0, opposite (3.141596 - 0) x 57.2958.
TEST(TimeSeriesKernels, AngleBetweenStepAndGradient) {
  EXPECT_NEAR(STEPANGLE({1.0, 0.0}, {0.0, 2.0}), 89.99576, 1e-3);
  EXPECT_NEAR(STEPANGLE({1.0, 1.0}, {2.0, 2.0}), 0.0, 1e-3);
  EXPECT_NEAR(STEPANGLE({1.0, 1.0}, {-2.0, -2.0}), 180.0003, 1e-3);
  EXPECT_NEAR(STEPANGLE({0.0, 0.0}, {1.0, 2.0}), 89.99576, 1e-3);  // a zero vector counts as orthogonal
}

// Printed and stored numbers of ARIMA at or beyond 1.001E+18 become the missing
// value.
TEST(TimeSeriesKernels, PrintableNumbers) {
  EXPECT_EQ(PRINTABLE(1.0e18), 1.0e18);
  EXPECT_EQ(PRINTABLE(-2.5), -2.5);
  EXPECT_EQ(PRINTABLE(1.001e18), kMissingValue);
  EXPECT_EQ(PRINTABLE(-3.0e20), kMissingValue);
}

// A matrix with a zero first pivot needs the exchanges; R's solve() gives the
// inverse. A singular matrix stops at its rank.
TEST(TimeSeriesKernels, GaussJordanInversion) {
  std::vector<double> m = {0, 2, 1, 2, 1, 3, 1, 3, 5};
  const double inverse[] = {0.444444444444444,  0.777777777777778, -0.555555555555555,
                            0.777777777777778,  0.111111111111111, -0.222222222222222,
                            -0.555555555555556, -0.222222222222222, 0.444444444444444};
  INT4 rank = 0;
  GJINVERT(m.data(), 3, 1e-8, rank, 3);
  EXPECT_EQ(rank, 3);
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(m[i], inverse[i], 1e-13) << i;
  std::vector<double> singular = {1, 2, 0, 2, 4, 0, 0, 0, 3};
  GJINVERT(singular.data(), 3, 1e-8, rank, 3);
  EXPECT_EQ(rank, 2);
}

// -(1 - 0.5B) times (1 - B) is -(1 - 1.5B + 0.5B^2); times (1 - B^2) once more
// -(1 - 1.5B - 0.5B^2 + 1.5B^3 - 0.5B^4).
TEST(TimeSeriesKernels, OperatorTimesDifferences) {
  std::vector<double> pi(151, 0.0);
  pi[0] = -1.0;
  pi[1] = 0.5;
  INT4 g = 1;
  POLYDIFF(pi, 1, g);
  EXPECT_EQ(g, 2);
  EXPECT_DOUBLE_EQ(pi[1], 1.5);
  EXPECT_DOUBLE_EQ(pi[2], -0.5);
  POLYDIFF(pi, 2, g);
  EXPECT_EQ(g, 4);
  const double expected[] = {-1.0, 1.5, 0.5, -1.5, 0.5};
  for (size_t j = 0; j < 5; ++j) EXPECT_DOUBLE_EQ(pi[j], expected[j]) << j;
}

}  // namespace timeseries_test
