// The drawers of the rows of a time scale (see TimeScaleDrawers.h).
#include "graph/engine/plot/TimeScaleDrawers.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/plot/TimeSeriesCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/TimeScaleTicks.h"
#include "graph/engine/scale/TimeScales.h"

namespace {

namespace ts = timescale;

// A run of doubles in the work area (values at index + 1 onward); 0 after a failure.
INT4 Stored(const std::vector<double>& values, WorkArea& WORK) {
  INT4 b = 0;
  // At least one word is requested, so an empty list still gets an address of its own and 0 keeps
  // its meaning of failure.
  WRKGET(std::max(static_cast<INT4>(values.size()), INT4{1}), kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  for (size_t i = 0; i < values.size(); ++i) WORK.SetWord(b + 1 + static_cast<INT4>(i), values[i]);
  return b;
}

void DrawUnit(ts::Unit u, WorkArea& WORK) {
  if (Failed()) return;
  TimeScaleState& s = mTimeScale();
  const TimeSeriesState& series = mTimeSeries();
  // Cleared before the early returns, so a row that is not displayed leaves 0, the sign that no
  // row was drawn.
  s.tickStep = 0.0;
  // TDISPLAY cannot go with TIME: its row is always shown.
  if (u == ts::kTime) s.units[u].level = ts::kLevelSingle;
  const INT4 level = s.units[u].level;
  if (level == 0) return;
  // Time runs along axis 1, or along axis 2 when the graph is transposed; the positions and scale
  // limits below are taken from that axis.
  const INT4 axis = mGraphOptions().switches.transpose == 1 ? 2 : 1;
  const PanelScales& scales = mPanelScales();
  TimeTickSetting setting;
  // On a shared time axis the labels follow the graph that starts first, as found by GTSXVAL;
  // otherwise they follow the current graph.
  setting.graph = series.earliestGraph > 0 ? series.earliestGraph : mPlotState().graph;
  setting.positions = scales.positions[axis - 1];
  setting.lowerDrawn = series.unitDrawn != 0;
  setting.scaleMin = scales.scaleMin[axis - 1];
  setting.scaleMax = scales.scaleMax[axis - 1];
  const TimeTicks ticks = mTimeScaleTicks(u, setting, WORK);
  const INT4 labels = Stored(ticks.labels, WORK);
  const INT4 positions = Stored(ticks.positions, WORK);
  // Stored returns 0 after a failure, so both addresses are checked before either reaches the
  // scale state.
  if (Failed()) return;
  s.units[u].labels = labels;
  s.positions = positions;
  s.positionCount = static_cast<INT4>(ticks.positions.size());
  // A non-zero step tells the tick drawer that a row of the time scale is drawn.
  s.tickStep = ticks.step != 0.0 ? ticks.step : -1.0;
  if (u == ts::kIndex || u == ts::kTime) s.indexOffset = ticks.labelOffset;
  GraphCoreState& core = mGraphCore();
  // The setting is saved and put back around GTSTFRAME, because GTSPLOT chose it for the whole
  // graph and later panel reads depend on it.
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  s.monthLetters = u == ts::kMonth ? 1 : 0;
  GTSTFRAME(level, WORK);
  s.monthLetters = 0;
  core.suppressIndex = suppress;
  // Rows with level 0 and rows that failed before the frame have returned earlier and are not
  // counted.
  ++s.levelsDrawn;
}

}  // namespace

void GTSDRSEC(WorkArea& WORK) { DrawUnit(ts::kSecond, WORK); }
void GTSDRMIN(WorkArea& WORK) { DrawUnit(ts::kMinute, WORK); }
void GTSDRHOUR(WorkArea& WORK) { DrawUnit(ts::kHour, WORK); }
void GTSDRDAY(WorkArea& WORK) { DrawUnit(ts::kDay, WORK); }
void GTSDRMON(WorkArea& WORK) { DrawUnit(ts::kMonth, WORK); }
void GTSDRQTR(WorkArea& WORK) { DrawUnit(ts::kQuarter, WORK); }
void GTSDRYEAR(WorkArea& WORK) { DrawUnit(ts::kYear, WORK); }
void GTSDRINDX(WorkArea& WORK) { DrawUnit(ts::kIndex, WORK); }
void GTSDRSTAMP(WorkArea& WORK) { DrawUnit(ts::kTime, WORK); }

bool mDrawTimeUnit(INT4 code, WorkArea& WORK) {
  const ts::Unit u = ts::UnitOfItem(code);
  if (u == ts::kUnitCount) return false;
  DrawUnit(u, WORK);
  // True says only that the code belongs to a unit; a hidden row gives it too.
  return true;
}
