// The high-resolution graphs of ARIMA (TSGRAPH): the time series plot with its
// forecasts and limits (kind 1) and the autocorrelations (kind 2) and partial
// autocorrelations (kind 3) of the residuals with their 95 percent limits.
//
// Each request is handed to the TimeSeriesGraphDrawer, whose default composes
// the graph through the programmatic graph request and draws it (TSGRAPHBUILD);
// tests install their own to see the requests.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"

#include "qvxtypes.h"

constexpr INT4 kSeriesGraph = 1;
constexpr INT4 kResidualAcfGraph = 2;
constexpr INT4 kResidualPacfGraph = 3;

struct TimeSeriesGraphRequest {
  INT4 kind = kSeriesGraph;
  INT4 seriesColumn = 0;
  INT4 season = 0;                  // the season length as the command gave it
  std::vector<double> correlations;  // kinds 2 and 3: K values
  INT4 residualCount = 0;           // kinds 2 and 3: the residuals they come from
  bool withForecasts = false;       // kind 1
  INT4 origin = 0;
  std::vector<double> forecasts, lower, upper;
};

class TimeSeriesGraphDrawer {
 public:
  virtual ~TimeSeriesGraphDrawer() = default;
  virtual void draw(const TimeSeriesGraphRequest& request);
};
TimeSeriesGraphDrawer& mTimeSeriesGraphDrawer();
void mSetTimeSeriesGraphDrawer(TimeSeriesGraphDrawer* drawer);  // nullptr restores the default

void TSGRAPH(const TimeSeriesGraphRequest& request);

// The texts of a graph: window title, graph title, subtitle (empty for none), x
// and y labels; `label` is the series column's label.
struct TimeSeriesGraphTexts {
  std::string window, title, subtitle, x, y;
};
TimeSeriesGraphTexts mTimeSeriesGraphTexts(const TimeSeriesGraphRequest& request, const std::string& label);
// The tick increment of an index axis of N points: the smallest of 10^a,
// 2 x 10^b and 5 x 10^c with a, b, c the rounded logarithms of N / 16, N / 32
// and N / 80 (at least 0).
INT4 TICKINCR(INT4 N);
// The time axis' tick increment for N points of a series of season S.
INT4 mTimeTickIncrement(INT4 N, INT4 S);
// The 95 percent limits of the residual correlations at lags 1 .. K: Bartlett's
// 2 sqrt((1 + 2 sum r(j)^2, j < k) / n) for the autocorrelations (kind 2), 2 /
// sqrt(n) for the partial autocorrelations (kind 3).
std::vector<double> mCorrelationLimits(INT4 kind, const std::vector<double>& r, INT4 n);
// The y range of a series plot with forecasts: when the limits pass the series'
// extremes, the combined extremes widened by 5 percent of their distance; else
// false and the engine's own scale is kept.
bool mForecastRange(const std::vector<double>& series, const TimeSeriesGraphRequest& request, double& lo,
                    double& hi);
// Composes and draws one graph through the programmatic graph request.
void TSGRAPHBUILD(const TimeSeriesGraphRequest& request, WorkArea& WORK);
