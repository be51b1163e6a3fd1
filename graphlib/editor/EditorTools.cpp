// The drawing tools (see EditorTools.h).
#define QVX_MODULE "GETools"  // the source name the base library's assertions show
#include "editor/EditorTools.h"

#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTracking.h"
#include "editor/EditorUndo.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
EditorState& E() { return mEditorState(); }

bool Same(const GEPOINT& a, const GEPOINT& b) { return a.x == b.x && a.y == b.y; }

// The shape of a drag tool from `a` to `b` in the open segment (shift squares
// rectangles and ellipses and keeps lines at multiples of 45 degrees); its key.
INT4 DrawShape(INT2 tool, bool shift, float sx, float sy, GEPOINT a, GEPOINT b) {
  switch (tool) {
    case kToolRectangle:
      return mDrawRectangle(shift, sx, sy, a, b, true);
    case kToolEllipse:
      return mGEDrawEllipse(shift, sx, sy, a, b);
    default:
      return mGEDrawLine(shift, sx, sy, a, b);
  }
}

// Rectangle, ellipse and line: drag from the press and create the shape.
void DragTool(GEBOOK& book, INT2 tool, POINT at, INT4* key, INT2* kind) {
  INT4 shift = 0, escape = 0, twice = 0, held = 0;
  GEPOINT start{}, now{};
  mBeginDrag(1, at, &shift, &start);
  float sx = 1, sy = 1;
  mComputeStretching(&sx, &sy);
  start.z = book.fZ;
  GEPOINT end = start;
  bool going = true;
  while (going) {
    going = mGetDragAction(1, &escape, &shift, &twice, &held, &now) != 0;
    if (escape) break;
    end = {now.x, now.y, book.fZ};
    mDLFlushContents(".", "geometry");
    if (!Same(start, end)) DrawShape(tool, shift != 0, sx, sy, start, end);
    mDLUpdateDisplay();
  }
  mGEEndDrag();
  if (escape || Same(start, end)) return;
  if (tool != kToolLine && mGEIsDegenerate(shift != 0, sx, sy, start, end)) return;
  mGENewAnnotationSegment();
  if (tool == kToolLine) {
    mGEWriteLineAttr(0, &book.lineDefaults);
    *key = DrawShape(tool, shift != 0, sx, sy, start, end);
    mGEBuildArrows(*key, book.lineDefaults);
    *kind = 4;
  } else {
    FILLATTR fill = book.fillDefaults;
    fill.nPolygon = tool == kToolRectangle ? 2 : 0;
    mGEWriteFillAttr(&fill);
    *key = DrawShape(tool, shift != 0, sx, sy, start, end);
    *kind = tool == kToolRectangle ? 3 : 5;
  }
  mDLCloseSegment();
}

void MarkerTool(GEBOOK& book, POINT at, INT4* key, INT2* kind) {
  INT4 shift = 0;
  GEPOINT p{};
  mBeginDrag(1, at, &shift, &p);
  mGEEndDrag();
  mGENewAnnotationSegment();
  mGEWriteMarkerAttr(&book.markerDefaults);
  *key = mDLInsertMarkerKey(p.x, p.y, book.fZ);
  *kind = 1;
  mDLCloseSegment();
}
}  // namespace

INT4 mGENewAnnotationSegment() {
  mDLOpenSegment("?Current/annotation");
  const INT4 key = mDLOpenSegmentKey("");
  mDLBringToFrontByKey(key);
  mGEAddObjectCount(1);
  // The annotation segment stays open beneath the new one; the caller closes only
  // the new one, so it is closed here and the new one opened again.
  mDLCloseSegment();
  mDLCloseSegment();
  mDLOpenSegmentByKey(key);
  return key;
}

void mGERecordCreate(INT4 key, INT2 kind) {
  UNDOENTRY* undo = mGEBeginUndo(1, kUndoStringCreate, kUndoCreate);
  if (!undo) return;
  *undo = {key, kind, {}};
  mGECommitUndo();
  mGESetEdited(1);
}

void mGESelectNew(INT4 key, INT2 kind) {
  if (!E().pgeb || E().bRetainTool) return;
  mSetTool(kToolArrow);
  E().pgeb->nTool = kToolArrow;
  mUnselectAll();
  mStartNewSelection(1);
  mAddToSelection(key, kind);
  mEndNewSelection();
  mGEResetFocus();
}

void mGEDrawWithTool(INT2 tool, POINT at) {
  if (!E().pgeb || !mGECheckObjectLimit(1)) return;
  GEBOOK& book = *E().pgeb;
  mUnselectAll();
  book.kHandleSeg = book.kHandleDefault;
  book.kDragSeg = book.kGhostSeg;
  INT4 key = 0;
  INT2 kind = 0;
  switch (tool) {
    case kToolRectangle:
    case kToolEllipse:
    case kToolLine:
      DragTool(book, tool, at, &key, &kind);
      break;
    case kToolMarker:
      MarkerTool(book, at, &key, &kind);
      break;
    case kToolText:
      mGETextTool(at, &key, &kind);
      break;
    case kToolPolyline:
    case kToolPolygon:
      mGEFigurePress(tool, at);  // records its step when the figure is finished
      break;
    default:
      break;
  }
  if (key) {
    mGERecordCreate(key, kind);
    mGESelectNew(key, kind);
  }
  mDLUpdateDisplay();
}
