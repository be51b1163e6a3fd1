// The AREA element (see LineElements.h): each group's points joined and filled
// down to a base line on one axis.
#include <algorithm>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ElementPoints.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "qvxmessages.h"

namespace {

// The limit is on the rows of the whole element, before grouping and before missing points are
// dropped: 900 rows are drawn, 901 are refused.
constexpr INT4 kMostPoints = 900;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// Base value j (from 1, cycled) of the item's list.
double ListedBase(INT4 j, WorkArea& WORK) {
  // The values start one word after the list's position, and j wraps around: with 3 values, j = 4
  // gives (4 - 1) % 3 = 0, the first value again. The list must not be empty, since the count is
  // the divisor.
  const graphopt::AttrList& base = O().area.base;
  return mRequestWords(WORK)[base.position + (j - 1) % base.count + 1];
}

// One group's points (k = -1 ungrouped) ordered, without missing points, each
// with its base value.
void GroupPoints(ElementPoints& p, std::vector<double>& bases, INT4 direction, INT4 order, INT4 k, WorkArea& WORK) {
  const graphopt::AreaOptions& o = O().area;
  // A negative order sorts ungrouped points, by y, but leaves the points of a group as they came.
  const bool reorder = k == -1 ? order != 0 : order > 0;
  if (reorder) {
    // The permutation holds indexes from 0 into the points as read, so it has to be applied before
    // missing points are removed. The row numbers move along with their points because the base
    // lookup below needs them.
    const std::vector<INT4> permutation = mAscendingOrder(order == 1 ? p.x : p.y, WORK);
    ElementPoints sorted;
    for (INT4 i : permutation) {
      const size_t j = static_cast<size_t>(i);
      sorted.x.push_back(p.x[j]), sorted.y.push_back(p.y[j]), sorted.rows.push_back(p.rows[j]);
    }
    p = std::move(sorted);
  }
  mDropMissingPoints(p);
  for (size_t i = 0; i < p.x.size(); ++i) {
    double base = 0.0;
    if (o.base.count == 0) {
      base = GDEFBASE(direction, WORK);
    } else if (o.base.count == 1) {
      base = ListedBase(1, WORK);
    } else if (k != -1) {
      // A group takes a single base for all its points, chosen by its number; rows select bases
      // only without groups and with one panel.
      base = ListedBase(k, WORK);
    } else if (mGraphCore().panelCount > 1) {
      base = ListedBase(O().panel, WORK);
    } else {
      // A reordered point keeps the base its own row selects; otherwise the
      // running number among the points drawn selects it.
      base = ListedBase(reorder ? p.rows[i] : static_cast<INT4>(i) + 1, WORK);
    }
    bases.push_back(base);
  }
}

}  // namespace

// On entry x and y hold the upper edge; the base line is appended backwards to make one closed
// outline. For direction 2, positions 1, 2 with tops 4, 5 and bases 0 give (1,4), (2,5), (2,0),
// (1,0), (1,4).
void GAREABUILD(std::vector<double>& x, std::vector<double>& y, std::vector<double> positions,
                std::vector<double> bases, INT4 direction) {
  const graphopt::AreaOptions& o = O().area;
  // The base line gets the same steps as the upper edge. Its positions are the first argument
  // whatever the direction, hence the fixed order 1.
  if (o.step != -9 && x.size() >= 2) GSTEPPTS(positions, bases, 1, o.step);
  const PanelScales& p = mPanelScales();
  const size_t axis = direction == 1 ? 0 : 1;
  for (size_t i = positions.size(); i-- > 0;) {
    // A base outside the scale is moved to its nearer end, so the fill stops at the edge of the
    // scale.
    const double base = GCLAMP(bases[i], p.scaleMin[axis], p.scaleMax[axis]);
    x.push_back(direction == 1 ? base : positions[i]);
    y.push_back(direction == 1 ? positions[i] : base);
  }
  if (!x.empty()) {
    x.push_back(x.front());
    y.push_back(y.front());
  }
}

