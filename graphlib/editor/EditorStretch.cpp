// Stretching by a handle (see EditorStretch.h).
#define QVX_MODULE "GEStretch"  // the source name the base library's assertions show
#include "editor/EditorStretch.h"

#include <vector>

#include "editor/EditorBook.h"
#include "editor/EditorMove.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTracking.h"
#include "editor/EditorUndo.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr INT2 kUndoStringResize = 8050, kUndoStringAdjust = 8051;

// Exact comparison of x and y, with z left out. The two drag routines use it to tell a drag that
// ended where it began, which must leave no undo step.
bool Same(const GEPOINT& a, const GEPOINT& b) { return a.x == b.x && a.y == b.y; }

// The box (left, top, right, bottom) of a rectangle or an upright ellipse.
void BoxOf(INT2 kind, const std::vector<GEPOINT>& p, float& left, float& top, float& right, float& bottom) {
  if (kind == 5) mGEEllipseBox(p, left, top, right, bottom);
  else mGetRectangleCorners(p, left, top, right, bottom);
}

// The new rectangle or ellipse between two corners in the open segment.
INT4 DrawBox(INT2 kind, GEPOINT a, GEPOINT b, float sx, float sy, bool update) {
  // The corners come in by value because both drawing calls take references they may change.
  // `update` matters to the rectangle alone: mGEDrawEllipse updates the display in every case.
  return kind == 5 ? mGEDrawEllipse(false, sx, sy, a, b) : mDrawRectangle(false, sx, sy, a, b, update);
}

// Resizes the entry's rectangle or upright ellipse (its owner open, the drag
// segment set).
void Resize(SELENTRY& entry, POINT at) {
  const std::vector<GEPOINT> points = mGetObjectPoints(entry.kGeom, entry.nKind);
  // Leaving here is possible only because no drag has begun yet; after mBeginDrag each way out has
  // to pass mGEEndDrag.
  if (points.size() < 3) return;
  float left = 0, top = 0, right = 0, bottom = 0;
  BoxOf(entry.nKind, points, left, top, right, bottom);
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(1, at, &shift, &start);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  GEPOINT moving{}, fixed{};
  // For each axis, the grabbed edge goes to `moving` and the opposite one to `fixed`. With a box
  // from x 0 to 4 held at its right side, moving.x is 4 and fixed.x is 0, and a pointer at x = 6
  // gives a box from 0 to 6.
  const bool acrossX = mGEGrabEdge(start.x, left, right, moving.x, fixed.x) != 0;
  const bool acrossY = mGEGrabEdge(start.y, bottom, top, moving.y, fixed.y) != 0;
  moving.z = fixed.z = E().pgeb->fZ;
  const GEPOINT from = moving;
  GEPOINT corner = moving;
  bool going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (escape) break;
    // Each step starts again from the original corner, so an axis whose edge was not grabbed keeps
    // its old coordinate and a side handle changes one dimension only.
    corner = from;
    if (acrossX) corner.x = now.x;
    if (acrossY) corner.y = now.y;
    // Shift squares the box only at a corner handle.
    if (shift && acrossX && acrossY) mGEConstrainSquare(sx, sy, fixed, corner);
    // The previous outline is erased first. While the box has no usable size nothing replaces it,
    // and the outline comes back when the pointer moves on.
    mDLFlushContents(".", "geometry");
    if (!mGEIsDegenerate(false, sx, sy, fixed, corner)) DrawBox(entry.nKind, fixed, corner, sx, sy, true);
  }
  mGEEndDrag();
  // All three cases leave the old geometry and entry.kGeom as they were. mGEStretchEntry relies on
  // the unchanged key to see that a text box needs no new layout.
  if (escape || Same(corner, from) || mGEIsDegenerate(false, sx, sy, fixed, corner)) return;
  mGESetEdited(1);
  mDLDeleteByKey(entry.kGeom);
  // The new box has a new key, and the selection entry must carry it because the old key has just
  // been deleted.
  entry.kGeom = DrawBox(entry.nKind, fixed, corner, sx, sy, true);
  // The fixed corner and the old place of the moving one are enough to rebuild the old box. If (4,
  // 2) of the box (0, 0) to (4, 2) was dragged to (6, 3), the entry holds (0, 0) and (4, 2).
  // Without an undo entry the resize still stands.
  UNDOENTRY* undo = mGEBeginUndo(1, kUndoStringResize, kUndoResize);
  if (!undo) return;
  *undo = {entry.kGeom, entry.nKind, {.f = {fixed.x, fixed.y, fixed.z, from.x, from.y, from.z}}};
  mGECommitUndo();
}

