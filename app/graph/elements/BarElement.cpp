// The BAR element (see LineElements.h): one filled rectangle per point, standing
// on a base value of the value axis at the point's position, drawn in groups by
// the element's grouping columns with a legend key per group; a chart's stacked
// bars stand on each other, its clustered bars share their category's width.
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ElementPoints.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kNoFurtherMessage = -1;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// WIDTH (reals, each at most 1) and BASE (reals, not in a stacked chart): options
// 700 and 551.
void BarOptions(INT4 mode, INT4 noWidth, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {1961, 1961};
  const char* keywords = noWidth == 1 ? "@@@@BASE" : "WIDTBASE";
  const INT4 k = readers::Match(keywords, kPatterns, 2, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 2) return mGraphAssert("GBOXBAR", "190600");
  if (k == 2 && mChartStacked()) return SUBCERR(msg::kBaseWithStack, errflag, endflag);
  double out[3] = {k == 1 ? 700.0 : 551.0, 0.0, 0.0};
  GRDVALSD(0, 3, graphargs::kReal, -1e300, graphargs::kAtLeast, graphargs::kNoLimit, 3, out, errflag, endflag, WORK);
  if (errflag > 0 || Failed()) return;
  if (k == 1) {
    for (INT4 i = 1; i <= static_cast<INT4>(out[1]); ++i) {
      if (WORK.Word(static_cast<INT4>(out[2]) + i) <= 1.0) continue;
      GCHKRANGE(1, 0.0, 1.0, 1);
      return SUBCERR(kNoFurtherMessage, errflag, endflag);
    }
  }
  if (mode == readers::kRead) readers::Option(out, WORK);
}

// Value j (from 1, cycled) of an attribute list of the request.
double Listed(const graphopt::AttrList& list, INT4 j, WorkArea& WORK) {
  return mRequestWords(WORK)[list.position + (j - 1) % list.count + 1];
}

// The bars of the panel: position, top and base of each (bar i at index i - 1),
// the number of bars in a cluster and whether warning 145 was given.
struct Bars {
  std::vector<double> positions, tops, bases;
  INT4 clusterBars = 1;
  bool warned = false;
};

// The bases of the bars without bar groups (the default base, or the base list
// cycled by bar or by data set), or stacked on the bar before at their position.
std::vector<double> Bases(const std::vector<double>& positions, const std::vector<double>& tops, WorkArea& WORK) {
  const graphopt::BarOptions& o = O().bar;
  const INT4 valueAxis = O().switches.transpose == 1 ? 1 : 2;
  const double fallback = o.base.count == 1 ? Listed(o.base, 1, WORK) : GDEFBASE(valueAxis, WORK);
  const bool oneSet = mGraphCore().panelCount == 1, stacked = mChartStacked();
  std::vector<double> bases(positions.size(), fallback);
  for (size_t b = 0; b < positions.size(); ++b) {
    const INT4 i = static_cast<INT4>(b) + 1;
    if (stacked) {
      if (b > 0 && positions[b] == positions[b - 1]) {
        bases[b] = tops[b - 1];
      } else if (o.base.count > 1) {
        bases[b] = Listed(o.base, i, WORK);
      }
    } else if (o.base.count > 1) {
      bases[b] = Listed(o.base, oneSet ? i : O().panel, WORK);
    }
  }
  return bases;
}

}  // namespace

void GBARRD(INT4 noWidth, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 2, found, e, end, WORK); },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDLABEL(mode, found, e, end, WORK); },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
        GRDTEXTATT(mode, graphargs::kNoLimit, found, e, end, WORK);
      },
      [&WORK, noWidth](INT4 mode, INT4& found, INT4& e, INT4& end) {
        BarOptions(mode, noWidth, found, e, end, WORK);
      }};
  mReadGroupedElement(70, true, attributeReaders, "GBOXBAR", "190600", errflag, endflag, WORK);
}

