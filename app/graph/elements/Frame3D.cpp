// The placement of the axes of a 3-D graph (see Frame3D.h).
#include "graph/elements/Frame3D.h"

#include <initializer_list>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"

namespace {

bool OneOf(INT4 octant, std::initializer_list<INT4> set) {
  for (INT4 o : set)
    if (o == octant) return true;
  return false;
}

INT4 Sign(bool positive) { return positive ? 1 : -1; }

}  // namespace

AxisPlacement Axis3DPlacement(INT4 k, INT4 octant, const double low[3], const double high[3]) {
  AxisPlacement p;
  const auto fix = [](double (&pair)[2], double v) { pair[0] = pair[1] = v; };
  const auto span = [&](double (&pair)[2], INT4 axis) {
    pair[0] = low[axis];
    pair[1] = high[axis];
  };
  if (k < 1 || k > 3) {
    mGraphAssert("G3FRAME", "374500");
    k = 1;
  }
  if (k == 1) {
    const bool far = OneOf(octant, {1, 3, 6, 8});
    span(p.x, 0);
    fix(p.y, far ? high[1] : low[1]);
    fix(p.z, low[2]);
    p.direction = Sign(far);
    p.label = p.y[0];
    p.alignment = Sign(OneOf(octant, {1, 4, 6, 7}));
  } else if (k == 2) {
    const bool far = OneOf(octant, {1, 4, 5, 8});
    fix(p.x, far ? high[0] : low[0]);
    span(p.y, 1);
    fix(p.z, low[2]);
    p.direction = Sign(far);
    p.label = p.x[0];
    p.alignment = Sign(OneOf(octant, {2, 3, 5, 8}));
  } else {
    const bool xHigh = octant >= 5, yHigh = OneOf(octant, {1, 2, 5, 6});
    fix(p.x, xHigh ? high[0] : low[0]);
    fix(p.y, yHigh ? high[1] : low[1]);
    span(p.z, 2);
    p.direction = Sign(OneOf(octant, {1, 2, 5, 6}));
    // The label's fixed coordinate: x low, y low, y high, x high by octant pairs.
    p.label = octant <= 2 ? low[0] : octant <= 4 ? low[1] : octant <= 6 ? high[1] : high[0];
    p.alignment = 1;
  }
  return p;
}

AxisPlacement G3AXPLACE(INT4 k) {
  const graphopt::View3DOptions& v = mGraphOptions().view3d;
  const PanelScales& s = mPanelScales();
  const AxisPlacement p =
      Axis3DPlacement(k, G3OCTANT(v.position[0], v.position[1], v.position[2]), s.scaleMin, s.scaleMax);
  GSETTFONT(p.alignment, 0);
  return p;
}
