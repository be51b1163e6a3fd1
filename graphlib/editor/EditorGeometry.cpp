// The editor's plane geometry (see EditorGeometry.h).
#include "EditorGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds 0.5 and truncates toward zero.
float Round(float v) { return std::trunc(v + 0.5F); }

// Equal coordinates count as -1, so a drag that has not moved along an axis still gets a side.
float Sign(float other, float anchor) { return other > anchor ? 1.0F : -1.0F; }

}  // namespace

INT4 mGEMovedBeyondThreshold(const GEPOINT& p0, const GEPOINT& p1, float sx, float sy, float threshold2) {
  const float dx = (p1.x - p0.x) * sx, dy = (p1.y - p0.y) * sy, dz = p1.z - p0.z;
  return dx * dx + dy * dy + dz * dz >= threshold2 ? 1 : 0;
}

void mGESnapToGrid(const GRIDSETTINGS& grid, GEPOINT& point) {
  // Lines lie 2 / fNx apart, counted from x = -1. With fNx = 10, x = 0.33 gives 6.65, rounded to
  // 7, and so 0.4. The y line counts the same way down from y = 1.
  if (grid.bSnapX && grid.fNx > 0) point.x = 2 * Round((point.x + 1) * grid.fNx / 2) / grid.fNx - 1;
  if (grid.bSnapY && grid.fNy > 0) point.y = -(2 * Round((-point.y + 1) * grid.fNy / 2) / grid.fNy - 1);
}

// The longer side on screen wins. With sx = 2, sy = 1 and the anchor at the origin, (0.3, -0.4)
// measures 0.6 by 0.4 and becomes (0.3, -0.6).
void mGEConstrainSquare(float sx, float sy, const GEPOINT& anchor, GEPOINT& other) {
  const float side = std::max(std::fabs((other.x - anchor.x) * sx), std::fabs((other.y - anchor.y) * sy));
  other.x = (anchor.x * sx + Sign(other.x, anchor.x) * side) / sx;
  other.y = (anchor.y * sy + Sign(other.y, anchor.y) * side) / sy;
}

void mGEConstrainDirection(float sx, float sy, const GEPOINT& anchor, GEPOINT& other) {
  const float dx = std::fabs((other.x - anchor.x) * sx), dy = std::fabs((other.y - anchor.y) * sy);
  const float m = std::max(dx, dy);
  const float signX = Sign(other.x, anchor.x), signY = Sign(other.y, anchor.y);
  float ox = 0, oy = 0;
  // The factors are the tangents of 22.5 and 67.5 degrees, so each direction owns the 45 degree
  // sector around it. With dx = 1, a dy of 0.3 gives horizontal, 0.5 diagonal and 3 vertical.
  if (dx * 0.41421F >= dy) {
    ox = m;
  } else if (dx * 2.41421F >= dy) {
    ox = oy = m;
  } else {
    oy = m;
  }
  other.x = (anchor.x * sx + signX * ox) / sx;
  other.y = (anchor.y * sy + signY * oy) / sy;
}

void mGetRectangleCorners(std::span<const GEPOINT> points, float& left, float& top, float& right, float& bottom) {
  if (points.size() < 3) return;
  left = std::min(points[0].x, points[2].x);
  right = std::max(points[0].x, points[2].x);
  top = std::max(points[0].y, points[2].y);
  bottom = std::min(points[0].y, points[2].y);
}

void mGEEllipseBox(std::span<const GEPOINT> points, float& left, float& top, float& right, float& bottom) {
  if (points.size() < 3) return;
  const GEPOINT &c = points[0], &m1 = points[1], &m2 = points[2];
  // When the major axis point differs from the centre in y, it gives the height and the minor one
  // the width; otherwise the reverse. The comparison is exact, so the axes must be parallel to x
  // and y.
  const bool majorUp = m1.y != c.y;
  const float dx = std::fabs((majorUp ? m2.x : m1.x) - c.x);
  const float dy = std::fabs((majorUp ? m1.y : m2.y) - c.y);
  left = c.x - dx;
  right = c.x + dx;
  top = c.y + dy;
  bottom = c.y - dy;
}

void mGEBoundingBox(std::span<const GEPOINT> points, float& xmin, float& xmax, float& ymin, float& ymax, float& zmin,
                    float& zmax) {
  if (points.empty()) return;
  xmin = xmax = points[0].x;
  ymin = ymax = points[0].y;
  zmin = zmax = points[0].z;
  for (const GEPOINT& p : points) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
  }
}

GEPOINT mGEBoxCentre(std::span<const GEPOINT> points) {
  // The zeros matter for an empty list: mGEBoundingBox then writes nothing, and the centre comes
  // out as the origin.
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  mGEBoundingBox(points, x0, x1, y0, y1, z0, z1);
  return {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
}

INT4 mGENearestPoint(const GEPOINT& p, std::span<const GEPOINT> points) {
  INT4 best = 0;
  float bestDistance = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const float dx = points[i].x - p.x, dy = points[i].y - p.y, dz = points[i].z - p.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (i == 0 || d < bestDistance) {
      best = static_cast<INT4>(i);
      bestDistance = d;
    }
  }
  return best;
}

INT4 mGEGrabEdge(float p, float lo, float hi, float& moving, float& fixed) {
  const float third = (hi - lo) / 3;
  if (p < lo + third) {
    moving = lo;
    fixed = hi;
    return 1;
  }
  // The middle third sets moving and fixed too, so callers must go by the result: in 0 to 0.9, a
  // grab at 0.5 gives 0.
  moving = hi;
  fixed = lo;
  return p < hi - third ? 0 : 1;
}

INT4 mGEIsDegenerate(bool square, float sx, float sy, const GEPOINT& p1, GEPOINT p2) {
  // p2 is a copy, so the caller's corner stays put. Squaring turns a flat drag from (0, 0) to
  // (0.4, 0) into (0.4, -0.4), which is not degenerate.
  if (square) mGEConstrainSquare(sx, sy, p1, p2);
  return p2.x == p1.x || p2.y == p1.y ? 1 : 0;
}

INT4 mGEIsRectangle(std::span<const GEPOINT> points) {
  size_t n = points.size();
  if (n == 5 && points[4].x == points[0].x && points[4].y == points[0].y && points[4].z == points[0].z) n = 4;
  if (n != 4) return 0;
  const GEPOINT &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
  // The first side may be vertical or, in the second test, horizontal. Coordinates must match
  // exactly.
  const bool first = p0.x == p1.x && p3.x == p2.x && p1.y == p2.y && p0.y == p3.y;
  const bool second = p1.y == p0.y && p3.y == p2.y && p2.x == p1.x && p0.x == p3.x;
  return first || second ? 1 : 0;
}

bool mGEIsRightAngle(float angle) {
  // The cast drops the fraction, so 90.5 fails the comparison below, while 0 and -90 pass both
  // tests.
  const long whole = static_cast<long>(angle);
  return static_cast<float>(whole) == angle && whole % 90 == 0;
}