namespace {

// GBARRECT: the bars of one group (group k, -1 without bar groups) as rectangles.
void GBARRECT(Bars& bars, std::span<const INT4> members, INT4 k, WorkArea& WORK) {
  const graphopt::GraphOptionState& s = O();
  const graphopt::BarOptions& o = s.bar;
  const bool oneSet = mGraphCore().panelCount == 1, histogram = mGraphCommandIs("HIST");
  const bool transposed = s.switches.transpose == 1;
  const INT4 c = bars.clusterBars;
  const double gap = s.other.chart.clusterOffset != kMissingValue ? s.other.chart.clusterOffset : 1.0 / (c + 1);
  const double* W = mRequestWords(WORK);
  for (const INT4 i : members) {
    if (GCANCELCHK() == 1) return;
    const size_t b = static_cast<size_t>(i - 1);
    const double x = bars.positions[b], top = bars.tops[b], base = bars.bases[b];
    if (x == kMissingValue || top == kMissingValue) continue;
    const INT4 j = oneSet ? i : s.panel, index = k > 0 ? k : j;
    double w = 1.0 / (c + 1);
    if (o.width.count == 1) w = Listed(o.width, 1, WORK);
    if (o.width.count > 1) w = Listed(o.width, histogram ? i : index, WORK);
    if (mGraphCommandIs("CHAR") && 1.0 - (c - 1) * gap < w) {
      w = 1.0 / (c + 1);
      if (!std::exchange(bars.warned, true)) REPERR(msg::kBarWidthTooLarge, sev::kNote);
    }
    if (members.size() > 1) GOPENSEG(" ");
    if (!mFillListed()) mDefaultFill(index);
    GAREAATTR(index, 1, W);
    const double l = x - w / 2.0, r = x + w / 2.0;
    const std::vector<double> u = {l, r, r, l, l}, v = {base, base, top, top, base};
    std::vector<double> fx(5), fy(5);
    GMAPPTS(u, v, transposed ? 1 : 0, fx, fy);
    GPOLYGON(5, fx.data(), fy.data());
    if (members.size() > 1) GCLOSESEG();
  }
}

// GBARGRP: the bars, group by group, with a legend key per group.
void GBARGRP(Bars& bars, WorkArea& WORK) {
  const graphopt::BarOptions& o = O().bar;
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Bar") : 0;
  GOPENNUM("Object/Data", "Bar");
  GFILLATTR(1);
  GRSTLABEL();
  const INT4 n = static_cast<INT4>(bars.positions.size());
  if (o.itemValue[0] == 0) {
    GDATAWIN();
    std::vector<INT4> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 1);
    GBARRECT(bars, all, -1, WORK);
  } else {
    ElementGroups groups;
    if (mBuildElementGroups(o.itemValue[0], o.itemValue[1], n, legendKey, kLegendBar, groups, WORK)) {
      const double* W = mRequestWords(WORK);
      mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> members) {
        GOPENNUM(".", "Group");
        // With several base values, group k stands on value k (cycled).
        if (o.base.count > 1)
          for (INT4 i : members) bars.bases[static_cast<size_t>(i - 1)] = Listed(o.base, k, WORK);
        GBARRECT(bars, members, k, WORK);
        GCLOSESEG();
        mElementLegendKey(legendKey, kLegendBar, k, groups, [&] { mAreaKeyStyle(k, W); }, WORK);
      }, WORK);
    }
  }
  GCLOSESEG();
}

}  // namespace

void GBARDR(INT4 clusterBars, WorkArea& WORK) {
  if (Failed()) return;
  const ItemLoaderContext& c = mItemLoaderContext();
  const bool transposed = O().switches.transpose == 1;
  const INT4 mark = WRKTOP(WORK);
  ElementPoints p = mElementPoints(c.xData, c.yData, std::min(c.xRows, c.yRows), {}, WORK);
  Bars bars;
  bars.positions = std::move(transposed ? p.y : p.x);
  bars.tops = std::move(transposed ? p.x : p.y);
  bars.bases = Bases(bars.positions, bars.tops, WORK);
  bars.clusterBars = std::max<INT4>(clusterBars, 1);
  GBARGRP(bars, WORK);
  WRKSTP(mark, WORK);
}