void mGroupAreaAttributes(INT4 k, const double* W) {
  if (!mFillListed()) mDefaultFill(k);
  GAREAATTR(k, 1, W);
}

void GAREAPOLY(std::span<const double> x, std::span<const double> y, INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::GraphOptionState& s = O();
  const bool listed = mFillListed();
  if (k != -1 && !listed) mDefaultFill(k);
  GAREAATTR(k != -1 ? k : (listed ? s.panel : 1), 1, mRequestWords(WORK));
  // This comes after GAREAATTR, which was given index 1 here, so that overlaid ungrouped areas
  // take their default fill by panel.
  if (k == -1 && s.switches.overlay != 0 && mGraphCore().panelCount >= 2 && !listed) mDefaultFill(s.panel);
  std::vector<double> lx(x.begin(), x.end()), ly(y.begin(), y.end());
  for (size_t i = 0; i < lx.size(); ++i) GLOG10XY(lx[i], ly[i]);
  std::vector<double> fx(lx.size()), fy(lx.size());
  GMAPPTS(lx, ly, 0, fx, fy);
  GPOLYGON(static_cast<INT4>(fx.size()), fx.data(), fy.data());
}

void GAREARD(INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4* parsed = O().contourOrder.pair;  // the step and order given so far
  // Both are reset at each read, so nothing left from an earlier command counts as given.
  parsed[0] = parsed[1] = -99;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDDIRBASE(mode, 0, found, e, end, WORK); },
      [&WORK, orderAllowed](INT4 mode, INT4& found, INT4& e, INT4& end) {
        GRDSTEP(mode, orderAllowed, found, e, end, WORK);
      },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 2, found, e, end, WORK); }};
  mReadGroupedElement(57, true, attributeReaders, "GAREA", "012800", errflag, endflag, WORK);
}

void GAREADR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::AreaOptions& o = O().area;
  if (o.rows > kMostPoints) return REPERR(msg::kTooManyAreaPoints, sev::kSevere);
  const INT4 mark = WRKTOP(WORK);
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Area") : 0;
  GOPENNUM("Object/Data", "Area");
  GFILLATTR(1);
  GLINEATTR(1);
  const bool transposed = O().switches.transpose == 1;
  // -9 marks an option not given. The defaults belong together: untransposed, the base is on y and
  // points are sorted by x; transposed, both are swapped.
  const INT4 direction = o.direction != -9 ? o.direction : (transposed ? 1 : 2);
  const INT4 order = o.baseMode != -9 ? o.baseMode : (transposed ? 2 : 1);
  auto fill = [&](ElementPoints p, INT4 k) {
    std::vector<double> bases;
    GroupPoints(p, bases, direction, order, k, WORK);
    // Taken before the upper edge is stepped, because GAREABUILD steps the base line itself from
    // the original points.
    std::vector<double> positions = direction == 1 ? p.y : p.x;
    if (o.step != -9) GSTEPPTS(p.x, p.y, order, o.step);
    GAREABUILD(p.x, p.y, std::move(positions), std::move(bases), direction);
    GAREAPOLY(p.x, p.y, k, WORK);
  };
  if (o.itemValue1 == 0) {
    GDATAWIN();
    fill(mElementPoints(o.xData, o.yData, o.rows, {}, WORK), -1);
  } else {
    ElementGroups groups;
    // If no groups are built nothing is filled, but the segment is still closed and the work area
    // released below.
    if (mBuildElementGroups(o.itemValue1, o.itemValue2, o.rows, legendKey, kLegendArea, groups, WORK)) {
      const double* W = mRequestWords(WORK);
      mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> rows) {
        GOPENNUM(".", "Group");
        fill(mElementPoints(o.xData, o.yData, o.rows, rows, WORK), k);
        GCLOSESEG();
        mElementLegendKey(legendKey, kLegendArea, k, groups, [&] { mAreaKeyStyle(k, W); }, WORK);
      }, WORK);
    }
  }
  GCLOSESEG();
  WRKSTP(mark, WORK);
}
