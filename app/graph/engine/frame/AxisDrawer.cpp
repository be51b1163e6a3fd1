// The axis drawer (the axis line and its label) and the default axis label texts
// (see FrameDrawing.h).
#include <algorithm>
#include <cstring>
#include <string_view>
#include <string>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/LogScale.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineStyle = 1;
constexpr INT4 kTextStyle = 1;
constexpr INT4 kLabelWidth = 80;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

// The axis line along the data region's edge of the side, between the item's
// start and end (data units) kept within the inner area.
void AxisLine(INT4 a, INT4 side) {
  const graphopt::AxisOptions& item = O().axis;
  const PanelScales& s = mPanelScales();
  const double* r = O().regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
  const INT4 i = a - 1;
  double start = item.start, end = item.end;
  if (GISLOG(a) == 1) {
    if (Given(start)) start = GLOG10CHK(start);
    if (!Failed() && Given(end)) end = GLOG10CHK(end);
    if (Failed()) return;
  } else if ((Given(start) && start >= s.windowMax[i]) || (Given(end) && end <= s.windowMin[i])) {
    return;
  }
  const double perUnit = (r[i + 3] - r[i]) / (s.windowMax[i] - s.windowMin[i]);
  double fs = Given(start) ? r[i] + (start - s.windowMin[i]) * perUnit : s.regionStart[i];
  double fe = Given(end) ? r[i] + (end - s.windowMin[i]) * perUnit : s.regionEnd[i];
  fs = std::max(fs, s.regionStart[i]);
  fe = std::min(fe, s.regionEnd[i]);
  const double edge = a == 1 ? (side == 1 ? r[1] : r[4]) : (side == 1 ? r[0] : r[3]);
  const double along[2] = {fs, fe}, across[2] = {edge, edge};
  a == 1 ? GPOLYLINE(2, along, across) : GPOLYLINE(2, across, along);
}

// A time-series graph puts the time axis's label at the lower left corner, level
// with the row of tick labels last drawn: the x label when not transposed and no
// offset was given, the y label when transposed. False elsewhere.
bool TimeCorner(INT4 a, INT4 side, bool offset, double& x, double& y) {
  const graphopt::GraphOptionState& o = O();
  const INT4 t = mTimeAxis();
  if (t == 0 || a != t || (t == 1 && offset)) return false;
  const double* r = o.regions.data;
  const double gap = o.tick.labelGap, level = mTimeScale().levelOffset;
  const auto outward = [&](INT4 axis, INT4 s) { return o.frame.side[axis - 1][s - 1].outwardTickLength; };
  // The x labels' depth of a side, counted while the y axis's labels of that side are shown.
  const auto depth = [&](INT4 s) { return o.frame.side[1][s - 1].labelsDrawn != 0 ? o.tick.labelDepth[0][s - 1] : 0.0; };
  if (t == 1) {
    x = r[0] - (outward(2, 1) + gap);
    y = side == 1 ? r[1] - (level + outward(1, 1) + gap) : r[4] + (level + outward(1, 2) + gap);
    return true;
  }
  if (side == 1) {
    x = r[0] - (graphopt::F(0.4f) * gap + outward(2, 1) + level);
    y = r[1] - (outward(1, 1) + gap + depth(1));
  } else {
    x = r[0] - (outward(2, 2) + level + gap);
    y = r[1] - (outward(1, 1) + gap + depth(2) + o.axis.labelOffset);
  }
  return true;
}

// The anchor of the axis label of axis a on the side.
void LabelAnchor(INT4 a, INT4 side, double& x, double& y) {
  const graphopt::GraphOptionState& o = O();
  const double* r = o.regions.data;
  const graphopt::LabelOptions& label = o.label;
  const graphopt::TickRecord& rec = o.frame.side[a - 1][side - 1];
  const double depth = rec.labelsDrawn != 0 ? o.tick.labelDepth[a - 1][side - 1] : 0.0;
  const double gap = o.tick.labelGap, labelGap = o.axis.labelOffset;
  const bool offset = Given(label.offset[0]) && Given(label.offset[1]);
  const double away = rec.outwardTickLength + gap + labelGap + depth;
  if (TimeCorner(a, side, offset, x, y)) return;
  if (a == 1 && mItemLoaderContext().matrixMiddleLabel != 0) {
    x = (r[0] + r[3]) / 2.0;
    y = (r[1] + r[4]) / 2.0;
    return;
  }
  if (a == 1) {
    x = (r[0] + r[3]) / 2.0 + (offset ? label.offset[0] : 0.0);
    const double edge = side == 1 ? r[1] : r[4];
    y = offset ? edge + label.offset[1] : side == 1 ? edge - away : edge + away;
    return;
  }
  y = (r[1] + r[4]) / 2.0 + (offset ? label.offset[1] : 0.0);
  const double edge = side == 1 ? r[0] : r[3];
  x = offset ? edge + label.offset[0] : side == 1 ? edge - away : edge + away;
  // A y label on the left that is not aligned above its anchor moves further left.
  const INT4 h = label.placement[0], v = label.placement[1];
  const bool kept = (h == 0 && v == -2) || (h == 0 && v == 0 && offset && label.offset[0] == 0.0 && label.offset[1] == 0.0);
  if (side == 1 && !kept) x -= labelGap * (o.regions.figure[3] - o.regions.figure[0]);
}

