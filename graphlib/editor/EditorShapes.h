// New and moved geometry of the editor: objects moved by an offset, geometry
// replaced in its owner, rectangles, ellipses and lines inserted from two corners,
// and the rotation about a point that stays round on screen. Everything inserts
// into the currently open segment of the drawing library, z = the active book's fZ.
#pragma once
#include <span>

#include "EditorGeometry.h"

// Moves every point by (new - old) in x and y and makes old = new; with
// `reinsert`, inserts the moved geometry of the kind into the open segment and
// gives its key (0 for a kind that cannot be inserted).
INT4 mOffsetObject(const GEPOINT& newRef, GEPOINT& oldRef, INT2 kind, bool reinsert, std::span<GEPOINT> points);
// Inserts geometry of the kind from the points into the open segment: 1 marker,
// 3 and 6 polygon, 4 polyline, 5 ellipse (centre, major, minor); 0 for others.
INT4 mGEInsertGeometry(INT2 kind, std::span<const GEPOINT> points);
// Deletes the geometry and inserts new geometry of the kind from the points in
// the same owner; the new key. A polyline's arrowheads are built again.
INT4 mGEReplaceGeometry(INT4 key, INT2 kind, std::span<const GEPOINT> points);
// The rectangle p1..p2 (p2 squared against p1 first when asked).
INT4 mDrawRectangle(bool square, float sx, float sy, GEPOINT& p1, GEPOINT& p2, bool update);
// The upright ellipse in the box p1..p2 (a circle when asked); 0 when the box has
// no width or no height. The major axis is horizontal unless the box is taller
// than wide on screen.
INT4 mGEDrawEllipse(bool circle, float sx, float sy, GEPOINT& p1, GEPOINT& p2);
// The line p1..p2 (horizontal, diagonal or vertical when asked).
INT4 mGEDrawLine(bool constrain, float sx, float sy, GEPOINT& p1, GEPOINT& p2);
// The rotation by `angle` degrees about (cx, cy, cz) in window units of a segment
// whose stretch factors are (sx, sy): round on screen, as a 4 x 4 row-vector matrix.
void mGERotationMatrixStretched(float sx, float sy, float cx, float cy, float cz, float angle, float matrix[16]);
// The same with the stretch factors of the open segment.
void mGERotationMatrix(float cx, float cy, float cz, float angle, float matrix[16]);
float mGECos(float radians);
float mGESin(float radians);
float mGEAtan2(float y, float x);
