// The graph editor's services that qvxgraf exports by name for the host's
// brushing: picking into the selection queue, the selection list, rubber-band
// drags and rectangles and the points of an object. The host
// looks each one up in the loaded library (GetProcAddress) with the function type
// below; every type matches the exported function exactly.
//
// Coordinates of a drag are object coordinates of the book's drag segment, which
// the drag keeps open; window points are client pixels of the graph's container.
#pragma once
#include "qvxtypes.h"

struct GEPOINT {
  float x, y, z;
};
static_assert(sizeof(GEPOINT) == 12, "a point record is three single-precision numbers");

namespace qvxgraf {
// "mGenerateSelectionByPoint": queues what the window point hits below the start
// path ("" everything the editor picks); the number queued.
using GenerateSelectionByPoint = INT4 (*)(INT4 x, INT4 y, const char* start);
// "mGenerateSelectionByArea": queues what lies inside the rectangle, corners in
// "outer window" coordinates of the graph; the number queued.
using GenerateSelectionByArea = INT4 (*)(const float* lowerLeft, const float* upperRight);
// "mAnyQueuedSelection": 1 while the queue holds items.
using AnyQueuedSelection = INT4 (*)();
// "mGetPickedObject": takes the next queued key and its editor kind.
using GetPickedObject = void (*)(INT4* key, INT2* kind);
// "mUnselectAll", "mEndNewSelection", "mIndicateSelection", "mEndModalAction".
using EditorAction = void (*)();
// "mStartNewSelection": a new selection list for that many entries.
using StartNewSelection = void (*)(INT4 count);
// "mAddToSelection": appends the object to the selection list.
using AddToSelection = void (*)(INT4 key, INT2 kind);
// "mDrawSelection": draws the handles of the object into the handle segment of
// the open segment.
using DrawSelection = void (*)(INT2 kind, INT4 key);
// "mSetTool": the tool palette's tool (0 the selection arrow).
using SetTool = void (*)(INT2 tool);
// "mBeginDrag": captures the mouse for a drag from the window point, opens the
// book's drag segment (kDragSeg) and gives the point in its coordinates.
using BeginDrag = INT4 (*)(INT4 snap, INT4 x, INT4 y, INT4* shift, GEPOINT* point);
// "mGetDragAction": the next step of the drag (the pointer in drag segment
// coordinates and the keys); 0 when the drag ended.
using GetDragAction = INT4 (*)(INT4 snap, INT4* escape, INT4* shift, INT4* doubleClick, INT4* held, GEPOINT* point);
// "mComputeStretching": the stretch factors of the open segment.
using ComputeStretching = void (*)(float* sx, float* sy);
// "mDrawRectangle": inserts the rectangle p1..p2 into the open segment; its key.
using DrawRectangle = INT4 (*)(INT4 square, float sx, float sy, GEPOINT* p1, GEPOINT* p2, INT4 update);
// "mGetObjectDesc": the object's points (count by kind) in a new memory block,
// given locked at *points; the caller unlocks and frees it. 0 when the object
// has no points.
using GetObjectDesc = MHANDLE (*)(INT4 key, INT2 kind, INT4* count, GEPOINT** points);
// "mOffsetObject": moves the points by newRef - oldRef (oldRef becomes newRef)
// and, with reinsert, inserts them as geometry of the kind into the open
// segment; the new key (0 without reinsert).
using OffsetObject = INT4 (*)(const GEPOINT* newRef, GEPOINT* oldRef, INT2 kind, INT4 reinsert, GEPOINT* points,
                              INT4 count);
// "mGetRectangleCorners": the left, top, right and bottom of a rectangle's points.
using GetRectangleCorners = void (*)(const GEPOINT* points, INT4 count, float* left, float* top, float* right,
                                     float* bottom);
}  // namespace qvxgraf
