// Axis ranges of the panels: the scale block the panel scales fill, the user MIN
// and MAX imposed on a range, the range over several panels' values, the check
// that date/time data and shared axes do not meet, the axis an axis argument
// names, and whether an axis is logarithmic.
#pragma once
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

// Per axis 1, 2, 3 (index 0, 1, 2). The user MIN and MAX and XYSAME with its
// common range are the graph's, kept with its regions (RegionDefaults).
struct PanelScales {
  // The effective data region of each axis as fractions of the figure: the data
  // region less its margins (results of the panel scales).
  double regionStart[3] = {0.0, 0.0, 0.0}, regionEnd[3] = {1.0, 1.0, 1.0};
  // Results of the panel scales per axis: the scale ends, the extensions of the
  // margins in data units and the window (scale plus extensions).
  double scaleMin[3] = {0.0, 0.0, 0.0}, scaleMax[3] = {1.0, 1.0, 1.0};
  double lowExtension[3] = {0.0, 0.0, 0.0}, highExtension[3] = {0.0, 0.0, 0.0};
  double windowMin[3] = {0.0, 0.0, 0.0}, windowMax[3] = {1.0, 1.0, 1.0};
  // Major tick count and step per tick level (side 1, 2): set 0 for axis 1, set 1
  // for axis 2 (and axis 3 of a three-dimensional graph).
  INT4 ticks[2][2] = {};
  double step[2][2] = {};
  // The number of positions of a discrete axis (index or category positions).
  INT4 positions[3] = {0, 0, 0};
};
PanelScales& mPanelScales();

// 1 when the axis (1 or 2) has a logarithmic scale.
INT4 GISLOG(INT4 axis);

// An axis argument: 0 both axes (both 1, axis 1), k > 0 axis k, k < 0 the axis
// that shows column -k (of the current panel, or of every panel when overlaid;
// both 1 when it is on both; axis 0 when it is shown nowhere).
void GAXISOF(INT4 k, INT4& both, INT4& axis, WorkArea& WORK);

// Imposes the user MIN and then MAX of the axis on the range.
void GUSERRANGE(INT4 axis, double& minimum, double& maximum);

// Smallest and largest value over the panels' value arrays (panel i: lengths[i]
// values at WORK(positions[i] + 1) onward), missing values left out; both the
// missing value when no value is left.
void GPANRANGE(const INT4* positions, const INT4* lengths, INT4 panels, double& minimum, double& maximum,
               const WorkArea& WORK);

// For panel 1 with SAME or XYSAME: when any panel shows a date/time column, the
// shared axes (and OVERLAY) are dropped with a note.
void GDTSAMECHK(WorkArea& WORK);

// 1 when the column exists and has a date/time format.
bool mIsDateTimeColumn(INT4 column);
