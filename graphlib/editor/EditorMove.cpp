// Moving the selection (see EditorMove.h).
#include "editor/EditorMove.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditorBook.h"
#include "editor/EditorDelete.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorStretch.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTracking.h"
#include "editor/EditorTransform.h"
#include "editor/EditorUndo.h"
#include "GraphLibraryState.h"
#include "HostCalls.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {

constexpr UINT4 kMoveCursor = 201;  // of the host's resources
EditorState& E() { return mEditorState(); }

// Only markers, polygons, polylines and ellipses can be put back after a move;
// an object of another kind stays where it is rather than being deleted.
bool Movable(INT2 kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6; }

}  // namespace

void mGEMoveEntry(GEBOOK& book, INT4 i, float dx, float dy, UNDOENTRY& undo) {
  SELENTRY& entry = book.pSel[i];
  undo.kObject = entry.kGeom;
  undo.nKind = entry.nKind;
  undo.data.f[0] = -dx;
  undo.data.f[1] = -dy;
  undo.data.f[2] = 0;
  if (!Movable(entry.nKind)) return;
  std::vector<GEPOINT> points = mGetObjectPoints(entry.kGeom, entry.nKind);
  if (entry.nKind == 6) {
    mDLOpenSegmentByKey(entry.kOwner);
    mGEOffsetTextLines(dx, dy);
    mDLCloseSegment();
  }
  GEPOINT from{0, 0, 0};
  mOffsetObject({dx, dy, 0}, from, entry.nKind, false, points);
  entry.kGeom = mGEReplaceGeometry(entry.kGeom, entry.nKind, points);
  undo.kObject = entry.kGeom;
}

namespace {

// Moves every entry by the same offset as one "Move" step.
void MoveAll(GEBOOK& book, float dx, float dy) {
  mGESetEdited(1);
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kUndoStringMove, kUndoMove);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) mGEMoveEntry(book, i, dx, dy, undo[i]);
  mGECommitUndo();
  mIndicateSelection();
}

// The overall box of the selection's points (ellipses by their box).
void SelectionBox(const GEBOOK& book, float& minX, float& maxX, float& minY, float& maxY) {
  bool first = true;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    const SELENTRY& entry = book.pSel[i];
    const std::vector<GEPOINT> p = mGetObjectPoints(entry.kGeom, entry.nKind);
    if (p.empty()) continue;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    if (entry.nKind == 5) mGEEllipseBox(p, x0, y1, x1, y0);
    else mGEBoundingBox(p, x0, x1, y0, y1, z0, z1);
    minX = first ? x0 : std::min(minX, x0), maxX = first ? x1 : std::max(maxX, x1);
    minY = first ? y0 : std::min(minY, y0), maxY = first ? y1 : std::max(maxY, y1);
    first = false;
  }
}

// Moves the object of a "Move" entry by its stored offset and stores the way back.
void UndoMove(UNDOENTRY& undo) {
  if (!Movable(undo.nKind)) return;
  std::vector<GEPOINT> points = mGetObjectPoints(undo.kObject, undo.nKind);
  if (points.empty()) return;
  if (undo.nKind == 6) mGEOffsetTextLines(undo.data.f[0], undo.data.f[1]);
  GEPOINT from{0, 0, 0};
  mOffsetObject({undo.data.f[0], undo.data.f[1], 0}, from, undo.nKind, false, points);
  undo.kObject = mGEReplaceGeometry(undo.kObject, undo.nKind, points);
  undo.data.f[0] = -undo.data.f[0];
  undo.data.f[1] = -undo.data.f[1];
}

// A drag of something that may not be moved: followed until it passes the
// movement threshold, and then the user is told why nothing moves.
void RefuseDrag(GEBOOK& book, POINT at) {
  book.kDragSeg = book.kGhostSeg;
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(0, at, &shift, &start);
  bool moved = false;
  while (!moved && mGetDragAction(0, &escape, &shift, &twice, &held, &now))
    moved = mGEMovedBeyondThreshold(start, now, 1, 1, E().fMovementThreshold2) != 0;
  moved = moved || (!escape && mGEMovedBeyondThreshold(start, now, 1, 1, E().fMovementThreshold2));
  mGEEndDrag();
  if (moved) mGECannotMoveMessage();
}
}  // namespace