void AxisLabel(INT4 a, INT4 side, WorkArea& WORK) {
  graphopt::LabelOptions& label = O().label;
  GTEXTATTR(kTextStyle);
  const bool automatic = label.placement[0] == -9 && label.placement[1] == -9;
  if (automatic) {
    static constexpr INT4 kDefaults[2][2][2] = {{{0, 2}, {0, -2}}, {{0, -2}, {0, 2}}};
    label.placement[0] = kDefaults[a - 1][side - 1][0];
    label.placement[1] = kDefaults[a - 1][side - 1][1];
    // A time-series graph's x label ends at its corner anchor; transposed, so
    // does the y label on the left.
    if (mTimeAxis() != 0 && a == 1) label.placement[0] = 1;
    if (mTimeAxis() == 2 && a == 2 && side == 1) label.placement[0] = 1, label.placement[1] = -1;
    if (a == 1 && mItemLoaderContext().matrixMiddleLabel != 0) label.placement[1] = 0;
  }
  GLABELATTR(1, 1, Request(WORK));
  if (a == 2 && !(Given(label.angle[0]) && Given(label.angle[1]))) mSetTextDirection(0.0, 1.0);
  char text[kLabelWidth];
  INT4 n = 0;
  GAXISLABEL(a, n, text, kLabelWidth, WORK);
  if (!Failed() && n > 0) {
    double x = 0.0, y = 0.0;
    LabelAnchor(a, side, x, y);
    GTEXTAT(x, y, std::string(text, static_cast<size_t>(n)));
  }
  if (automatic) label.placement[0] = label.placement[1] = -9;
}

// The time axis's label: the unit of the row being drawn.
std::string_view TimeUnitText(INT4 code) {
  switch (code) {
    case 61: return "Second";
    case 62: return "Minute";
    case 63: return "Hour";
    case 64: return "Day";
    case 67: return "Month";
    case 68: return "Quarter";
    case 69: return "Year";
    case 74: return "Date/Time";
    default: return "Index";
  }
}

// The histogram's count-axis label by its measure.
const char* HistogramLabel() {
  const graphopt::HistogramOptions& h = O().histogram;
  if (h.cumulative != 0) {
    if (h.percent != 0) return "Cumulative Percent";
    if (h.density != 0) return "Cumulative Density";
    return "Cumulative Frequency";
  }
  if (h.percent != 0) return "Percent";
  if (h.density != 0) return "Density";
  return "Frequency";
}

// What the current cell of a matrix plot lets an axis item show: whether it is
// drawn at all, on which side, with its line, with its label, and that label in
// the middle of the cell (a variable's name on the diagonal).
struct CellAxis {
  bool drawn = true;
  INT4 side = 1;
  bool line = true, label = true, middle = false;
};

