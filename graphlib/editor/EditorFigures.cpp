// The figure drawn point by point: a press places a point (the first one only as
// a handle marker), the ink polyline grows with each further point, and the end
// turns it into the polyline or polygon with the tool's defaults.
#include "editor/EditorFigures.h"

#include <vector>

#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTools.h"
#include "editor/EditorTracking.h"
#include "editor/EditorUndo.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr float kCloseDistance2 = 0.0004F;  // 0.02 window units, squared

void HandleMarker(const GEBOOK& book, const GEPOINT& p) {
  mDLOpenSegmentByKey(book.kHandleSeg);
  mDLInsertMarkerKey(p.x, p.y, p.z);
  mDLCloseSegment();
}

void FlushHandleMarkers(const GEBOOK& book) {
  if (!book.kHandleSeg) return;
  mDLOpenSegmentByKey(book.kHandleSeg);
  mDLFlushContents(".", "markers");
  mDLCloseSegment();
}

void CloseFigure(GEBOOK& book) {
  book.bPolylineOpen = 0;
  book.bPolygonOpen = 0;
  book.bStartNew = 0;
  book.kBuildGeom = 0;
  book.kBuildSeg = 0;
}

// Waits for the release of the press at `at`, drawing the rubber line from
// `from` when given; the point of the release (shift-constrained against
// `from`), or false when Escape ended it.
bool TrackPoint(GEBOOK& book, POINT at, const GEPOINT* from, GEPOINT* out) {
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT now{};
  mBeginDrag(1, at, &shift, &now);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  GEPOINT p{now.x, now.y, book.fZ};
  bool going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (escape) break;
    p = {now.x, now.y, book.fZ};
    if (from) {
      if (shift) mGEConstrainDirection(sx, sy, *from, p);
      mDLFlushContents(".", "geometry");
      const GEPOINT rubber[2] = {*from, p};
      mDLInsertPolyline(2, &rubber[0].x);
      mDLUpdateDisplay();
    }
  }
  mGEEndDrag();
  *out = p;
  return escape == 0;
}
}  // namespace

void mGEFigurePress(INT2 tool, POINT at) {
  GEBOOK& book = *E().pgeb;
  const bool open = book.bPolylineOpen || book.bPolygonOpen;
  if (!open) {
    GEPOINT p{};
    if (!TrackPoint(book, at, nullptr, &p)) return;
    HandleMarker(book, p);
    mSetUndoString(kUndoStringNone);
    book.bPolylineOpen = tool == kToolPolyline ? 1 : 0;
    book.bPolygonOpen = tool == kToolPolygon ? 1 : 0;
    book.ptFirst[0] = book.ptPrev[0] = p.x;
    book.ptFirst[1] = book.ptPrev[1] = p.y;
    book.ptFirst[2] = book.ptPrev[2] = p.z;
    book.bStartNew = 1;
    return;
  }
  if (book.bStartNew) {
    book.bStartNew = 0;
    book.kBuildSeg = mGENewAnnotationSegment();
    book.kBuildGeom = mDLInsertInk(book.ptPrev[0], book.ptPrev[1], book.ptPrev[2]);
    if (book.bPolygonOpen) mSetUserInteger("Polygon", 1);
    mDLCloseSegment();
  }
  const GEPOINT previous{book.ptPrev[0], book.ptPrev[1], book.ptPrev[2]};
  GEPOINT p{};
  if (!TrackPoint(book, at, &previous, &p)) return;
  const float dx = p.x - book.ptFirst[0], dy = p.y - book.ptFirst[1];
  if (book.bPolygonOpen && dx * dx + dy * dy < kCloseDistance2) {
    mEndModalAction();
    return;
  }
  book.ptPrev[0] = p.x;
  book.ptPrev[1] = p.y;
  book.ptPrev[2] = p.z;
  mDLOpenSegmentByKey(book.kBuildSeg);
  mDLInsertInk(p.x, p.y, p.z);
  mDLCloseSegment();
  HandleMarker(book, p);
  mDLUpdateDisplay();
}

void mGECancelFigure() {
  GEBOOK* book = E().pgeb;
  if (!book || (!book->bPolylineOpen && !book->bPolygonOpen)) return;
  FlushHandleMarkers(*book);
  // The figure's segment goes with its ink, so that no empty object is left.
  if (book->kBuildSeg) {
    mDLDeleteByKey(book->kBuildSeg);
    mGEAddObjectCount(-1);
  }
  if (!E().bRetainTool) {
    mSetTool(kToolArrow);
    book->nTool = kToolArrow;
  }
  CloseFigure(*book);
  mDLUpdateDisplay();
}

void mEndModalAction(void) {
  GEBOOK* book = E().pgeb;
  if (!book || (!book->bPolylineOpen && !book->bPolygonOpen)) return;
  if (!book->kBuildSeg) {
    mGECancelFigure();
    return;
  }
  GEBOOK& b = *book;
  FlushHandleMarkers(b);
  mDLOpenSegmentByKey(b.kBuildSeg);
  mDLRestartInk();
  INT4 key = b.kBuildGeom;
  INT2 kind = 4;
  if (b.bPolylineOpen) {
    mGEWriteLineAttr(0, &b.lineDefaults);
    mGEBuildArrows(key, b.lineDefaults);
  } else {
    const std::vector<GEPOINT> points = mGetObjectPoints(key, 4);
    mDLDeleteByKey(key);
    FILLATTR fill = b.fillDefaults;
    fill.nPolygon = 1;
    mGEWriteFillAttr(&fill);
    key = mGEInsertGeometry(3, points);
    kind = 3;
  }
  mDLCloseSegment();
  CloseFigure(b);
  mGESelectNew(key, kind);
  mGERecordCreate(key, kind);
  mDLUpdateDisplay();
}
