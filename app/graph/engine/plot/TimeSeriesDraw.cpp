// Drawing a time-series graph: its data elements, the rows of its time scale and
// the frames of both axes, and the command's driver (see TimeSeriesCommand.h).
#include <algorithm>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/plot/TimeScaleDrawers.h"
#include "graph/engine/plot/TimeSeriesCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "compute/ArrayTextRoutines.h"

namespace {

graphopt::GraphOptionState& O() { return mGraphOptions(); }
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

INT4 TimeAxis() { return O().switches.transpose == 1 ? 2 : 1; }
INT4 ValueAxis() { return 3 - TimeAxis(); }

// The frame of the later members of an overlaid graph is the first one's.
bool FrameOff() {
  const graphopt::GraphOptionState& o = O();
  return o.switches.noFrame == 1 || (o.switches.overlay != 0 && o.panel >= 2);
}

void ClearSides(INT4 a) {
  for (graphopt::TickRecord& r : O().frame.side[a - 1]) r.axisDrawn = r.ticksDrawn = r.labelsDrawn = 0;
}
bool TicksOn(INT4 a, INT4 side) { return O().frame.side[a - 1][side - 1].ticksDrawn != 0; }
bool AxisOn(INT4 a) { return O().frame.side[a - 1][0].axisDrawn != 0 || O().frame.side[a - 1][1].axisDrawn != 0; }

// The axis an item's argument resolves to (0 for none or both).
INT4 Resolved(INT4 argument, WorkArea& WORK) {
  INT4 both = 0, axis = 0;
  GAXISOF(argument, both, axis, WORK);
  return both == 1 ? 0 : axis;
}

void EachItem(INT4 code, WorkArea& WORK, const std::function<void(INT4)>& draw) {
  mEachFrameItem(&code, 1, WORK, draw);
}

void DefaultTicks(INT4 a) { mResetTickItem(a, 1); }

void DefaultAxis(INT4 a, WorkArea& WORK) {
  mResetAxisItem(a, 1);
  GAXISDR(WORK);
}

// "* WARNING * LOG illegal ..." when a value is not above 0: the value axis is
// drawn linear.
void CheckLogAxis(const PanelAxis& y, WorkArea& WORK) {
  INT4& flag = O().tick.logScale[1];
  if (flag == 0 || y.rows < 1) return;
  double low = 0.0, high = 0.0;
  XMINMX(WORK.Words(y.data + 1), y.rows, low, high);
  if (low > 0.0) return;
  PUTTITLE();
  const std::string_view warning = "* WARNING * LOG illegal with negative data.  LOGSCALE 2 Subcommand ignored.";
  mPutText(warning);
  OUTLINE();
  flag = 0;
}

// "* NOTE * N missing = n" for the series' missing values.
void NoteMissing(const PanelAxis& y, WorkArea& WORK) {
  const INT4 mark = WRKTOP(WORK);
  INT4 count = 0, index = 0;
  CMPROW(1, &y.data, y.rows, count, index, WORK, WORK);
  WRKSTP(mark, WORK);
  if (Failed() || count >= y.rows) return;
  PUTTITLE();
  const std::string_view note = "* NOTE * N missing = ";
  mPutText(note);
  OUTINT(y.rows - count, 0);
  OUTLINE();
}

void DefaultElements(const PanelAxis& x, const PanelAxis& y, const double* rows, INT4 n, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  GRSTLINE();
  GRSTCONN();
  o.connect.xData = x.data;
  o.connect.yData = y.data;
  o.connect.rows = n;
  mGraphDataElements().draw(52, WORK);
  if (!Failed()) mDrawDefaultSymbols(x, y, rows, n, WORK);
}

// The time-scale items and the data elements in request order; the default INDEX
// scale and connected symbols when the request has none.
void DrawItems(const PanelAxis& x, const PanelAxis& y, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  TimeScaleState& s = mTimeScale();
  TimeSeriesState& series = mTimeSeries();
  INT4 placeholder = 0;
  WRKGET(1, kWorkDoubles, placeholder, WORK);
  if (Failed()) return;
  const double* rows = WORK.Words(placeholder);
  const INT4 n = std::min(x.rows, y.rows);
  static constexpr INT4 kCodes[] = {71, 73, 61, 62, 63, 64, 67, 68, 69, 57, 55, 52, 50, 75, 39, 74};
  INT4 count = 0, start = 0;
  GRQFIND(kCodes, 16, count, start, WORK);
  bool element = false;
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kCodes[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    s.currentCode = code;
    GITEMLOAD(code, p, Request(WORK));
    if (Failed()) return;
    if (mDrawTimeUnit(code, WORK)) {
      series.unitDrawn = 1;
    } else if (code == 50) {
      GSYMBDR(o.switches.brushing, 0, rows, n, WORK);
      element = true;
    } else if (code != 71 && code != 75) {
      mGraphDataElements().draw(code, WORK);
      element = true;
    }
  }
  if (Failed()) return;
  if (series.unitDrawn == 0) {
    // The default scale: plain observation numbers.
    s.units[timescale::kIndex].given = 1;
    s.units[timescale::kIndex].listCount = 0;
    s.currentCode = 73;
    GTSDRINDX(WORK);
    series.unitDrawn = 1;
  }
  if (!element && !Failed()) DefaultElements(x, y, rows, n, WORK);
}

// One graph (see GTSDRAW).
void DrawGraph(WorkArea& WORK, WorkArea& IWORK, INT4 /*smoother: the smoother's*/) {
  graphopt::GraphOptionState& o = O();
  const INT4 k = mPlotState().graph;
  GDTSAMECHK(WORK);
  if (Failed()) return;
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  if (Failed()) return;
  const PanelAxis& series = o.switches.transpose == 1 ? x : y;
  CheckLogAxis(series, WORK);
  NoteMissing(series, WORK);
  if (Failed()) return;
  TimeSeriesState& ts = mTimeSeries();
  TimeScaleState& s = mTimeScale();
  ts.unitDrawn = 0;
  s.levelsDrawn = 0;
  s.levelOffset = 0.0;
  PanelScales& scales = mPanelScales();
  scales.positions[TimeAxis() - 1] = std::max(series.rows, ts.commonLength);
  if (o.switches.transpose == 1) {
    if (k == 1) {
      // Every panel's positions are made as its axes are exchanged.
      mGraphCore().suppressIndex = 0;
      GSAMEAXES(WORK, IWORK);
      mGraphCore().suppressIndex = 1;
      if (o.tick.logScale[1] == 1) std::swap(o.tick.logScale[0], o.tick.logScale[1]);
    }
    if (Failed()) return;
    GETPANEL(o.panel, x, y, z, WORK);
  }
  mUsePanelForElements(x, y);
  if (!(o.switches.overlay == 1 && k >= 2)) {
    GBEGIN(WORK);
    if (Failed()) return GFINISH(WORK);
  }
  const INT4 valueAxis = ValueAxis();
  const bool logFirst = o.tick.logScale[valueAxis - 1] == 1;
  if (logFirst) GTSYFRAME(WORK);
  if (!Failed()) DrawItems(x, y, WORK);
  if (!Failed() && !logFirst) GTSYFRAME(WORK);
  if (!Failed()) GANNOTDR(WORK);
  GFINISH(WORK);
}

}  // namespace

