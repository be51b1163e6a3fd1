// The BAR element (see LineElements.h): one filled rectangle per point, standing
// on a base value of the value axis at the point's position. Bars in groups by
// grouping columns and the clusters of charts come with the chart command.
#include <algorithm>
#include <vector>

#include "compute/ErrorRecorder.h"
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

// WIDTH (reals, each at most 1) and BASE (reals): options 700 and 551.
void BarOptions(INT4 mode, INT4 noWidth, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[2] = {1961, 1961};
  const char* keywords = noWidth == 1 ? "@@@@BASE" : "WIDTBASE";
  const INT4 k = readers::Match(keywords, kPatterns, 2, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 2) return mGraphAssert("GBOXBAR", "190600");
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

bool FillListed() {
  const graphopt::FillAttrOptions& f = O().fillAttr;
  return f.fillType.count > 0 || f.fillColour.count > 0 || f.edgeType.count > 0 || f.edgeColour.count > 0 ||
         f.edgeSize.count > 0;
}

// Value j (from 1, cycled) of an attribute list of the request.
double Listed(const graphopt::AttrList& list, INT4 j, WorkArea& WORK) {
  return mRequestWords(WORK)[list.position + (j - 1) % list.count + 1];
}

}  // namespace

void GBARRD(INT4 noWidth, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  double grouping[2] = {0.0, 0.0};
  GRDGROUP(grouping, errflag, endflag, WORK);
  if (errflag > 0 || Failed()) return;
  GRQITEM(70, grouping, 2, WORK);
  if (Failed()) return;
  if (endflag == 1) return GRQENDITEM(WORK);
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 2, found, e, end, WORK); },
      [&WORK, noWidth](INT4 mode, INT4& found, INT4& e, INT4& end) {
        BarOptions(mode, noWidth, found, e, end, WORK);
      }};
  if (readers::ReadNested(attributeReaders, errflag, endflag, WORK, "GBOXBAR", "190600") ==
      readers::NestedEnd::kAbort)
    return;
  GRQENDITEM(WORK);
}

void GBARDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::GraphOptionState& s = O();
  const graphopt::BarOptions& o = s.bar;
  if (o.itemValue[0] > 0) return mGraphAssert("GBOXBAR", "318800");  // bar groups: with the chart
  const ItemLoaderContext& c = mItemLoaderContext();
  const bool transposed = s.switches.transpose == 1;
  const INT4 valueAxis = transposed ? 1 : 2;
  const ElementPoints p = mElementPoints(c.xData, c.yData, std::min(c.xRows, c.yRows), {}, WORK);
  const std::vector<double>& positions = transposed ? p.y : p.x;
  const std::vector<double>& tops = transposed ? p.x : p.y;
  const bool oneSet = mGraphCore().panelCount == 1;
  const double defaultBase = o.base.count == 1 ? Listed(o.base, 1, WORK) : GDEFBASE(valueAxis, WORK);
  const double* W = mRequestWords(WORK);
  GOPENNUM("Object/Data", "Bar");
  GFILLATTR(1);
  GDATAWIN();
  const size_t n = positions.size();
  for (size_t b = 0; b < n; ++b) {
    if (GCANCELCHK() == 1) break;
    const INT4 i = static_cast<INT4>(b) + 1, j = oneSet ? i : s.panel;
    if (positions[b] == kMissingValue || tops[b] == kMissingValue) continue;
    const double base = o.base.count > 1 ? Listed(o.base, j, WORK) : defaultBase;
    double w = 0.5;  // one bar per position: 1 / (1 + 1)
    if (o.width.count == 1) w = Listed(o.width, 1, WORK);
    if (o.width.count > 1) w = mGraphCommandIs("HIST") ? Listed(o.width, i, WORK) : Listed(o.width, j, WORK);
    if (n > 1) GOPENSEG(" ");
    if (!FillListed()) {
      INT4 type = 0, pattern = 0;
      GFILLK(j, type, pattern);
      GSETFILL(type, pattern);
    }
    GAREAATTR(j, 1, W);
    const double x = positions[b], l = x - w / 2.0, r = x + w / 2.0, top = tops[b];
    const std::vector<double> u = {l, r, r, l, l}, v = {base, base, top, top, base};
    std::vector<double> fx(5), fy(5);
    GMAPPTS(u, v, transposed ? 1 : 0, fx, fy);
    GPOLYGON(5, fx.data(), fy.data());
    if (n > 1) GCLOSESEG();
  }
  GCLOSESEG();
}
