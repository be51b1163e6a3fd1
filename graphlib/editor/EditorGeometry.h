// The plane geometry every editing operation shares: thresholds, snapping, the
// shift-key constraints, boxes of rectangles and ellipses, nearest points and the
// thirds of an extent. Pure functions of their arguments; coordinates are those
// of the open segment's window, and (sx, sy) the stretch factors that make
// window differences equal on screen in both directions.
#pragma once
#include <span>

#include "qvxgebook.h"
#include "qvxgrafedit.h"

// 1 when ((x1 - x0) sx)^2 + ((y1 - y0) sy)^2 + (z1 - z0)^2 reaches `threshold2`.
INT4 mGEMovedBeyondThreshold(const GEPOINT& p0, const GEPOINT& p1, float sx, float sy, float threshold2);
// The point on the grid's nearest line in each direction the grid snaps in.
void mGESnapToGrid(const GRIDSETTINGS& grid, GEPOINT& point);
// `other` moved so that anchor..other is a square on screen.
void mGEConstrainSquare(float sx, float sy, const GEPOINT& anchor, GEPOINT& other);
// `other` moved so that anchor..other is horizontal, diagonal or vertical on screen.
void mGEConstrainDirection(float sx, float sy, const GEPOINT& anchor, GEPOINT& other);
// The box of a rectangle from its points 0 and 2.
void mGetRectangleCorners(std::span<const GEPOINT> points, float& left, float& top, float& right, float& bottom);
// The box of an upright ellipse (centre, major axis point, minor axis point).
void mGEEllipseBox(std::span<const GEPOINT> points, float& left, float& top, float& right, float& bottom);
void mGEBoundingBox(std::span<const GEPOINT> points, float& xmin, float& xmax, float& ymin, float& ymax, float& zmin,
                    float& zmax);
GEPOINT mGEBoxCentre(std::span<const GEPOINT> points);
// The index of the point nearest `p` (the first of equals).
INT4 mGENearestPoint(const GEPOINT& p, std::span<const GEPOINT> points);
// Which side of lo..hi a grab at p moves: 1 with (moving, fixed) = (lo, hi) in
// the first third or (hi, lo) in the last; 0 in the middle third.
INT4 mGEGrabEdge(float p, float lo, float hi, float& moving, float& fixed);
// 1 when the two corners (squared first when asked) share an x or a y.
INT4 mGEIsDegenerate(bool square, float sx, float sy, const GEPOINT& p1, GEPOINT p2);
// 1 for an axis-parallel rectangle of 4 points (or 5 closing on the first).
INT4 mGEIsRectangle(std::span<const GEPOINT> points);
// 1 for a whole multiple of 90 degrees.
bool mGEIsRightAngle(float angle);
