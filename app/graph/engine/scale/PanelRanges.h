// The data range of one axis of the current panel (or of every panel when the axis
// is shared), with the histogram's and the chart's own rules and the date/time
// axis descriptor, and its widening by annotation and by tick and reference
// positions.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What the histogram command leaves for its axes: its first and last interval
// boundaries, its largest bar height (count, percent or density) and the tick
// positions of its data axis (the work-area words tickIndex + 1 onward; none when
// tickCount is 0), which serve where no tick positions are given.
struct HistogramRange {
  double firstBoundary = 0.0, lastBoundary = 0.0;
  double largestHeight = 0.0;
  INT4 tickCount = 0, tickIndex = 0;
};
HistogramRange& mHistogramRange();

// Minimum and maximum of the values on the axis and how many values went into them.
// A date/time column on axis 1 or 2 of PLOT, BOXP (and CHART where it qualifies)
// gives 0 to N - 1 in the column's date/time units and sets the axis's date/time
// descriptor; any other variable clears it. With "SCAN" or "SCFR" the range is then
// widened (GRANGEEXT).
void GCATVARS(INT4 axis, double& minimum, double& maximum, INT4& count, WorkArea& WORK);

// Widens a range: with "SCAN" by the coordinates of the request's MARK, LINE and
// POLY items (the x coordinates for axis 1, exchanged under TRANSPOSE), with "SCFR"
// by the positions of its TICK and REFERENCE items on the axis (positions not above
// 0 left out on a logarithmic axis). An end the user fixed with MIN or MAX is not
// moved.
void GRANGEEXT(INT4 axis, double& minimum, double& maximum, WorkArea& WORK);
