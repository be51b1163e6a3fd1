// Ticks and tick labels: for one axis side of the current panel the major and
// minor tick marks and the tick labels, each in its own segment under
// "Object/Frame/Tick" (a numbered "Set" per call holding "Major", "Minor" and the
// labels). Besides drawing, the tick drawer settles the axis's data limits when it
// computes default ticks, and records for each axis side what the grid drawer and
// the axis-label placement read later (mGraphOptions().frame.side[axis - 1][side - 1]):
//   majorStart/majorCount  work-area index (values at majorStart + 1 onward) and
//                          count of the figure coordinates of the drawn major ticks;
//   record[0]              the major step (data units; missing for decades);
//   minorStart/minorCount  the same for the drawn minor ticks;
//   outwardTickLength      the longest outward tick length of the side;
//   ticksDrawn, labelsDrawn (1 when the side's labels were not suppressed).
// The label depth of a side (height of its labels for x, width for y) is kept in
// mGraphOptions().tick.labelDepth[axis - 1][side - 1], and the height of a tick-label
// text line in labelDepth[axis - 1][2].
//
// Every routine returns at once when the command has already failed.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Draws the loaded tick item (TickOptions, LabelOptions, LineAttrOptions).
void GTICKDR(WorkArea& WORK);

// The time axis of a time-series graph (1, or 2 when transposed); 0 outside one.
// Its ticks are the rows of the time scale: only positions on the axis, labelled
// by the scale's label values.
INT4 mTimeAxis();

// In a matrix plot only the outer edge of the grid shows ticks: x on side 1 in
// the bottom row, on side 2 in the top row; y on side 1 in the first column, on
// side 2 in the last. A triangle (LL, UR) with names on the diagonal also leaves
// the diagonal's corner cells without ticks on the triangle's side (1 for LL, 2
// for UR) and the corner cell opposite the triangle without any. True when the
// current cell's ticks of that axis side are computed but neither drawn nor
// labelled; false outside a matrix plot.
bool mMatrixTicksHidden(INT4 axis, INT4 side);

// The labels of one axis side. figure[i] is the figure coordinate of tick i in
// ascending order (0 for a tick that was dropped), number[i] its number in the
// item's position list (from 1), value[i] its position (data units, logarithms on
// a log axis); count ticks. low and high are the axis's data limits.
void GTICKLAB(INT4 axis, INT4 side, double low, double high, const INT4* number, INT4 count, const double* value,
              const double* figure, WorkArea& WORK);

// The anchor of the label of the tick at figure coordinate f.
void GTICKLPOS(INT4 axis, INT4 side, double f, double low, double high, double& x, double& y, WorkArea& WORK);

// Numeric minor ticks between and around the major ticks (figure coordinates
// major[0 .. majorCount - 1]); minorCount per interval; the coordinates of the drawn
// ones go to out[0 ..], their count to drawn. A log axis (logAxis 1) places them
// at the logarithms of the decade's values.
void GMINORTK(INT4 side, INT4 axis, double* out, INT4 majorCount, const double* major, INT4 minorCount,
              double inside, double outward, INT4& drawn, INT4 logAxis);

// Converts the positions (count in/out) to common logarithms, dropping those not
// above 0, and the axis limits by the half-decade rule (underHalf 1) or to the
// widened decade ends (0).
void GTICKLOG(INT4 underHalf, INT4& count, double dataMin, double dataMax, double* positions, double& low,
              double& high, WorkArea& WORK);

// Date/time label fitting: rotation (mayRotate 1, the x axis) and text size for
// count labels like the sample; sizeFactor 1, 0.7 or 0.5, angle 0, 45 or 90. With
// shift 1 the label row kept with the tick state moves away from the axis and
// shiftOut is its figure y.
void GTICKFIT(WorkArea& WORK, const char* sample, INT4 one, INT4 length, INT4 count, INT4 shift, double& sizeFactor,
              INT4& angle, double& shiftOut, INT4 mayRotate);

// What GTICKFIT and the subgroup label share with the tick labels: the label side
// (1 while side 1 is labelled, 0 for side 2) and the control chart's label row (a
// y data value; missing when none).
struct TickLabelState {
  INT4 lowSide = 1;
  double labelRow = 0.0;
};
TickLabelState& mTickLabelState();

// The texts of numeric labels: each value written in the common width and
// decimals (6 significant digits, at most 7 decimals, width at most 8) of all the
// values, trimmed of blanks.
std::vector<std::string> mNumericTickLabels(const std::vector<double>& values);
