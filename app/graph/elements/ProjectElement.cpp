// The PROJECT element (see LineElements.h): a line from each point to a base
// value on one axis.
#include <algorithm>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/DrawEntries.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ElementPoints.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/GraphEngineServices.h"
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
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "qvxconsts.h"

namespace {

// Draws a straight line from each point that has no missing coordinate to a base value on one
// axis, either in the flat data region or inside the 3-D box. GPROJRD reads the subcommand into a
// request item. GPROJDR later takes the item's options from the shared graph option state, chooses
// the direction, splits the rows into groups, drops missing points and finds a base for each point
// left. It then passes equal-length lists to GPROJLINES, which does the drawing. The item's
// options must be in that state before GPROJDR runs.
graphopt::GraphOptionState& O() { return mGraphOptions(); }

// The base of the point at `running` (from 1) of group k (-1 ungrouped): a given
// base value clamped into the axis's scale, else the default base.
double BaseOf(INT4 direction, INT4 k, INT4 running, WorkArea& WORK) {
  // The listed bases are used in a cycle counted from 1. With three bases, group 5 gives (5 - 1) %
  // 3 + 1 = 2, the second base.
  const graphopt::AttrList& base = O().project.base;
  if (base.count == 0) return GDEFBASE(direction, WORK);
  INT4 j = 1;
  if (base.count > 1) {
    // Groups choose the base by group number. Ungrouped points choose it by their own running
    // number when there is one data set, and by the panel number when there are several.
    const INT4 n = k != -1 ? k : (mGraphCore().panelCount == 1 ? running : O().panel);
    j = (n - 1) % base.count + 1;
  }
  const PanelScales& p = mPanelScales();
  const size_t a = static_cast<size_t>(direction - 1);
  // The list's position is the word before its first value, so j from 1 lands on the right word.
  // The clamp ends a line at the edge of the scale when the base lies beyond it.
  return GCLAMP(mRequestWords(WORK)[base.position + j], p.scaleMin[a], p.scaleMax[a]);
}

}  // namespace

void GPROJLINES(std::span<const double> x, std::span<const double> y, std::span<const double> bases, INT4 direction,
                INT4 k, WorkArea& WORK, std::span<const double> z) {
  const graphopt::GraphOptionState& s = O();
  const double* W = mRequestWords(WORK);
  // Only ungrouped points of a single data set without overlay get line attributes point by point.
  // Other ungrouped points share the panel's attributes, set once before the loop, and for a group
  // the caller must have set them already.
  const bool ownAttributes = k == -1 && mGraphCore().panelCount == 1 && s.switches.overlay == 0;
  const bool threeD = !z.empty();
  if (k == -1 && !ownAttributes) GCONNATTR(s.panel, 1, W);
  for (size_t i = 0; i < x.size(); ++i) {
    // The check stands between points, where the segment of the previous point is already closed,
    // so cancelling leaves none open.
    if (GCANCELCHK() == 1) return;
    if (threeD && O().lineAttr.currentLineType == 0) continue;
    if (ownAttributes || threeD) GOPENSEG(" ");
    if (ownAttributes) GCONNATTR(static_cast<INT4>(i) + 1, 1, W);
    if (threeD) {
      // Both ends mapped into the box, the second moved to the base on its axis.
      double ends[2][3] = {{x[i], y[i], z[i]}, {x[i], y[i], z[i]}};
      // Direction 3 with base 0 turns the point (2, 5, 7) into the ends (2, 5, 7) and (2, 5, 0).
      ends[1][std::clamp(direction, 1, 3) - 1] = bases[i];
      double points[6];
      for (INT4 e = 0; e < 2; ++e)
        for (INT4 c = 0; c < 3; ++c) points[3 * e + c] = G3MAPAX(c + 1, ends[e][c]);
      mGWInsertPolyline(2, points);
    } else {
      // Direction 1 moves x and any other direction moves y: the point (4, 10) with base 0 runs to
      // (0, 10) in direction 1 and to (4, 0) in direction 2.
      double ex[2] = {x[i], direction == 1 ? bases[i] : x[i]};
      double ey[2] = {y[i], direction == 1 ? y[i] : bases[i]};
      for (INT4 e = 0; e < 2; ++e) GLOG10XY(ex[e], ey[e]);
      double fx[2], fy[2];
      GMAPPTS(ex, ey, 0, fx, fy);
      GPOLYLINE(2, fx, fy);
    }
    if (ownAttributes || threeD) GCLOSESEG();
  }
}

