// The region steps of a graph: the figure box with the "Figure" segment and its
// parts, the data box, the legend's place and, at the finish, the legend box (see
// GraphBuild.h). The boxes are drawn behind the rest of the figure.
#include <algorithm>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"

namespace {


constexpr INT4 kFigureItem = 17, kDataItem = 18, kLegendItem = 19;
// The gap between the data region and a legend placed beside it.
constexpr double kLegendOffset = static_cast<double>(0.02f);

graphopt::GraphOptionState& S() { return mGraphOptions(); }

bool LaterOverlaidPanel() { return S().switches.overlay != 0 && S().panel >= 2; }

// A segment with the whole window, a clear window pattern and the figure clipping
// as its "ViewInFigureCoord".
void ClearWindow() {
  GraphDrawing& d = mGraphDrawing();
  d.setWindow(-1.0, 1.0, -1.0, 1.0);
  d.setWindowPattern("clear");
}

void DefaultLineAndFill() {
  const gtools::StyleTable& t = gtools::mStyleTable();
  GLINEATTR(t.inUse[0]);
  GFILLATTR(t.inUse[3]);
}

// A closed rectangle from (x0, y0) to (x1, y1).
void Box(double x0, double x1, double y0, double y1) {
  const double x[5] = {x0, x1, x1, x0, x0}, y[5] = {y0, y0, y1, y1, y0};
  GPOLYGON(5, x, y);
}

}  // namespace

void GFIGBOX(WorkArea& WORK) {
  if (LaterOverlaidPanel()) return;
  G3LIGHTS(WORK);
  graphopt::GraphSwitches& sw = S().switches;
  GraphDrawing& d = mGraphDrawing();
  GOPENNUM(".", "Figure");
  ClearWindow();
  GUSEROPT("ViewInFigureCoord", 0);
  d.openSegment("region/legend");
  ClearWindow();
  GUSEROPT("ViewInFigureCoord", sw.figureClipping);
  d.closeSegment();
  if (sw.graphFamily != 3) {
    d.openSegment("object/data");
    ClearWindow();
    GUSEROPT("ViewInFigureCoord", sw.figureClipping);
    d.closeSegment();
  } else {
    const graphopt::View3DOptions& v = S().view3d;
    d.openSegment("Object");
    G3VIEW(v.position, v.target, v.up, v.field[0], v.field[1], v.projection);
    G3HSR(v.hiddenSurface, v.displacement);
    d.openSegment("Data");
    G3LIGHTING(v.faceLighting, v.edgeLighting);
    d.closeSegment();
    d.setTextFont("no transforms");
    d.setTextFont("no rotation");
    d.setTextPath(1.0, 0.0, 0.0);
    d.closeSegment();
  }
  const std::vector<INT4> items = mRequestItems(kFigureItem, WORK);
  const double* W = mRequestWords(WORK);
  if (!items.empty()) GITEMLOAD(kFigureItem, items.back(), W);
  GOPENSEG("Region/Figure Box");
  ClipRegionTable& clip = mClipRegions();
  if (sw.figureClipping == 1) {
    const double* f = S().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
    clip.current = GCLIPREG({f[0], f[3], f[1], f[4]}, 1);
  } else {
    clip.current = 1;
  }
  clip.figure = clip.current;
  GSETVIEW(clip.current);
  GLINEATTR(gtools::mStyleTable().inUse[0] + 3);
  GFILLATTR(gtools::mStyleTable().inUse[3]);
  if (!items.empty()) GAREAATTR(1, 1, W);
  Box(0.0, 1.0, 0.0, 1.0);
  GCLOSESEG();
}

void GDATABOX(WorkArea& WORK) {
  if (LaterOverlaidPanel()) return;
  const std::vector<INT4> items = mRequestItems(kDataItem, WORK);
  const double* W = mRequestWords(WORK);
  GOPENSEG("Region/Data Box");
  GSETVIEW(mClipRegions().current);
  GRSTFILL();
  DefaultLineAndFill();
  if (!items.empty()) {
    GITEMLOAD(kDataItem, items.back(), W);
    GAREAATTR(1, 1, W);
  }
  if (mItemLoaderContext().matrixPlot != 0) {
    // The matrix plot draws the data box of each cell itself.
    GraphBuildState& b = mGraphBuild();
    b.matrixDataItems[0] = items.empty() ? 0 : items.back();
    b.matrixDataItems[1] = static_cast<INT4>(items.size());
  } else if (S().switches.graphFamily != 3) {
    const double* r = S().regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
    Box(r[0], r[3], r[1], r[4]);
  }
  GCLOSESEG();
}

