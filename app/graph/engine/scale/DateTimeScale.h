// Date/time axes: the descriptor of each axis that shows a date/time column
// (values on it count date/time units from an origin), the graph command word the
// scale rules consult, and the nice scale of a date/time axis, which keeps its
// steps and ends in whole units and gives its ends as date/time values.
#pragma once
#include <string_view>

#include "graph/engine/scale/AxisScale.h"
#include "qvxtypes.h"

// The descriptor of axis 1 or 2.
struct DateTimeAxis {
  INT4 unit = 0;        // date/time unit code 1 .. 13
  double origin = 0.0;  // the date/time value at position 0
  INT4 column = 0;      // 0: not a date/time axis
  INT4 category = 0;    // 1: a discrete axis of date/time categories
};
// The descriptors of both axes, none a date/time axis as the program starts.
struct DateTimeAxes {
  DateTimeAxis x, y;
};
DateTimeAxes& mDateTimeAxes();
// Descriptor of axis 1 (x) or 2 (y); any other axis gives the y descriptor.
DateTimeAxis& mDateTimeAxis(INT4 axis);

// The date/time value that lies count units of the descriptor's unit after its
// origin.
double mDateTimeAxisValue(const DateTimeAxis& axis, double count);

// True when the running graph command's four-letter word is the given one
// ("PLOT", "HIST", "CHAR", "BOXP", ...).
bool mGraphCommandIs(std::string_view word);

// The nice scale of a date/time axis: the linear scale (at least 5 ticks for
// HIST) with a whole-unit step, the first tick at the data minimum, the last tick
// at or above the data maximum and the scale ends widened to whole units and
// turned into date/time values with the descriptor of the x axis (xAxis 1) or the
// y axis.
ScaleResult GSCALEDT(const ScaleInputs& in, INT4 xAxis);
