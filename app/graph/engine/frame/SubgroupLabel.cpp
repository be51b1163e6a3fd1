// The control chart's "Subgroup" word beside its x tick labels, and what the
// control chart tells the frame (see FrameDrawing.h).
#include <cstring>

#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "qvxservice.h"

namespace {

ServiceSlot<ControlChartFrame> g_chartFrame;

}  // namespace

void ControlChartFrame::QCAXLABEL(INT4 axis, char* text, INT4 width, INT4& length) {
  (void)axis;
  if (width > 0) std::memset(text, ' ', static_cast<size_t>(width));
  length = 0;
}

ControlChartFrame& mControlChartFrame() { return g_chartFrame.get(); }
void mSetControlChartFrame(ControlChartFrame* frame) { g_chartFrame.install(frame); }

void GSUBGRPLBL(INT4& axis, INT4& side, double& y) {
  graphopt::GraphOptionState& o = mGraphOptions();
  ControlChartFrame& chart = mControlChartFrame();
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
  chart.subgroupLabelPosition = GRATIO(y, r[1], r[4], s.windowMin[1], s.windowMax[1]);
  GCLOSESEG();
  label.placement[0] = horizontal;
  GSETTFONT(label.placement[0], label.placement[1]);
  chart.subgroupLabelDrawn = 1;
  if (direction) GSETTANGLE(-label.angle[1], label.angle[0]);
}
