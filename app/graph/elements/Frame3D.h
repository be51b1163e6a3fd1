// The frame of a 3-D graph: where each axis line of the box lies. The axes stay
// on the box edges nearest the viewer as the view turns: the edge, the outward
// direction of ticks and labels and the alignment of the labels follow from the
// octant of the view position.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The placement of axis k's line: its two ends in data values (the axis itself
// running from the low to the high end of its scale range, the other two axes
// fixed at one end of theirs), the outward direction (+1 or -1) in which ticks
// and labels are moved, the data value of the label's fixed coordinate and the
// horizontal alignment of the axis labels (+1 or -1).
struct AxisPlacement {
  double x[2] = {0.0, 0.0}, y[2] = {0.0, 0.0}, z[2] = {0.0, 0.0};
  INT4 direction = 1;
  double label = 0.0;
  INT4 alignment = 1;
};

// The six faces of the box in "Object/Frame/Box/XMin", "XMax", "YMin", "YMax",
// "ZMin" and "ZMax": each a polygon of four corners at the ends of the scale
// ranges mapped into the box, unlit, solid, in palette colour 15; a face whose
// flag (of the box-face mode) is 0 is hidden whole, the others show only their
// edges.
void G3BOX();

// The placement of axis k (1 x, 2 y, 3 z) seen from octant 1..8 over the scale
// ranges low..high of the three axes. Another axis number is the internal
// assertion "G3FRAME 374500"; the x axis's placement is returned then.
AxisPlacement Axis3DPlacement(INT4 k, INT4 octant, const double low[3], const double high[3]);

// The placement of axis k for the current view position and panel scales; the
// label alignment (alignment, 0) is recorded with the text tools and applied.
AxisPlacement G3AXPLACE(INT4 k);

// The ends of axis k's line (data values, x, y and z of each) placed as p: from
// the axis start to its end, the scale range's low or high end standing for one
// not given (the missing value); the other two coordinates are p's fixed ones.
// False, and no line, unless a given start lies below the scale's high end and a
// given end above its low end.
bool Axis3DLine(INT4 k, const AxisPlacement& p, double start, double end, double low, double high,
                double ends[2][3]);

// Where the label of the tick at value on axis k goes, in box coordinates: the
// tick's point on the axis placed as p (seen from the octant), mapped into the
// box, then moved outward by m = (outer + gap) x p's direction x field (the outer
// tick length, the label gap and the smaller side of the view field): x labels
// along y; y labels along x by 0.35 m and 0.1 lower; z labels along x from
// octants 3 to 6, along y from the others.
void G3TLABPOS(INT4 k, INT4 octant, double value, const AxisPlacement& p, double outer, double gap, double field,
               double out[3]);

// The month letter of a tick value labelled by months: the value rounded to the
// nearest whole number 1..12 picks its letter of "JFMAMJJASOND"; other values have
// no label (empty).
std::string G3MonthLetter(double value);

// What the frame drawers of one graph share, per axis (x, y, z): whether an AXIS
// or TICK item drew it, the outer tick length and the tick-label height by which
// the axis label is moved beyond the tick labels, the largest tick-label extent
// (width, height) and the tick table (the values of the drawn ticks).
struct Frame3DState {
  INT4 axisDrawn[3] = {0, 0, 0}, ticksDrawn[3] = {0, 0, 0};
  double outer[3] = {0.0, 0.0, 0.0};
  double labelHeight[3] = {0.0, 0.0, 0.0};
  double labelExtent[3][2] = {};
  std::vector<double> ticks[3];
};

// The frame of the current panel of a 3-D graph: the TICK items, then default
// ticks of every axis no TICK item drew, the GRID and REFERENCE items, the AXIS
// items and default axes. Nothing when the command has failed, with NOFRAME, or
// for a later panel of an overlaid graph.
void G3FRAMEDR(WorkArea& WORK);
// The axes the loaded AXIS item selects (0: all three): each in a numbered "Set"
// of "Object/Frame/Axis" holding its line (between the item's start and end,
// weight 1.2) and its label beyond the tick labels.
void G3AXISDR(Frame3DState& frame, WorkArea& WORK);
// The ticks of the axes the loaded TICK item selects (0: all three): the item's
// positions or a nice scale over the axis's scale range; each mark within the
// mapping range (the scale range the box was drawn from) in a numbered "Set" of
// "Object/Frame/Tick", then the labels (G3TLABDR).
void G3TICKDR(Frame3DState& frame, WorkArea& WORK);
// The labels of the ticks in axis k's tick table: the item's texts, month letters
// or the values in one common format, each at G3TLABPOS.
void G3TLABDR(INT4 k, Frame3DState& frame, WorkArea& WORK);

// The ends of a tick mark at box point at (the tick's point on its axis) moved
// outward from axis k by the inner and outer lengths of the tick direction
// (2: inner only, 3: both, other: outer only) x field x p's direction: the first
// end into the box by the inner length, the second out by the outer length; x
// ticks along y, y ticks along x, z ticks along x from octants 3 to 6, else
// along y.
void Tick3DEnds(INT4 k, INT4 octant, const double at[3], INT4 tickDirection, double length, double field,
                INT4 direction, double first[3], double second[3]);
