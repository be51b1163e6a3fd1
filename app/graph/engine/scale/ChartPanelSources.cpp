// The control-chart and response-surface answers of the axis ranges (see
// ChartPanelSources.h).
#include "graph/engine/scale/ChartPanelSources.h"

#include <cstring>

#include "graph/engine/options/GraphOptionState.h"
#include "qvxservice.h"

namespace {

// Answers questions about axis ranges, panel data and label columns for control charts and
// response-surface graphs. Each kind has one slot, filled through its setter and read through its
// accessor, so callers reach whichever object is in place without knowing which. The base methods
// work from public fields, which must be filled before the engine asks.
ServiceSlot<ControlChartAxes> g_chartAxes;
ServiceSlot<ResponseSurfacePanel> g_surfacePanel;

}  // namespace

void ControlChartAxes::QCAXISRANGE(INT4 axis, double& minimum, double& maximum, INT4& count) {
  if (axis == 1) {
    minimum = 1.0;
    maximum = subgroups;
    count = subgroups;
    return;
  }
  minimum = plotMinimum;
  maximum = plotMaximum;
  count = 1;
}

void ControlChartAxes::QCLABELTEXT(INT4 which, char* field, INT4 width, INT4& length) {
  (void)which;
  if (width > 0) std::memset(field, ' ', static_cast<size_t>(width));
  length = 0;
}

ControlChartAxes& mControlChartAxes() { return g_chartAxes.get(); }
void mSetControlChartAxes(ControlChartAxes* axes) { g_chartAxes.install(axes); }

void ResponseSurfacePanel::RSPANELGET(PanelAxis& x, PanelAxis& y, PanelAxis& z) {
  // The three axes hold one value per grid point, so 3 rows and 4 columns give each axis a length
  // of 12.
  const INT4 size = gridRows * gridColumns;
  const INT4 data[3] = {xData, yData, zData};
  PanelAxis* axes[3] = {&x, &y, &z};
  for (INT4 i = 0; i < 3; ++i) {
    axes[i]->column = 0;
    axes[i]->rows = size;
    axes[i]->data = data[i];
  }
}

INT4 ResponseSurfacePanel::RSLABELCOL(INT4 axis) {
  // Transposing exchanges the two factor columns only; the response column stays the answer for
  // axis 3.
  const bool transposed = mGraphOptions().switches.transpose == 1;
  if (axis == 1) return transposed ? yColumn : xColumn;
  if (axis == 2) return transposed ? xColumn : yColumn;
  return responseColumn;
}

ResponseSurfacePanel& mResponseSurfacePanel() { return g_surfacePanel.get(); }
void mSetResponseSurfacePanel(ResponseSurfacePanel* panel) { g_surfacePanel.install(panel); }
