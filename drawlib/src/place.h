// Where a segment draws on a device: its local window in device pixels, the
// clip, and the map from object coordinates to pixels. The renderer and the
// picker place segments through these, so what is picked is what is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "attrs.h"
#include "raster.h"

namespace qd {

// A segment's local window in device pixels (continuous: the left edge of
// pixel 0 is 0), the pixels it may draw (`clip`) and the camera's map from
// object coordinates to pixels: with q = (x, y, z, 1), px = (mx . q) / (mw . q)
// and py = (my . q) / (mw . q); mw is (0, 0, 0, 1) but for a perspective
// camera, where mw . q is the distance in front of the camera over the distance
// of the target. A point at or behind the camera maps as one just in front;
// callers cut lines and faces at the near plane first (ClipNear) and leave out
// markers and texts whose point is not in front (InFront).
struct Place {
  double left = 0, top = 0, right = 0, bottom = 0;
  IRect clip{0, 0, 0, 0};
  double mx[4] = {}, my[4] = {}, mw[4] = {0, 0, 0, 1};
  double md[4] = {};  // the distance in front of the camera, along its view

  double Depth(const float* v) const { return md[0] * v[0] + md[1] * v[1] + md[2] * v[2] + md[3]; }
  bool mapped = false;  // false when the camera is degenerate

  PointF Map(const float* v) const {
    double w = mw[0] * v[0] + mw[1] * v[1] + mw[2] * v[2] + mw[3];
    if (!(w > kNearest)) w = kNearest;
    return {static_cast<float>((mx[0] * v[0] + mx[1] * v[1] + mx[2] * v[2] + mx[3]) / w),
            static_cast<float>((my[0] * v[0] + my[1] * v[1] + my[2] * v[2] + my[3]) / w)};
  }
  static constexpr double kNearest = 1e-3;
  double W(const float* v) const { return mw[0] * v[0] + mw[1] * v[1] + mw[2] * v[2] + mw[3]; }
  // In front of the near plane: at least kNearest of the target's distance
  // from a perspective camera (everything, for the other projections).
  bool InFront(const float* v) const { return W(v) >= kNearest; }
};

// A point of a shape cut at the near plane: `t` of the way from the shape's
// point `a` to its point `b` (numbers of the points as given, t = 0 for a
// point kept as it is).
struct NearCut {
  uint32_t a, b;
  float t;
};
// The part of a polygon (`closed`) or polyline of object points in front of the
// place's near plane, as runs of cuts (`runs` holds where each run ends): a
// polygon gives at most one run of three or more points, a polyline one run
// for each piece of two or more. `idx`, when given, numbers the `count` points
// in `v` (x, y, z each); the cuts number them 0 to count - 1. True when
// nothing was cut away (every point in front).
bool ClipNear(const Place& pl, const float* v, const size_t* idx, size_t count, bool closed,
              std::vector<NearCut>* cuts, std::vector<size_t>* runs);
// The object point of a cut.
void CutPoint(const float* v, const size_t* idx, const NearCut& c, float out[3]);

// The pixels whose centres lie inside the rectangle (as polygons fill).
IRect PixelsOf(double l, double t, double r, double b);
// Sets the place's map from the camera ("stretched" fills the window, the other
// projections keep the field's aspect).
void MapCamera(const Camera& c, Place* pl);
// The place of a segment that sets `window` (l, r, b, t in the owner's -1..1)
// inside its owner's place; the map is not set.
Place WindowPlace(const Place& owner, const float window[4]);
// Folds a modelling matrix into the place's map: points go through `m` first.
void ApplyModelling(Place* pl, const Matrix& m);
// The place of segment `s` drawn with state `net` below `owner`: the owner's
// place itself, or `*own` when the segment sets a window (the root is the outer
// window), a camera or a modelling matrix. A new camera maps world coordinates,
// so the whole modelling of `net` goes in front of it.
const Place& SegmentPlace(const Segment* s, const NetState& net, const Place& owner, bool root, Place* own);

// Whether a segment's heuristics turn hidden surfaces on.
bool HiddenSurfacesOn(const NetState& n);

// The text font's em in pixels at a place of an outer window `outerH` pixels
// tall, drawn with `unit` pixels per point-size unit of 1/96 inch.
float EmPixels(const NetState& n, const Place& pl, double outerH, float unit);
// The angle of the text path on the device (radians, counter-clockwise), 0
// when the font says "no rotation" or the path maps to a point.
float TextAngle(const NetState& n, const Place& pl);

}  // namespace qd