void GTSYFRAME(WorkArea& WORK) {
  if (Failed() || FrameOff()) return;
  graphopt::GraphOptionState& o = O();
  const INT4 v = ValueAxis();
  const bool defaults = o.switches.noDefaultFrame == 0;
  ClearSides(v);
  EachItem(28, WORK, [&](INT4) {
    if (Resolved(o.tick.axis, WORK) == v) GTICKDR(WORK);
  });
  if (Failed()) return;
  if (defaults) {
    DefaultTicks(v);
    if (!TicksOn(v, 1)) {
      if (TicksOn(v, 2)) o.tick.labelsOff = 1;
      GTICKDR(WORK);
    }
  }
  EachItem(26, WORK, [&](INT4) {
    if (Resolved(o.axis.axis, WORK) == v) GAXISDR(WORK);
  });
  if (!Failed() && defaults && !AxisOn(v)) DefaultAxis(v, WORK);
  EachItem(30, WORK, [&](INT4) {
    if (Resolved(o.grid.axis, WORK) == v) GGRIDDR(WORK);
  });
  EachItem(32, WORK, [&](INT4) { GREFDR(WORK); });
}

void GTSTFRAME(INT4 level, WorkArea& WORK) {
  if (Failed() || FrameOff()) return;
  graphopt::GraphOptionState& o = O();
  TimeScaleState& s = mTimeScale();
  if (s.levelsDrawn == 0) s.levelOffset = 0.0;
  const INT4 t = TimeAxis();
  const bool hidden = level < 0;
  // The id AXIS, TICK and GRID give the row by.
  INT4 id = std::abs(level);
  if (o.switches.transpose == 1 && id == 1) id = 2;
  const bool defaults = o.switches.noDefaultFrame == 0;
  // Each row has its own ticks and axis: what an earlier row drew does not count.
  ClearSides(t);
  const auto conceal = [&] {
    o.lineAttr.currentLineType = 0;
    o.tick.labelsOff = 1;
  };
  EachItem(28, WORK, [&](INT4) {
    if (Resolved(o.tick.axis, WORK) != id) return;
    o.tick.axis = t;
    GTSTICKDEF();
    if (hidden) conceal();
    GTICKDR(WORK);
  });
  if (Failed()) return;
  if (defaults && !TicksOn(t, 1)) {
    DefaultTicks(t);
    if (TicksOn(t, 2) || hidden) conceal();
    GTSTICKDEF();
    GTICKDR(WORK);
  }
  if (Failed()) return;
  if (!hidden) {
    EachItem(26, WORK, [&](INT4) {
      if (Resolved(o.axis.axis, WORK) != id) return;
      o.axis.axis = t;
      GAXISDR(WORK);
    });
    if (!Failed() && defaults && !AxisOn(t)) DefaultAxis(t, WORK);
    // The next row's labels go further out.
    s.levelOffset += o.tick.labelGap + o.tick.labelDepth[t - 1][2];
  }
  EachItem(30, WORK, [&](INT4) {
    if (Resolved(o.grid.axis, WORK) != id) return;
    o.grid.axis = t;
    GGRIDDR(WORK);
  });
}

void GTSDRAW(WorkArea& WORK, WorkArea& IWORK, INT4 smoother) {
  if (Failed() || mPlotState().abort == 1) return;
  // The time positions were made when GTSPLOT read the panel: every reading of
  // the panel while the graph is drawn takes them as made (a series of a million
  // positions must not be written anew at each look at the panel).
  GraphCoreState& core = mGraphCore();
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  DrawGraph(WORK, IWORK, smoother);
  core.suppressIndex = suppress;
}

void GTSPLOTCMD(WorkArea& WORK) {
  mPlotState() = PlotState{};
  GTSRESET();
  GMODPARSE(WORK, WORK);
  const INT4 graphs = Failed() ? 0 : mGraphCore().panelCount;
  for (INT4 k = 1; k <= graphs; ++k) {
    GTSPLOT(k, WORK);
    if (mPlotState().abort == 1) break;
    GTSDRAW(WORK, WORK, 0);
  }
  GTSRESET();
}
