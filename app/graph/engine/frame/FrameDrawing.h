// Frame drawing: everything drawn around and across the data region of a panel
// that is not data. GFRAMEDR draws the TICK, GRID, REFERENCE and AXIS items of the
// graph request and supplies default ticks and axes on side 1 of both axes;
// GAXISDR, GGRIDDR and GREFDR draw one loaded item each under
// "Object/Frame/Axis", "Object/Frame/Grid" and "Object/Frame/Reference";
// GAXISLABEL gives an axis's default label text. GSUBGRPLBL draws the word
// "Subgroup" beside the x tick labels of a control chart.
//
// Every routine returns at once when the command has already failed.
#pragma once

#include <functional>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

void GFRAMEDR(WorkArea& WORK);
// The tick (and line and label) options reset for default ticks of the axis
// side; the axis options likewise for a default axis.
void mResetTickItem(INT4 axis, INT4 side);
void mResetAxisItem(INT4 axis, INT4 side);
// Loads every request item of the n codes, in request order, and hands its code
// to draw; stops when the command fails.
void mEachFrameItem(const INT4* codes, INT4 n, WorkArea& WORK, const std::function<void(INT4 code)>& draw);
void GAXISDR(WorkArea& WORK);
void GGRIDDR(WorkArea& WORK);
void GREFDR(WorkArea& WORK);
// In a matrix plot the labels of an axis side (reference-line labels) are drawn
// only by a cell beyond which no cell of its column (x) or row (y) is drawn on
// that side, and stand at the grid's outer edge: false for any other cell; else
// edge becomes the outer box's bottom of the column's last cell (x side 1), the
// top of its first (x side 2), the left of the row's first cell (y side 1) or
// the right of its last (y side 2). Outside a matrix plot true, edge unchanged.
bool mMatrixLabelEdge(INT4 axis, INT4 side, double& edge);

// The default label text of axis 1 (x), 2 (y) or 3 (z) into text[0 .. width - 1],
// blank-padded; length: its length without trailing blanks.
void GAXISLABEL(INT4 axis, INT4& length, char* text, INT4 width, WorkArea& WORK);
// The default label of a chart's value axis into text(1..width), blank padded:
// "Cumulative", "Percent", the function's words ("Sum of", "Count of", ...) and
// the measured column's name; length its length.
void GCHLABEL(char* text, INT4 width, INT4& length, WorkArea& WORK);

// After a tick label of the axis side at figure height y: the control chart's
// "Subgroup" word, once per graph, and y moved one text line away from the axis
// (the chart's settings in mControlChartAxes(), scale/ChartPanelSources.h).
void GSUBGRPLBL(INT4& axis, INT4& side, double& y);