// Swaps one point for another inside the existing geometry, so the object's key stays valid,
// unlike in a resize.
void EditVertex(INT2 kind, INT4 key, INT4 index, const GEPOINT& p) {
  if (kind == 4) mDLEditPolyline(key, index, 1, 1, &p.x);
  else mDLEditPolygon(key, index, 1, 1, &p.x);
}

// Drags the vertex nearest the press of the entry's polyline or free polygon.
void Adjust(SELENTRY& entry, POINT at) {
  const std::vector<GEPOINT> points = mGetObjectPoints(entry.kGeom, entry.nKind);
  if (points.empty()) return;
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(1, at, &shift, &start);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  const auto n = static_cast<INT4>(points.size());
  const INT4 i = mGENearestPoint(start, points);
  const bool polygon = entry.nKind != 4;
  std::vector<GEPOINT> neighbours;
  // A polygon's vertices wrap round: with n = 4 and i = 0 the neighbours are (0 - 1 + 4) % 4 = 3
  // and 1. An end point of a polyline has just one neighbour.
  if (i > 0 || polygon) neighbours.push_back(points[static_cast<size_t>((i - 1 + n) % n)]);
  if (i < n - 1 || polygon) neighbours.push_back(points[static_cast<size_t>((i + 1) % n)]);
  // Shift keeps the direction from the previous vertex, or from the next one.
  const GEPOINT anchor = neighbours.empty() ? points[static_cast<size_t>(i)] : neighbours.front();
  // Starting at the press, not at the vertex, lets the comparison after the loop recognise a press
  // without movement.
  GEPOINT to = start;
  bool going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (escape) break;
    to = now;
    if (shift) mGEConstrainDirection(sx, sy, anchor, to);
    mDLFlushContents(".", "geometry");
    // Only the segments that meet at the dragged vertex are drawn as rubber lines.
    for (const GEPOINT& other : neighbours) {
      const GEPOINT rubber[2] = {other, to};
      mDLInsertPolyline(2, &rubber[0].x);
    }
    mDLUpdateDisplay();
  }
  mGEEndDrag();
  if (escape || Same(to, start)) return;
  mGESetEdited(1);
  const GEPOINT old = points[static_cast<size_t>(i)];
  EditVertex(entry.nKind, entry.kGeom, i, to);
  // The value 1 keeps UprightBox from taking the polygon for a rectangle (2), so later handle
  // presses also drag single vertices.
  if (polygon) mSetUserInteger("Polygon", 1);
  UNDOENTRY* undo = mGEBeginUndo(1, kUndoStringAdjust, kUndoAdjust);
  if (!undo) return;
  *undo = {entry.kGeom, entry.nKind, {.f = {old.x, old.y, old.z, 0, 0, 0}}};
  // The index is stored after the assignment above, which writes the whole entry and would
  // overwrite it.
  undo->data.n[3] = i;
  mGECommitUndo();
}

// With the owner open: the object is an upright rectangle or ellipse.
bool UprightBox(const SELENTRY& entry) {
  const bool upright = mGEIsRightAngle(mShowUserFloat("Angle"));
  return entry.nKind == 5 ? upright : upright && mShowUserInteger("Polygon") == 2;
}
}  // namespace

