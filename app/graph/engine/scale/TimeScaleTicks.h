// Where each row of a time scale has its ticks and which value each tick shows.
// The lowest unit drawn ticks every time position; a higher unit ticks where its
// value changes: after a fixed number of positions over clock units and listed
// units, or by walking the calendar one day a position over days. INDEX and TIME
// scales get nicely spaced ticks instead. The drawers store the result in the
// scale's arrays and draw the row through the time-axis frame.
#pragma once
#include <vector>

#include "graph/engine/scale/TimeScales.h"
#include "qvxtypes.h"

struct TimeTickSetting {
  INT4 graph = 1;           // the reference graph: the earliest on an aligned axis
  INT4 positions = 0;       // N: time positions of the axis
  bool lowerDrawn = false;  // a lower unit's row was drawn for this graph
  double scaleMin = 0.0, scaleMax = 1.0;  // the time axis's scale ends (INDEX, TIME)
};

struct TimeTicks {
  std::vector<double> positions;  // ascending time positions
  std::vector<double> labels;     // the value each tick shows
  double step = 0.0;  // 1 every position, s a fixed span, -1 a calendar walk, else the nice step
  double labelOffset = 0.0;  // INDEX and TIME: label value = position + offset - 1
};

// The ticks of the unit's row (no ticks for a unit not given or with display code 0).
TimeTicks mTimeScaleTicks(timescale::Unit unit, const TimeTickSetting& setting, WorkArea& WORK);
