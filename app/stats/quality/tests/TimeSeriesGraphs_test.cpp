// The ARIMA graphs' texts, tick increments, correlation limits and forecast
// range, worked by hand from their rules: TICKINCR(N) is the smallest of 10^a,
// 2 x 10^b and 5 x 10^c with a = NINT(log10(N / 16) + 0.5), b and c alike for 32
// and 80; Bartlett's limit 2 sqrt((1 + 2 sum r(j)^2) / n) for the
// autocorrelations and 2 / sqrt(n) for the partial autocorrelations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qvxconsts.h"
#include "stats/quality/TimeSeriesGraphs.h"

namespace time_series_graphs_test {

constexpr double M = kMissingValue;

TEST(TimeSeriesGraphsTest, TickIncrements) {
  struct Case {
    INT4 n, increment;
  };
  // 100: a = NINT(1.296) = 1, b = NINT(0.995) = 1, c = NINT(0.597) = 1: 10, 20, 50.
  // 30: a = 1, b = NINT(0.472) = 0, c = 0: 10, 2, 5. 8: all 0: 1, 2, 5.
  // 400: a = NINT(1.898) = 2, b = NINT(1.597) = 2, c = NINT(1.199) = 1: 100, 200, 50.
  const Case cases[] = {{100, 10}, {30, 2}, {8, 1}, {400, 50}, {1, 1}};
  for (const Case& c : cases) EXPECT_EQ(TICKINCR(c.n), c.increment) << c.n;
  struct Seasonal {
    INT4 n, s, increment;
  };
  const Seasonal seasonal[] = {
      {200, 12, 24},  // 12 NINT(200 / 192 + 0.5) = 12 x 2
      {40, 12, 3},    {80, 6, 6},  {15, 3, 1},
      {100, 7, 7},    // 7 NINT(100 / 112 + 0.5) = 7 x 1
      {30, 5, 5},     // TICKINCR 2 becomes 5
      {100, 5, 10},   {30, 0, 2},  {30, 4, 2},
      {8, 7, 1},      {20, 12, 3},
      {10, 12, 1},    // at most 15 points: every point
  };
  for (const Seasonal& c : seasonal) EXPECT_EQ(mTimeTickIncrement(c.n, c.s), c.increment) << c.n << " " << c.s;
}

// 100 residuals with r(1) = 0.5: 0.2 at lag 1, 2 sqrt(1.5 / 100) at lag 2 and,
// with r(2) = 0.3, 2 sqrt((1 + 2 (0.25 + 0.09)) / 100) at lag 3.
TEST(TimeSeriesGraphsTest, CorrelationLimits) {
  const std::vector<double> r = {0.5, 0.3, 0.1};
  const std::vector<double> acf = mCorrelationLimits(kResidualAcfGraph, r, 100);
  ASSERT_EQ(acf.size(), 3u);
  EXPECT_NEAR(acf[0], 0.2, 1e-15);
  EXPECT_NEAR(acf[1], 0.24494897427831781, 1e-15);
  EXPECT_NEAR(acf[2], 0.25922962793631443, 1e-15);
  for (double l : mCorrelationLimits(kResidualPacfGraph, r, 25)) EXPECT_NEAR(l, 0.4, 1e-15);
}

// Limits that pass the data widen the y range by 5 percent of the combined
// extremes' distance; limits inside it leave the engine's scale.
TEST(TimeSeriesGraphsTest, ForecastRange) {
  const std::vector<double> series = {2.0, 4.0, 3.0, M};
  TimeSeriesGraphRequest r;
  r.withForecasts = true;
  r.forecasts = {3.0, 3.0};
  r.lower = {2.5, 2.2};
  r.upper = {3.5, 3.8};
  double lo = 0.0, hi = 0.0;
  EXPECT_FALSE(mForecastRange(series, r, lo, hi));
  r.lower = {1.0, M};
  r.upper = {5.0, 6.0};
  ASSERT_TRUE(mForecastRange(series, r, lo, hi));
  EXPECT_DOUBLE_EQ(lo, 1.0 - 0.25);
  EXPECT_DOUBLE_EQ(hi, 6.0 + 0.25);
  r.lower = {1.5, 2.0};
  r.upper = {3.0, 3.5};
  ASSERT_TRUE(mForecastRange(series, r, lo, hi));  // only the lower limit passes
  EXPECT_DOUBLE_EQ(lo, 1.5 - 0.125);
  EXPECT_DOUBLE_EQ(hi, 4.0 + 0.125);
}

TEST(TimeSeriesGraphsTest, Texts) {
  TimeSeriesGraphRequest r;
  r.kind = kSeriesGraph;
  TimeSeriesGraphTexts t = mTimeSeriesGraphTexts(r, "Sales");
  EXPECT_EQ(t.window, "Time Series Plot for Sales");
  EXPECT_EQ(t.title, "Time Series Plot for Sales");
  EXPECT_EQ(t.subtitle, "");
  EXPECT_EQ(t.x, "Time");
  EXPECT_EQ(t.y, "Sales");
  r.withForecasts = true;
  EXPECT_EQ(mTimeSeriesGraphTexts(r, "C1").subtitle, "(with forecasts and their 95% confidence limits)");
  r.kind = kResidualAcfGraph;
  t = mTimeSeriesGraphTexts(r, "C1");
  EXPECT_EQ(t.window, "ACF of Res for C1");
  EXPECT_EQ(t.title, "ACF of Residuals for C1");
  EXPECT_EQ(t.subtitle, "(with 95% confidence limits for the autocorrelations)");
  EXPECT_EQ(t.y, "Autocorrelation");
  r.kind = kResidualPacfGraph;
  t = mTimeSeriesGraphTexts(r, "C1");
  EXPECT_EQ(t.window, "PACF of Res for C1");
  EXPECT_EQ(t.title, "PACF of Residuals for C1");
  EXPECT_EQ(t.subtitle, "(with 95% confidence limits for the partial autocorrelations)");
  EXPECT_EQ(t.x, "Lag");
  EXPECT_EQ(t.y, "Partial Autocorrelation");
}

}  // namespace time_series_graphs_test
