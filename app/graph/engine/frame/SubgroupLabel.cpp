// The control chart's "Subgroup" word beside its x tick labels (see
// FrameDrawing.h).
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"

// Writes the word left of the data region after a tick label on the x axis's low side, and moves
// the caller's y one text height outward so that what follows clears it. The label options are
// shared with the tick labels, so placement and text direction are changed for the word and then
// put back. The drawn flag turns later calls away.
void GSUBGRPLBL(INT4& axis, INT4& side, double& y) {
  graphopt::GraphOptionState& o = mGraphOptions();
  ControlChartAxes& chart = mControlChartAxes();
  if (o.switches.controlChart != 1 || chart.subgroupLabelAsked == 0 || chart.subgroupLabelDrawn != 0 || axis != 1 ||
      side != mTickLabelState().lowSide)
    return;
  graphopt::LabelOptions& label = o.label;
  const bool direction = label.angle[0] != kMissingValue && label.angle[1] != kMissingValue;
  GOPENSEG(" ");
  if (direction) {
    // Horizontal, and the drawing library told so whatever it had last.
    GSETTANGLE(-1.0, 0.0);
    GSETTANGLE(0.0, 1.0);
  }
  const INT4 horizontal = label.placement[0];
  label.placement[0] = 1;
  GSETTFONT(label.placement[0], label.placement[1]);
  const double* r = o.regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
  GTEXTAT(r[0] - chart.subgroupLabelOffset, y, "Subgroup");
  double h = 0.0;
  GTEXTHGT(h);
  y = side == 1 ? y - h : y + h;
  const PanelScales& s = mPanelScales();
  // The moved y, converted from figure coordinates to the units of the y axis's window.
  chart.subgroupLabelPosition = GRATIO(y, r[1], r[4], s.windowMin[1], s.windowMax[1]);
  GCLOSESEG();
  label.placement[0] = horizontal;
  GSETTFONT(label.placement[0], label.placement[1]);
  chart.subgroupLabelDrawn = 1;
  // The label direction turned a quarter: (1, 0) gives (0, 1), the horizontal setting used above.
  if (direction) GSETTANGLE(-label.angle[1], label.angle[0]);
}
