// The CONNECT element (see LineElements.h): one polyline through each group's
// points, ordered along an axis unless ORDER 0, optionally as a step function.
#include <algorithm>
#include <span>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ElementPoints.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "qvxconsts.h"

namespace {

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// One group's line: ordered (when order is above 0, or ungrouped not 0), without
// missing points, stepped when a step kind is set.
void DrawLine(ElementPoints p, INT4 order, bool sort, INT4 k, WorkArea& WORK) {
  const graphopt::ConnectOptions& o = O().connect;
  if (sort) GORDERPTS(p.x, p.y, order, WORK);
  mDropMissingPoints(p);
  if (o.step != -9) GSTEPPTS(p.x, p.y, order, o.step);
  GCONNLINE(p.x, p.y, k, WORK);
}

// The ungrouped line drawn from its points where they lie in the work area, when
// ordering, dropping missing points and steps would leave them as they are: a
// long line is then not copied first. False when they would change them.
bool DrawnInPlace(INT4 order, bool sort, WorkArea& WORK) {
  const graphopt::ConnectOptions& o = O().connect;
  if (o.step != -9 || o.rows < 1) return false;
  const size_t n = static_cast<size_t>(o.rows);
  const std::span<const double> x(WORK.Words(o.xData + 1), n), y(WORK.Words(o.yData + 1), n);
  auto missing = [](double v) { return v == kMissingValue; };
  if (std::any_of(x.begin(), x.end(), missing) || std::any_of(y.begin(), y.end(), missing)) return false;
  if (sort && (order == 1 || order == 2)) {
    const std::span<const double> keys = order == 1 ? x : y;
    if (!std::is_sorted(keys.begin(), keys.end())) return false;
  }
  GCONNLINE(x, y, -1, WORK);
  return true;
}

}  // namespace

void GCONNRD(INT4 boxplot, INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4* parsed = O().contourOrder.pair;  // the step and order given so far
  parsed[0] = parsed[1] = -99;
  const bool controlChart = O().switches.controlChart != 0;
  using readers::AttributeReader;
  std::vector<AttributeReader> attributeReaders;
  if (!controlChart) {
    attributeReaders.push_back([&WORK, orderAllowed](INT4 mode, INT4& found, INT4& e, INT4& end) {
      GRDSTEP(mode, orderAllowed, found, e, end, WORK);
    });
  }
  // A contour plot draws one line per level, so its TYPE, COLOR and SIZE take a
  // value for each level (the design dialogs write ten colours); elsewhere a
  // connect line takes at most two.
  const INT4 attributeKind = mGraphCommandIs("CONT") || mGraphCommandIs("RSCO") ? 3 : 2;
  attributeReaders.push_back([&WORK, attributeKind](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSYMATT(mode, attributeKind, found, e, end, WORK);
  });
  if (boxplot == 1) {
    attributeReaders.push_back(
        [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMFLAGS(mode, 0, found, e, end, WORK); });
  }
  // A control chart's connect line has no grouping columns; the chart names the
  // item its line becomes.
  const INT4 code = controlChart ? mControlChartAxes().CHARTCONNCODE() : 52;
  mReadGroupedElement(code, !controlChart, attributeReaders, "GCONNECT", "050000", errflag, endflag, WORK);
}

void GCONNDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::ConnectOptions& o = O().connect;
  const INT4 mark = WRKTOP(WORK);
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Connect") : 0;
  GOPENNUM("Object/Data", "Connect");
  GLINEATTR(1);
  const INT4 order = o.order != -9 ? o.order : (O().switches.transpose == 1 ? 2 : 1);
  const INT4 c = o.itemValue1;
  if (c == 0) {
    GDATAWIN();
    if (!DrawnInPlace(order, order != 0, WORK))
      DrawLine(mElementPoints(o.xData, o.yData, o.rows, {}, WORK), order, order != 0, -1, WORK);
  } else {
    ElementGroups groups;
    if (mBuildElementGroups(c, o.itemValue2, o.rows, legendKey, kLegendConnect, groups, WORK)) {
      const double* W = mRequestWords(WORK);
      mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> rows) {
        GOPENNUM(".", "Group");
        DrawLine(mElementPoints(o.xData, o.yData, o.rows, rows, WORK), order, order > 0, k, WORK);
        GCLOSESEG();
        mElementLegendKey(legendKey, kLegendConnect, k, groups, [&] {
          GLINEATTR(1);
          mGroupLineAttributes(k, W);
        }, WORK);
      }, WORK);
    }
  }
  GCLOSESEG();
  WRKSTP(mark, WORK);
}