void GPROJRD(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDDIRBASE(mode, 1, found, e, end, WORK); },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMATT(mode, 2, found, e, end, WORK); }};
  // Code 55 is also the one the 3-D drawing code passes to GITEMLOAD before it calls GPROJDR, so
  // the two must stay equal.
  mReadGroupedElement(55, true, attributeReaders, "GCONNECT", "490500", errflag, endflag, WORK);
}

void GPROJDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::ProjectOptions& o = O().project;
  // Nothing returns between this mark and the end of the method, so the segment is closed and the
  // work area set back even after a failure.
  const INT4 mark = WRKTOP(WORK);
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Project") : 0;
  GOPENNUM("Object/Data", "Project");
  GLINEATTR(1);
  const bool threeD = O().switches.graphFamily == 3;
  // A stored direction of -9 means none was given. The default is then the depth axis in 3-D, the
  // horizontal axis in a transposed graph and the vertical axis otherwise.
  const INT4 direction = o.direction != -9 ? o.direction : threeD ? 3 : (O().switches.transpose == 1 ? 1 : 2);
  // A group's points without the missing ones (x, y and, in 3-D, z), each with
  // its base.
  auto project = [&](ElementPoints p, INT4 k) {
    std::vector<double> z;
    if (threeD) {
      // A point whose z is missing is dropped with the others.
      for (size_t i = 0; i < p.x.size(); ++i) {
        // z is looked up by the point's row number and not by i, because a group holds only some
        // of the rows.
        z.push_back(WORK.Word(o.zData + p.rows[i]));
        if (z.back() == kMissingValue) p.x[i] = kMissingValue;
      }
      size_t kept = 0;
      // z is not part of ElementPoints, so it is compacted here by the same test, before x and y
      // lose their missing points. Otherwise z[i] would belong to another point.
      for (size_t i = 0; i < z.size(); ++i)
        if (p.x[i] != kMissingValue && p.y[i] != kMissingValue) z[kept++] = z[i];
      z.resize(kept);
    }
    mDropMissingPoints(p);
    std::vector<double> bases;
    // Bases are found after the missing points are gone, so if the second of three points is
    // missing, the third has running number 2 and takes the second base.
    for (size_t i = 0; i < p.x.size(); ++i) bases.push_back(BaseOf(direction, k, static_cast<INT4>(i) + 1, WORK));
    GPROJLINES(p.x, p.y, bases, direction, k, WORK, z);
  };
  if (o.itemValue1 == 0) {
    GDATAWIN();
    project(mElementPoints(o.xData, o.yData, o.rows, {}, WORK), -1);
  } else {
    ElementGroups groups;
    if (mBuildElementGroups(o.itemValue1, o.itemValue2, o.rows, legendKey, kLegendProject, groups, WORK)) {
      const double* W = mRequestWords(WORK);
      mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> rows) {
        GOPENNUM(".", "Group");
        // GPROJLINES sets no attributes for a group, so they must be current before the call.
        mGroupLineAttributes(k, W);
        project(mElementPoints(o.xData, o.yData, o.rows, rows, WORK), k);
        GCLOSESEG();
        mElementLegendKey(legendKey, kLegendProject, k, groups, [&] {
          GLINEATTR(1);
          mGroupLineAttributes(k, W);
        }, WORK);
      }, WORK);
    }
  }
  GCLOSESEG();
  WRKSTP(mark, WORK);
}
