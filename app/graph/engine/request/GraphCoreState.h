// What the graph core keeps of the graph request being drawn: where the request
// and its panel records begin in the work area and how many there are, and the
// time-series mode that changes how panels are read.
#pragma once
#include "qvxconsts.h"
#include "qvxtypes.h"

struct GraphCoreState {
  INT4 header = 0;      // index h of the request header (W(h+2): the first item)
  INT4 itemCount = 0;   // items in the chain
  INT4 firstPanel = 0;  // index of the first panel record
  INT4 panelCount = 0;
  // Time-series plots: x takes the time index of y's rows, numbered from the time
  // scale's start (missing: 1) unless the time scale suppresses index positions.
  INT4 timeSeries = 0;
  INT4 suppressIndex = 0;
  double timeStart = kMissingValue;
  // A response-surface plot is being drawn: the current graph's data are the grid
  // of the response-surface panel (scale/ChartPanelSources.h), not a panel record.
  INT4 responseSurface = 0;
};
GraphCoreState& mGraphCore();