void GLEGREGION(WorkArea& WORK) {
  if (LaterOverlaidPanel()) return;
  graphopt::GraphOptionState& s = S();
  graphopt::LegendOptions& legend = s.legend;
  const std::vector<INT4> items = mRequestItems(kLegendItem, WORK);
  if (!items.empty()) {
    const double* W = mRequestWords(WORK);
    GITEMLOAD(kLegendItem, items.back(), W);
    const graphopt::LabelOptions& l = s.label;
    const auto first = [W](const graphopt::AttrList& list) { return W[list.position + 1]; };
    if (l.size.count > 0) legend.labelSize = first(l.size);
    if (l.font.count > 0) legend.font = static_cast<INT4>(first(l.font));
    if (l.colour.count > 0) legend.colour = static_cast<INT4>(first(l.colour));
    if (l.angle[0] != kMissingValue) std::copy(l.angle, l.angle + 2, legend.direction);
    if (l.placement[0] != -9) legend.minusOne = l.placement[0], legend.zero = l.placement[1];
    if (l.offset[0] != kMissingValue) std::copy(l.offset, l.offset + 2, legend.labelOffset);
  }
  const double* given = s.regions.legend;  // x-min, y-min, z-min, x-max, y-max, z-max
  const double* data = s.regions.data;
  GraphBuildState& b = mGraphBuild();
  b.legendCorner[0] = given[0] == kMissingValue ? data[3] + kLegendOffset : given[0];
  b.legendCorner[1] = given[0] == kMissingValue ? data[4] : given[4];
  legend.region[0] = b.legendCorner[0];
  legend.region[1] = b.legendCorner[1];
  legend.five[0] = legend.five[1] = b.legendCorner[0];  // right, left
  legend.five[2] = legend.five[3] = b.legendCorner[1];  // top, bottom
  INT4& pageCount = s.other.layoutCounters[0];
  ++pageCount;
  b.legendPanel = pageCount;
}

void GLEGBOX(WorkArea& WORK) {
  if (LaterOverlaidPanel() || mGraphBuild().legendPanel == 0) return;
  graphopt::GraphOptionState& s = S();
  const graphopt::LegendOptions& legend = s.legend;
  const std::vector<INT4> items = mRequestItems(kLegendItem, WORK);
  const double* W = mRequestWords(WORK);
  GOPENSEG("Region/Legend Box");
  GSETVIEW(mClipRegions().current);
  if (legend.second[1] != 1) {
    const double right = std::min(legend.five[0] + legend.gap, 1.0);
    double box[4] = {0.0, 0.0, 0.0, 0.0};  // x0, x1, y0, y1
    // A legend that laid out no row (its right extent and running position still at
    // the corner) gets no box of its own extents: it would be a square of the gap's
    // size beside the data region with nothing in it. A region given for it is
    // drawn all the same.
    const double* corner = mGraphBuild().legendCorner;
    const bool rows = legend.five[0] != corner[0] || legend.region[1] != corner[1];
    bool framed = rows;
    if (items.empty()) {
      GRSTFILL();
      DefaultLineAndFill();
      box[0] = corner[0], box[1] = right, box[2] = legend.region[1] - legend.gap, box[3] = corner[1];
    }
    for (INT4 p : items) {
      GRSTFILL();
      GITEMLOAD(kLegendItem, p, W);
      DefaultLineAndFill();
      GAREAATTR(1, 1, W);
      const double* given = s.regions.legend;
      framed = rows || given[0] != kMissingValue;
      if (given[0] != kMissingValue) {
        box[0] = given[0], box[1] = given[3], box[2] = given[1], box[3] = given[4];
      } else {
        box[0] = legend.five[1], box[1] = right, box[2] = legend.five[3] - legend.gap, box[3] = legend.five[2];
      }
    }
    if (framed && box[0] <= 1.0) Box(box[0], box[1], box[2], box[3]);
  }
  GCLOSESEG();
}
