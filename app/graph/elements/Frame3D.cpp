// The placement of the axes of a 3-D graph (see Frame3D.h).
#include "graph/elements/Frame3D.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "qvxconsts.h"

namespace {

// Works out where the parts of a 3-D frame lie and draws the faces of its box. G3AXPLACE turns the
// view position into an octant, and Axis3DPlacement picks from it the box edge for an axis. That
// placement is in data values; Axis3DLine derives the ends of the line from it, still in data
// values, while G3TLABPOS maps a tick's point into box coordinates before moving it outward. G3BOX
// stands apart and maps the scale ends itself.
bool OneOf(INT4 octant, std::initializer_list<INT4> set) {
  for (INT4 o : set)
    if (o == octant) return true;
  return false;
}

INT4 Sign(bool positive) { return positive ? 1 : -1; }

constexpr INT4 kBoxColour = 15;

}  // namespace

void G3BOX() {
  const PanelScales& s = mPanelScales();
  double lo[3], hi[3];
  for (INT4 k = 1; k <= 3; ++k) {
    lo[k - 1] = G3MAPAX(k, s.scaleMin[k - 1]);
    hi[k - 1] = G3MAPAX(k, s.scaleMax[k - 1]);
  }
  // Face f lies on axis a (0 x, 1 y, 2 z) at its low (end 0) or high end; its
  // corners run over the other two axes b and c, in the order x, y, z, as (low,
  // low), (high, low), (high, high), (low, high).
  static constexpr const char* kNames[6] = {"XMin", "XMax", "YMin", "YMax", "ZMin", "ZMax"};
  // The corners go round the rectangle, so that consecutive ones share an edge and the outline
  // does not cross itself.
  static constexpr INT4 kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const graphopt::View3DOptions& v = mGraphOptions().view3d;
  GraphDrawing& d = mGraphDrawing();
  for (INT4 f = 0; f < 6; ++f) {
    // Face 3 gives a = 1 and end = 1, hence "YMax" with b = 0 and c = 2: y stays at its high end
    // while x and z vary, and its flag is faces[1 + 3 * 1] = faces[4].
    const INT4 a = f / 2, end = f % 2;
    const INT4 b = a == 0 ? 1 : 0, c = a == 2 ? 1 : 2;
    GOPENSEG(std::string("Object/Frame/Box/") + kNames[f]);
    GDATAWIN();
    INT4 key = 0;
    for (INT4 i = 0; i < 4; ++i) {
      double p[3];
      p[a] = end == 0 ? lo[a] : hi[a];
      p[b] = kCorners[i][0] == 0 ? lo[b] : hi[b];
      p[c] = kCorners[i][1] == 0 ? lo[c] : hi[c];
      if (i == 0)
        key = d.insertPolygon(p[0], p[1], p[2]);
      else
        d.appendToPolygon(key, p[0], p[1], p[2]);
    }
    // The face flags run x-min, y-min, z-min, x-max, y-max, z-max.
    const INT4 flag = v.faces[a + 3 * end];
    d.setVisibility(flag == 0 ? "everything=off" : "faces=off");
    d.setVisibility("lights=off");
    d.setFacePattern("solid");
    GSETCOLIDX("faces", kBoxColour);
    GCLOSESEG();
  }
}

AxisPlacement Axis3DPlacement(INT4 k, INT4 octant, const double low[3], const double high[3]) {
  AxisPlacement p;
  const auto fix = [](double (&pair)[2], double v) { pair[0] = pair[1] = v; };
  const auto span = [&](double (&pair)[2], INT4 axis) {
    pair[0] = low[axis];
    pair[1] = high[axis];
  };
  // After the assertion k becomes 1, so the caller still gets a complete placement.
  if (k < 1 || k > 3) {
    mGraphAssert("G3FRAME", "374500");
    k = 1;
  }
  if (k == 1) {
    // From octant 2 with y from 0 to 10, the x axis lies at y = 0, its ticks point towards lower y
    // (direction -1) and its labels get alignment -1; from octant 3 it lies at y = 10 with
    // direction +1.
    const bool farSide = OneOf(octant, {1, 3, 6, 8});
    span(p.x, 0);
    fix(p.y, farSide ? high[1] : low[1]);
    fix(p.z, low[2]);
    p.direction = Sign(farSide);
    p.label = p.y[0];
    p.alignment = Sign(OneOf(octant, {1, 4, 6, 7}));
  } else if (k == 2) {
    const bool farSide = OneOf(octant, {1, 4, 5, 8});
    fix(p.x, farSide ? high[0] : low[0]);
    span(p.y, 1);
    fix(p.z, low[2]);
    p.direction = Sign(farSide);
    p.label = p.x[0];
    p.alignment = Sign(OneOf(octant, {2, 3, 5, 8}));
  } else {
    // The direction applies to x in octants 3 to 6 and to y in the others. Octant 3 puts the axis
    // at low x and low y with direction -1, so marks leave the box towards lower x.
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

// Calling this also sets the label alignment, so it has an effect even where the result is not
// needed.
AxisPlacement G3AXPLACE(INT4 k) {
  const graphopt::View3DOptions& v = mGraphOptions().view3d;
  const PanelScales& s = mPanelScales();
  const AxisPlacement p =
      Axis3DPlacement(k, G3OCTANT(v.position[0], v.position[1], v.position[2]), s.scaleMin, s.scaleMax);
  GSETTFONT(p.alignment, 0);
  return p;
}

bool Axis3DLine(INT4 k, const AxisPlacement& p, double start, double end, double low, double high,
                double ends[2][3]) {
  // On a range of 0 to 10 a start of 10 is refused, but -5 is accepted and not clipped. A refusal
  // leaves ends untouched.
  if (start != kMissingValue && !(start < high)) return false;
  if (end != kMissingValue && !(end > low)) return false;
  const double along[2] = {start != kMissingValue ? start : low, end != kMissingValue ? end : high};
  for (INT4 i = 0; i < 2; ++i) {
    ends[i][0] = p.x[i];
    ends[i][1] = p.y[i];
    ends[i][2] = p.z[i];
    ends[i][k - 1] = along[i];
  }
  return true;
}

void G3TLABPOS(INT4 k, INT4 octant, double value, const AxisPlacement& p, double outer, double gap, double field,
               double out[3]) {
  double at[3] = {p.x[0], p.y[0], p.z[0]};
  at[k - 1] = value;
  G3MAP3(1, &at[0], &at[1], &at[2], &out[0], &out[1], &out[2]);
  // With outer 0.02, gap 0.01, direction -1 and field 5, m is -0.15: an x label moves by -0.15
  // along y, a y label by about -0.0525 along x. The drop of 0.1 does not scale with the field.
  const double m = (outer + gap) * p.direction * field;
  if (k == 1) {
    out[1] += m;
  } else if (k == 2) {
    out[0] += m * static_cast<double>(0.35f);
    out[2] -= static_cast<double>(0.1f);
  } else if (octant >= 3 && octant <= 6) {
    out[0] += m;
  } else {
    out[1] += m;
  }
}

std::string G3MonthLetter(double value) {
  static constexpr char kMonths[] = "JFMAMJJASOND";
  const double month = std::round(value);
  // Rounding comes first, so 12.4 gives "D" and 12.5 becomes 13 and gives no letter. Written as a
  // negated test, it also turns away NaN before the cast to an index.
  if (!(month >= 1.0 && month <= 12.0)) return {};
  return std::string(1, kMonths[static_cast<int>(month) - 1]);
}
