// The intervals of histograms: given cut points, given midpoints or the automatic
// intervals (HINTERVAL), which the HCUT command (HCUTCMD, GraphEngineCommands.h)
// stores for some columns in a column.
//
// Integer-like data of at most ten possible values get one interval per value;
// other data get the midpoints of a nice scale with a count of intervals from
// the number of values (k1 = the integer part of the cube root of 16 N, plus 1,
// to k1 + ceil(k1 / 2): 12 to 18 for 100 values) or from NINTERVAL, outer
// intervals that miss the data dropped.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct HistogramIntervals {
  INT4 k = 0;                         // number of intervals
  double first = 0.0, last = 0.0;     // first and last midpoint
  double width = 0.0;
  std::vector<double> cuts;           // the k + 1 cut points
  double lower = 0.0, upper = 0.0;    // the scale ends: the outer cut points
  // Date/time data: first, last, width and the scale ends count the time units
  // of the data axis's descriptor from its origin; the cut points are date/time
  // values.
  bool dateTime = false;
};

// The intervals of the columns' values together; lowest below 2 chooses the
// count automatically, else it lies from lowest to highest. A date/time first
// column makes the data axis (x, or y when transposed) a date/time axis: the range
// is measured in the data's time unit (mTimeScaleDefault), the automatic count
// runs from 5 to the number of units in the range, at most 40, the nice scale is
// that of date/time axes, and each cut point is the date/time value that many
// units after the axis's origin.
void HINTERVAL(std::span<const INT4> columns, INT4 lowest, INT4 highest, HistogramIntervals& out, WorkArea& WORK,
               INT4 transposed = 0);

// The intervals of one histogram (HISTINTV) by the histogram options: the given
// cut points in cut-point mode (two or more), else the given midpoints (two or
// more, one width w = p2 - p1 for all: cut points p_i - w / 2 and p_m + w / 2),
// else the automatic intervals of the columns' values with NINTERVAL's bounds.
// ticks receives the tick positions of the data axis: the cut points in cut-point
// mode, else the midpoints. The same options and columns give the same
// intervals, so a graph re-establishes shared intervals by asking again.
void HISTINTV(std::span<const INT4> columns, HistogramIntervals& out, std::vector<double>& ticks, WorkArea& WORK,
              INT4 transposed = 0);
