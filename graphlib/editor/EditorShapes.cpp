// The editor's new and moved geometry (see EditorShapes.h).
#define QVX_MODULE "GEShapes"  // the source name the base library's assertions show
#include "editor/EditorShapes.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorTracking.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
float Z() { return mEditorState().pgeb ? mEditorState().pgeb->fZ : 0.0F; }
}  // namespace

INT4 mGEInsertGeometry(INT2 kind, std::span<const GEPOINT> points) {
  const auto count = static_cast<INT4>(points.size());
  switch (kind) {
    case 1:
      if (count >= 1) return mDLInsertMarkerKey(points[0].x, points[0].y, points[0].z);
      break;
    case 3:
    case 6:
      if (count >= 1) return mDLInsertPolygonKey(count, &points[0].x);
      break;
    case 4:
      if (count >= 1) return mDLInsertPolylineKey(count, &points[0].x);
      break;
    case 5:
      if (count >= 3) return mDLInsertEllipseKey(&points[0].x, &points[1].x, &points[2].x);
      break;
    default:
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      break;
  }
  return 0;
}

INT4 mOffsetObject(const GEPOINT& newRef, GEPOINT& oldRef, INT2 kind, bool reinsert, std::span<GEPOINT> points) {
  const float dx = newRef.x - oldRef.x, dy = newRef.y - oldRef.y;
  oldRef.x = newRef.x;
  oldRef.y = newRef.y;
  for (GEPOINT& p : points) {
    p.x += dx;
    p.y += dy;
  }
  return reinsert ? mGEInsertGeometry(kind, points) : 0;
}

INT4 mGEReplaceGeometry(INT4 key, INT2 kind, std::span<const GEPOINT> points) {
  // The old geometry goes only when new geometry of its kind can take its place.
  if (kind != 1 && kind != 3 && kind != 4 && kind != 5 && kind != 6) {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return key;
  }
  const INT4 owner = mDLShowOwnerByKey(key);
  mDLOpenSegmentByKey(owner);
  mDLDeleteByKey(key);
  const INT4 fresh = mGEInsertGeometry(kind, points);
  // A line's heads follow it: built again from its arrow settings. Only a line
  // that has heads: rebuilding removes every polygon of the segment, and a data
  // element's line may share its segment with fills.
  if (kind == 4 && mShowUserInteger("ArrowDir") != 0) {
    LINEATTR line{};
    mGEReadLineAttr(0, &line);
    mGEBuildArrows(fresh, line);
  }
  mDLCloseSegment();
  return fresh;
}

INT4 mDrawRectangle(bool square, float sx, float sy, GEPOINT& p1, GEPOINT& p2, bool update) {
  if (square) mGEConstrainSquare(sx, sy, p1, p2);
  const float z = Z();
  const GEPOINT corners[4] = {{p1.x, p1.y, z}, {p2.x, p1.y, z}, {p2.x, p2.y, z}, {p1.x, p2.y, z}};
  const INT4 key = mDLInsertPolygonKey(4, &corners[0].x);
  if (update) mDLUpdateDisplay();
  return key;
}

INT4 mGEDrawEllipse(bool circle, float sx, float sy, GEPOINT& p1, GEPOINT& p2) {
  if (circle) mGEConstrainSquare(sx, sy, p1, p2);
  const float left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
  const float bottom = std::min(p1.y, p2.y), top = std::max(p1.y, p2.y);
  INT4 key = 0;
  if (right > left && top > bottom) {
    const float z = Z();
    const GEPOINT centre{(left + right) / 2, (bottom + top) / 2, z};
    const GEPOINT across{right, centre.y, z}, up{centre.x, top, z};
    const bool wide = (top - bottom) * sy <= (right - left) * sx;
    key = mDLInsertEllipseKey(&centre.x, wide ? &across.x : &up.x, wide ? &up.x : &across.x);
  }
  mDLUpdateDisplay();
  return key;
}

INT4 mGEDrawLine(bool constrain, float sx, float sy, GEPOINT& p1, GEPOINT& p2) {
  if (constrain) mGEConstrainDirection(sx, sy, p1, p2);
  const float z = Z();
  const GEPOINT ends[2] = {{p1.x, p1.y, z}, {p2.x, p2.y, z}};
  const INT4 key = mDLInsertPolylineKey(2, &ends[0].x);
  mDLUpdateDisplay();
  return key;
}

void mGERotationMatrixStretched(float sx, float sy, float cx, float cy, float cz, float angle, float matrix[16]) {
  mDLComputeOffcenterRotation(0, 0, angle, cx * sx, cy * sy, cz, matrix);
  // Rotating in stretched units and back: x' = x m00 + y (sy/sx) m10 + tx/sx,
  // y' = x (sx/sy) m01 + y m11 + ty/sy.
  matrix[1] *= sx / sy;
  matrix[4] *= sy / sx;
  matrix[12] /= sx;
  matrix[13] /= sy;
}

void mGERotationMatrix(float cx, float cy, float cz, float angle, float matrix[16]) {
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  mGERotationMatrixStretched(sx, sy, cx, cy, cz, angle, matrix);
}

float mGECos(float radians) { return std::cos(radians); }
float mGESin(float radians) { return std::sin(radians); }
float mGEAtan2(float y, float x) { return std::atan2(y, x); }
