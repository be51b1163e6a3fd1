// What the axis ranges and the frame ask of the control charts and of the
// response-surface contour graph, which draw through this engine and answer for
// their own axes.
//
// Both are answered by commands above the engine (control charts, design of
// experiments), which install their own objects when they draw. Until then the
// defaults answer from the few facts the drawing command leaves in them: the number
// of subgroups and the plotting range of a chart, the grid of a contour graph.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/request/RequestLookup.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

class ControlChartAxes {
 public:
  virtual ~ControlChartAxes() = default;
  // Axis 1: 1 to the number of subgroups (count = that number); any other axis:
  // the chart's plotting range (count 1).
  virtual void QCAXISRANGE(INT4 axis, double& minimum, double& maximum, INT4& count);
  // The chart's text `which` (1 the X-axis label, 2 the Y-axis label, 3 and 4 the
  // two titles) into field[0 .. width - 1] blank-padded, with its length: none
  // by default.
  virtual void QCLABELTEXT(INT4 which, char* field, INT4 width, INT4& length);
  // The request item code of a line read by the connect-line reader while a chart
  // is read: 52 for the chart's CONNECT line, 53 for its sigma-limit lines.
  virtual INT4 CHARTCONNCODE() { return 52; }

  // The chart text (3 or 4, see QCLABELTEXT) that the next title line shows when
  // the request has no title of its own; 0 for none.
  INT4 titleText = 0;
  INT4 subgroups = 0;
  double plotMinimum = 0.0, plotMaximum = 0.0;
  // The chart's "Subgroup" label beside its x tick labels: asked for, its
  // horizontal offset (figure units), drawn in this graph, and the label row's
  // position (y data units) that the frame writes back for the chart.
  INT4 subgroupLabelAsked = 0;
  double subgroupLabelOffset = 0.0;
  INT4 subgroupLabelDrawn = 0;
  double subgroupLabelPosition = kMissingValue;
};
ControlChartAxes& mControlChartAxes();
void mSetControlChartAxes(ControlChartAxes* axes);  // nullptr restores the default

class ResponseSurfacePanel {
 public:
  virtual ~ResponseSurfacePanel() = default;
  // The current panel of a response-surface contour graph: no columns, every
  // length the grid size (rows x columns) and the work-area positions of the
  // grid's X, Y and Z values.
  virtual void RSPANELGET(PanelAxis& x, PanelAxis& y, PanelAxis& z);
  // The response column, whose name the default title shows (0: none).
  virtual INT4 RSRESPCOL() { return responseColumn; }
  // The column whose name labels axis 1, 2 or 3 by default: the x factor's, the
  // y factor's (swapped when the graph is transposed) and the response's.
  virtual INT4 RSLABELCOL(INT4 axis);
  // Writes "Hold values: " and the factors not plotted at (x, y) in the open
  // annotation segment; the design commands answer it, nothing by default.
  virtual void RSHOLDNOTE(double x, double y, WorkArea& WORK) { (void)x, (void)y, (void)WORK; }

  INT4 gridRows = 0, gridColumns = 0;
  INT4 xData = 0, yData = 0, zData = 0;
  INT4 responseColumn = 0;
  INT4 xColumn = 0, yColumn = 0;
};
ResponseSurfacePanel& mResponseSurfacePanel();
void mSetResponseSurfacePanel(ResponseSurfacePanel* panel);  // nullptr restores the default