CellAxis DecideForCell(INT4 a, INT4 side, bool line, bool label) {
  CellAxis d{true, side, line, label, false};
  if (mItemLoaderContext().matrixPlot == 0) return d;
  namespace mp = matrixplot;
  const MatrixPlotState& m = mMatrixPlot();
  const mp::Layout& l = m.layout;
  const INT4 r = m.row, c = m.column;
  if (l.labelMode == mp::kDiagonal) {
    // Names on the diagonal: no other axis label.
    d.label = false;
    if (r == c) {
      const bool fullOrLowerLeft = l.form == mp::kFull || l.form == mp::kLowerLeft;
      const bool fullOrUpperRight = l.form == mp::kFull || l.form == mp::kUpperRight;
      if (a == 1) {
        // The name, in the middle of the cell; the line only where the cell
        // closes the grid on the item's side.
        d.label = d.middle = true;
        const bool kept = (r == 1 && side == 2 && fullOrLowerLeft) || (r == l.rows && side == 1 && fullOrUpperRight);
        if (!kept) d.side = 1, d.line = false;
        if (d.side == 1 && O().frame.side[0][0].axisDrawn != 0) d.drawn = false;
      } else {
        d.line = d.line && ((r == l.rows && side == 2 && fullOrLowerLeft) || (r == 1 && side == 1 && fullOrUpperRight));
      }
      return d;
    }
    // The corner cell across from a triangle shows nothing.
    const bool corner = (l.form == mp::kLowerLeft && r == 1 && c == l.columns) ||
                        (l.form == mp::kUpperRight && r == l.rows && c == 1);
    if (corner) return d.line = d.label = false, d;
  }
  // Elsewhere only the grid's outer edge on the item's side.
  const bool edge = a == 1 ? (side == 1 ? r == l.rows : r == 1) : (side == 1 ? c == 1 : c == l.columns);
  if (!edge) d.line = d.label = false;
  return d;
}

}  // namespace

void GAXISDR(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  INT4 both = 0, axis = 0;
  GAXISOF(o.axis.axis, both, axis, WORK);
  if (Failed() || axis < 1 || axis > 2 || (o.switches.overlay != 0 && o.panel >= 2)) return;
  const double savedSize = o.defaults.labelSize;
  o.defaults.labelSize = mGraphCore().timeSeries != 0 ? 1.0 : 1.25;
  for (INT4 a = axis; a <= (both == 1 ? 2 : axis) && !Failed(); ++a) {
    const CellAxis d = DecideForCell(a, o.axis.side == 2 ? 2 : 1, o.axis.noLine == 0, o.axis.labelOff == 0);
    if (!d.drawn) continue;
    if (d.line || d.label) {
      GOPENNUM("Object/Frame/Axis", "Set");
      mSetFigureView();
      GLINEATTR(kLineStyle);
      if (d.line) {
        GCONNATTR(1, 1, Request(WORK));
        AxisLine(a, d.side);
      }
      if (!Failed() && d.label) {
        mItemLoaderContext().matrixMiddleLabel = d.middle ? 1 : 0;
        AxisLabel(a, d.side, WORK);
        mItemLoaderContext().matrixMiddleLabel = 0;
      }
      GCLOSESEG();
    }
    o.frame.side[a - 1][d.side - 1].axisDrawn = 1;
  }
  o.defaults.labelSize = savedSize;
}

void GAXISLABEL(INT4 axis, INT4& length, char* text, INT4 width, WorkArea& WORK) {
  length = 0;
  if (width < 1) return;
  std::memset(text, ' ', static_cast<size_t>(width));
  if (Failed()) return;
  const graphopt::GraphOptionState& o = O();
  const graphopt::TextRef& own = o.label.text;
  if (own.r != 0 && axis <= 2) {
    GRDLABTXT(own.r, 1, 0, text, width, length, WORK);
    return;
  }
  const INT4 valueAxis = o.switches.transpose == 1 ? 1 : 2;
  if (axis == valueAxis && mGraphCommandIs("HIST")) {
    const char* label = HistogramLabel();
    const INT4 n = std::min(static_cast<INT4>(std::strlen(label)), width);
    std::memcpy(text, label, static_cast<size_t>(n));
    length = n;
    return;
  }
  if (axis == valueAxis && mGraphCommandIs("CHAR")) return GCHLABEL(text, width, length, WORK);
  if (axis == mTimeAxis()) {
    const std::string_view unit = TimeUnitText(mTimeScale().currentCode);
    length = std::min(static_cast<INT4>(unit.size()), width);
    std::memcpy(text, unit.data(), static_cast<size_t>(length));
    return;
  }
  if (axis <= 2 && o.switches.controlChart == 1) {
    mControlChartAxes().QCLABELTEXT(axis, text, width, length);
    return;
  }
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  INT4 column = axis == 1 ? x.column : axis == 2 ? y.column : z.column;
  if (mGraphCore().responseSurface == 1) column = mResponseSurfacePanel().RSLABELCOL(axis);
  if (Failed() || column <= 0) return;
  VARLBL(VT_COL, column, FSTRING{text, width}, width, width, 1, -1, WORK, WORK);
  length = LENTRM(FSTRING{text, width}, width);
}
