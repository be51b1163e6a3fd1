// The frame of one cell of a matrix plot (GFRAMEMTX, see plot/MatrixPlotCommand.h):
// the cell tables say which axes show their ticks, tick labels and variable
// names; the outer edge of the grid carries the scales.
#include "compute/ErrorRecorder.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/request/ItemLoader.h"

namespace {

graphopt::GraphOptionState& O() { return mGraphOptions(); }

bool TicksOn(INT4 a) { return O().frame.side[a - 1][0].ticksDrawn != 0 || O().frame.side[a - 1][1].ticksDrawn != 0; }
bool AxisOn(INT4 a) { return O().frame.side[a - 1][0].axisDrawn != 0 || O().frame.side[a - 1][1].axisDrawn != 0; }

void EachItem(std::initializer_list<INT4> codes, WorkArea& WORK, const std::function<void(INT4)>& draw) {
  mEachFrameItem(codes.begin(), static_cast<INT4>(codes.size()), WORK, draw);
}

// Default ticks of axis a on the grid's axis side: shown with labels where the
// cell carries the axis's tick labels and no TICK item drew on the axis,
// computed but hidden elsewhere.
void CellTicks(INT4 a, const matrixplot::Cell& cell, INT4 side, bool fromItems, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  mResetTickItem(a, side);
  const INT4 labels = a == 1 ? cell.xTickLabels : cell.yTickLabels;
  const INT4 ticks = a == 1 ? cell.xTicks : cell.yTicks;
  if (labels == 0 || fromItems) {
    o.lineAttr.currentLineType = 0;
    o.tick.labelsOff = 1;
  } else if (ticks == 0) {
    o.tick.labelsOff = 1;
  }
  if (o.frame.side[a - 1][side - 1].ticksDrawn == 0) GTICKDR(WORK);
}

// The default axis of axis a: with the variable's name where the cell carries it,
// without it on another drawn cell, none elsewhere (the axis drawer then keeps
// to the grid's edge and puts the names on the diagonal).
void CellAxis(INT4 a, const matrixplot::Cell& cell, INT4 side, WorkArea& WORK) {
  const INT4 named = a == 1 ? cell.xAxisLabel : cell.yAxisLabel;
  if (named == 0 && cell.drawn == 0) return;
  mResetAxisItem(a, side);
  if (named == 0) O().axis.labelOff = 1;
  GAXISDR(WORK);
}

}  // namespace

void GFRAMEMTX(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  const graphopt::GraphSwitches& sw = o.switches;
  if (sw.noFrame == 1 || (sw.overlay != 0 && o.panel >= 2)) return;
  for (INT4 a = 0; a < 2; ++a)
    for (graphopt::TickRecord& r : o.frame.side[a]) r.axisDrawn = r.ticksDrawn = r.labelsDrawn = 0;
  o.tick.labelDepth[1][0] = o.tick.labelDepth[1][1] = 0.0;
  const MatrixPlotState& m = mMatrixPlot();
  const matrixplot::Cell& cell = m.layout.At(m.row, m.column);
  const INT4 side = m.layout.axisSide;
  EachItem({28}, WORK, [&](INT4) { GTICKDR(WORK); });
  if (Failed()) return;
  const bool fromItems[2] = {TicksOn(1), TicksOn(2)};
  const bool defaults = sw.noDefaultFrame == 0;
  if (defaults && (cell.drawn != 0 || cell.xTicks != 0 || cell.yTicks != 0)) {
    for (INT4 a = 1; a <= 2 && !Failed(); ++a) CellTicks(a, cell, side, fromItems[a - 1], WORK);
  }
  if (Failed()) return;
  if (cell.drawn != 0)
    EachItem({30, 32}, WORK, [&](INT4 code) { code == 30 ? GGRIDDR(WORK) : GREFDR(WORK); });
  EachItem({26}, WORK, [&](INT4) { GAXISDR(WORK); });
  if (Failed() || !defaults) return;
  for (INT4 a = 1; a <= 2 && !Failed(); ++a)
    if (!AxisOn(a)) CellAxis(a, cell, side, WORK);
}

bool mMatrixLabelEdge(INT4 axis, INT4 side, double& edge) {
  if (mItemLoaderContext().matrixPlot == 0) return true;
  const MatrixPlotState& m = mMatrixPlot();
  const matrixplot::Layout& l = m.layout;
  // Down (x side 1), up (x side 2), left (y side 1) or right (y side 2).
  const INT4 dr = axis == 1 ? (side == 1 ? 1 : -1) : 0, dc = axis == 1 ? 0 : (side == 1 ? -1 : 1);
  for (INT4 r = m.row + dr, c = m.column + dc; r >= 1 && r <= l.rows && c >= 1 && c <= l.columns; r += dr, c += dc)
    if (l.At(r, c).drawn != 0) return false;
  const matrixplot::Geometry& g = m.geometry;
  const INT4 n = l.columns;
  if (axis == 1) edge = side == 1 ? g.At(l.rows, m.column, n).outer.bottom : g.At(1, m.column, n).outer.top;
  else edge = side == 1 ? g.At(m.row, 1, n).outer.left : g.At(m.row, n, n).outer.right;
  return true;
}