bool mGESelectionLocked(const GEBOOK& book) { return (book.nSelData > 0 && !book.bDataUnlocked) || book.nSel3D > 0; }

INT4 mGEMoveSelection(POINT at) {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return 0;
  GEBOOK& book = *E().pgeb;
  if (mGESelectionLocked(book)) {
    RefuseDrag(book, at);
    return 0;
  }
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  SelectionBox(book, minX, maxX, minY, maxY);
  // The feedback: the object itself when it is alone, else the selection's box.
  std::vector<GEPOINT> shape;
  INT2 shapeKind = 3;
  if (book.nSelCt == 1 && Movable(book.pSel[0].nKind)) {
    shapeKind = book.pSel[0].nKind;
    shape = mGetObjectPoints(book.pSel[0].kGeom, shapeKind);
  } else {
    shape = {{minX, minY, 0}, {minX, maxY, 0}, {maxX, maxY, 0}, {maxX, minY, 0}};
  }
  mDLOpenSegmentByKey(book.pSel[0].kOwner);
  const INT4 ghost = mGENewGhost();
  // An optimization plot's factor line (selected alone) moves sideways within its
  // column's cell, whose number is the line segment's user value.
  const bool optiLine = book.nSelCt == 1 && mShowUserInteger("OptiLine") == 1;
  INT4 column = 0;
  if (optiLine) mDLShowUserValue(&column);
  mDLCloseSegment();
  const float cellLeft = static_cast<float>(column) + 0.05F, cellRight = static_cast<float>(column) + 0.95F;

  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(1, at, &shift, &start);
  mGEHideHandles();
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  const GEPOINT reference{minX, maxY, 0};
  GEPOINT snapped = reference;
  bool moved = false;
  GEPOINT end = start;
  auto step = [&](GEPOINT p) {
    if (!moved) {
      if (!mGEMovedBeyondThreshold(start, p, sx, sy, E().fMovementThreshold2)) return;
      moved = true;
      mGESnapToGrid(book.grid, snapped);
    }
    if (shift) mGEConstrainDirection(sx, sy, start, p);
    if (optiLine) p.x = std::clamp(p.x, cellLeft, cellRight);
    end = {p.x + snapped.x - reference.x, p.y + snapped.y - reference.y, p.z};
    std::vector<GEPOINT> feedback = shape;
    GEPOINT from = start;
    mOffsetObject(end, from, shapeKind, false, feedback);
    mDLFlushContents(".", "geometry");
    mGEInsertGeometry(shapeKind, feedback);
    mDLUpdateDisplay();
  };
  // Once the button has been held still, the move cursor shows for the rest of the drag.
  const MHANDLE cursors = mGraphLibraryState().host.hCursorStack;
  bool moveCursor = false;
  bool going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (held && !moveCursor && cursors) moveCursor = mCursorPush(cursors, kMoveCursor) != MFALSE;
    if (!escape) step(now);
  }
  if (moveCursor) mCursorPop(cursors);
  mGEEndDrag();
  mGEDropGhost(ghost);
  mGERestoreHandles();
  if (moved && !escape && optiLine && !shape.empty()) {
    // The host moves the factor and redraws the plot; the line is no longer selected.
    const float x = std::clamp(shape[0].x + end.x - start.x, cellLeft, cellRight);
    mDLOpenSegmentByKey(book.pSel[0].kOwner);
    mDLDeleteSegment("handle");
    mDLCloseSegment();
    book.nSelCt = 0;
    mHostUpdateOptiX(column, x);
    InvalidateRect(static_cast<HWND>(book.hWnd), nullptr, FALSE);
  } else if (moved && !escape) {
    MoveAll(book, end.x - start.x, end.y - start.y);
  }
  mDLUpdateDisplay();
  return twice;
}