void mGEStretchEntry(POINT at, INT4 index) {
  if (!E().pgeb) return;
  GEBOOK& book = *E().pgeb;
  // A selection that includes data objects can be stretched only while the book's data is
  // unlocked.
  if (index < 0 || index >= book.nSelCt || (book.nSelData > 0 && !book.bDataUnlocked)) return;
  SELENTRY& entry = book.pSel[index];
  mDLOpenSegmentByKey(entry.kOwner);
  mGEHideHandles();
  const INT4 ghost = mGENewGhost();
  switch (entry.nKind) {
    case 3:
      if (UprightBox(entry)) Resize(entry, at);
      else Adjust(entry, at);
      break;
    case 4:
      Adjust(entry, at);
      break;
    case 5:
      // A turned ellipse has neither an upright box to resize nor a vertex to drag, so the press
      // changes nothing.
      if (UprightBox(entry)) Resize(entry, at);
      break;
    case 6:
      // A text box is resized as a rectangle and its text laid out in the new frame.
      if (mGEIsRightAngle(mShowUserFloat("Angle"))) {
        const INT4 before = entry.kGeom;
        Resize(entry, at);
        if (entry.kGeom != before) {
          entry.kGeom = mGERelayoutTextBox(entry.kGeom, 6, 1);
          // The layout replaced the frame that Resize had recorded, so the undo entry needs the
          // final key. The code is checked because Resize may have got no undo entry.
          if (book.pUndo && book.nUndoCode == kUndoResize) book.pUndo[0].kObject = entry.kGeom;
        }
      }
      break;
    default:
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      break;
  }
  mGEDropGhost(ghost);
  mDLCloseSegment();
  book.bPasted = 0;
  mGERestoreHandles();
  mIndicateSelection();
  mDLUpdateDisplay();
}

// Exchanges the stored corners with the current ones, so the same call serves Undo and then Redo.
// The current points are read before the object is deleted.
INT4 mGEUndoResize(UNDOENTRY& entry) {
  const std::vector<GEPOINT> points = mGetObjectPoints(entry.kObject, entry.nKind);
  if (points.size() < 3) return entry.kObject;
  float left = 0, top = 0, right = 0, bottom = 0;
  BoxOf(entry.nKind, points, left, top, right, bottom);
  const float z = points[0].z;
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  const GEPOINT a{entry.data.f[0], entry.data.f[1], entry.data.f[2]};
  const GEPOINT b{entry.data.f[3], entry.data.f[4], entry.data.f[5]};
  mDLDeleteByKey(entry.kObject);
  entry.kObject = DrawBox(entry.nKind, a, b, sx, sy, false);
  if (entry.nKind == 6) entry.kObject = mGERelayoutTextBox(entry.kObject, 6, 0);
  // The corners it had, for the Redo: points 0 and 2 of a rectangle, the box of an ellipse.
  if (entry.nKind == 5) entry.data = {.f = {left, top, z, right, bottom, z}};
  else entry.data = {.f = {points[0].x, points[0].y, points[0].z, points[2].x, points[2].y, points[2].z}};
  return entry.kObject;
}

// Puts the stored vertex back and keeps the one it replaces, which makes the next call the Redo.
// An index outside the object leaves both object and entry alone.
INT4 mGEUndoAdjust(UNDOENTRY& entry) {
  const std::vector<GEPOINT> points = mGetObjectPoints(entry.kObject, entry.nKind);
  const INT4 i = entry.data.n[3];
  if (i < 0 || static_cast<size_t>(i) >= points.size()) return entry.kObject;
  const GEPOINT back{entry.data.f[0], entry.data.f[1], entry.data.f[2]};
  EditVertex(entry.nKind, entry.kObject, i, back);
  const GEPOINT replaced = points[static_cast<size_t>(i)];
  entry.data.f[0] = replaced.x;
  entry.data.f[1] = replaced.y;
  entry.data.f[2] = replaced.z;
  return entry.kObject;
}
