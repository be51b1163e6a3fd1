// The high-resolution graphs of ARIMA (TSGRAPH): the time series plot with its
// forecasts and limits (kind 1) and the autocorrelations (kind 2) and partial
// autocorrelations (kind 3) of the residuals.
//
// Composing and drawing them is not built yet: each request is handed to the
// TimeSeriesGraphDrawer, whose default draws nothing. Tests install their own.
#pragma once
#include <vector>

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
  virtual void draw(const TimeSeriesGraphRequest& request) { (void)request; }
};
TimeSeriesGraphDrawer& mTimeSeriesGraphDrawer();
void mSetTimeSeriesGraphDrawer(TimeSeriesGraphDrawer* drawer);  // nullptr restores the default

void TSGRAPH(const TimeSeriesGraphRequest& request);