void mGENudgeSelection(INT4 dx, INT4 dy, bool control, bool shift) {
  if (!E().pgeb) return;
  GEBOOK& book = *E().pgeb;
  mDLOpenSegment("?Current");
  const INT2 optiPlot = mShowUserInteger("OptiPlot");
  mDLCloseSegment();
  if (optiPlot || book.nSelCt == 0) return;
  if (mGESelectionLocked(book)) {
    mGECannotMoveMessage();
    return;
  }
  const float step = (control ? 10.0F : 1.0F) * (shift ? 5.0F : 1.0F);
  mGESetEdited(1);
  UNDOENTRY* undo = mGEBeginUndo(book.nSelCt, kUndoStringMove, kUndoMove);
  if (!undo) return;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    const SELENTRY& entry = book.pSel[i];
    const std::vector<GEPOINT> p = mGetObjectPoints(entry.kGeom, entry.nKind);
    char owner[1024] = {};
    if (p.empty() || !mDLShowSegment(entry.kOwner, owner, sizeof owner)) continue;
    float pixel[3] = {}, moved[3] = {};
    mDLComputeCoordinates(owner, "object", &p[0].x, "outer pixels", pixel);
    pixel[0] += static_cast<float>(dx) * step;
    pixel[1] += static_cast<float>(dy) * step;
    mDLComputeCoordinates(owner, "outer pixels", pixel, "object", moved);
    mGEMoveEntry(book, i, moved[0] - p[0].x, moved[1] - p[0].y, undo[i]);
  }
  mGECommitUndo();
  mIndicateSelection();
  mDLUpdateDisplay();
}

void mGEApplyGeometryUndo(GEBOOK& book) {
  const INT2 code = book.nUndoCode;
  // A creation and a deletion undo each other through the clipboard's copy.
  if (code == kUndoCreate) return mGEUndoCreate();
  if (code == kUndoClipboard) return mGEUndoDelete();
  const bool known = code == kUndoMove || code == kUndoResize || code == kUndoAdjust || code == kUndoRotate ||
                     code == kUndoFlipHorizontal || code == kUndoFlipVertical || code == kUndoTextChange;
  if (!known || !book.pUndo) return;
  // The objects of the step become the selection, under their new keys.
  mUnselectAll();
  mStartNewSelection(book.nUndoCt);
  for (INT4 i = 0; i < book.nUndoCt; ++i) {
    UNDOENTRY& undo = book.pUndo[i];
    const INT4 owner = mDLShowOwnerByKey(undo.kObject);
    if (!owner) continue;
    mDLOpenSegmentByKey(owner);
    if (code == kUndoMove) UndoMove(undo);
    else if (code == kUndoResize) mGEUndoResize(undo);
    else if (code == kUndoAdjust) mGEUndoAdjust(undo);
    else if (code == kUndoRotate) mGEUndoRotate(undo);
    else if (code == kUndoTextChange) mGEUndoTextChange(undo);
    else mGEUndoFlip(code, undo);
    mDLCloseSegment();
    mAddToSelection(undo.kObject, undo.nKind);
  }
  mIndicateSelection();
  mDLUpdateDisplay();
  mEndNewSelection();
}

INT4 mGENewGhost() {
  const INT4 ghost = mDLOpenSegmentKey("ghost");
  mDLStyleSegmentByKey(E().kGhostStyle);
  mDLCloseSegment();
  if (E().pgeb) E().pgeb->kDragSeg = ghost;
  return ghost;
}

void mGEDropGhost(INT4 ghost) {
  GEBOOK* book = E().pgeb;
  if (book && ghost == book->kGhostSeg) {
    mDLOpenSegmentByKey(ghost);
    mDLFlushContents(".", "geometry");
    mDLCloseSegment();
  } else {
    mDLDeleteByKey(ghost);
  }
  if (book) book->kDragSeg = book->kGhostSeg;
}

void mGEToggleSnap() {
  if (!E().pgeb) return;
  GRIDSETTINGS& grid = E().pgeb->grid;
  grid.bSnapX = grid.bSnapX ? 0 : 1;
  grid.bSnapY = grid.bSnapY ? 0 : 1;
}
