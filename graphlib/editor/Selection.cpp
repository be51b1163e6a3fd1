// Picking and the selection list of the active book: a point or a rectangle of
// the graph window turned into queued drawing-library objects, each classified
// into an editor kind, selected with its handles, and what a press of the left
// button does with the selection arrow (see EditorSelection.h).
#include "EditorSelection.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EditorBook.h"
#include "EditorLayout.h"
#include "EditorPalettes.h"
#include "EditorMove.h"
#include "EditorStretch.h"
#include "EditorTextBox.h"
#include "EditorTools.h"
#include "EditorTracking.h"
#include "HostCalls.h"
#include "GraphLibraryState.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxgraf.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr UINT4 kWaitCursor = 32514;
// Distance in x, to either side of a marker, at which its two handles stand.
constexpr float kMarkerHandleOffset = 0.03F;

// The segments searched at a point, annotation first and whole figures late;
// true: only those with a window of their own.
constexpr std::pair<const char*, bool> kPointSearch[] = {
    {"?Current/.../annotation", false},        {"?Current/.../annotation/*", true},
    {"?Current/figure*/labels", false},        {"?Current/Figure*/Object/Data", true},
    {"?Current/Figure*/Object/Frame", true},   {"?Current/Figure*/Region/Legend", false},
    {"?Current/Figure*", false},               {"?Current/plot/FactLine*", false}};
// The order here becomes the order of the selection list. In the point search above it matters
// more, since a click uses the first object queued.
constexpr std::pair<const char*, bool> kAreaSearch[] = {
    {"?Current/Figure*/Object/Data", true},    {"?Current/Figure*/Object/Frame", true},
    {"?Current/figure*/labels", false},        {"?Current/Figure*/Region/Legend", false},
    {"?Current/Figure*", false},               {"?Current/.../annotation/*", false},
    {"?Current/plot/FactLine*", false}};

std::vector<std::string> Segments(const char* pattern, bool ownWindow) {
  std::vector<std::string> found = mDLMatchingSegments(pattern);
  if (ownWindow)
    std::erase_if(found, [](const std::string& s) { return mDLShowExistenceOf(s.c_str(), "window") != 1; });
  return found;
}

// Queues the hits of the selection just computed; the number queued. An object
// that an earlier segment of the search already hit (a segment and one inside it
// both searched) is queued once, so that toggling it in a rectangle does not add
// and remove it again.
INT4 QueueHits(INT4 hits) {
  INT4 queued = 0;
  std::vector<INT4>& queue = E().selectionQueue;
  // The library shows one hit at a time and mDLFindRelatedSelection steps to the next, so the loop
  // also ends early when there is none. Duplicates are looked for from queueRead on, among the
  // objects not yet read.
  for (INT4 i = 0; i < hits; ++i) {
    INT4 key = 0, o1 = 0, o2 = 0, o3 = 0;
    mDLShowSelectionElement(&key, &o1, &o2, &o3);
    if (key && std::find(queue.begin() + static_cast<long>(E().queueRead), queue.end(), key) == queue.end()) {
      queue.push_back(key);
      ++queued;
    }
    if (!mDLFindRelatedSelection()) break;
  }
  return queued;
}

// The read position is an index into the queue, so the two have to be reset together.
void EmptyQueue() {
  E().selectionQueue.clear();
  E().queueRead = 0;
}

// Needs an active book. The editor's entry points test pgeb before they come here.
GEBOOK& Book() { return *E().pgeb; }

// The owner's integer user option (its segment open).
INT2 OwnerInteger(INT4 owner, const char* name) {
  mDLOpenSegmentByKey(owner);
  const INT2 value = mShowUserInteger(name);
  mDLCloseSegment();
  return value;
}

bool IsRightAngle(INT4 owner) {
  mDLOpenSegmentByKey(owner);
  const float angle = mShowUserFloat("Angle");
  mDLCloseSegment();
  return mGEIsRightAngle(angle);
}

// A step of 1 adds the entry to the counters and -1 takes it out. One entry can raise several: a
// data polygon counts in both nSelData and nSelFills. Picked lines are counted as kind 4, the kind
// mAddToSelection stores for them.
void Count(const SELENTRY& entry, INT4 step) {
  GEBOOK& b = Book();
  if (OwnerInteger(entry.kOwner, "IsData")) b.nSelData += step;
  if (OwnerInteger(entry.kOwner, "3D")) b.nSel3D += step;
  if (OwnerInteger(entry.kOwner, "TopLayer")) b.nSelTopLayer += step;
  switch (entry.nKind) {
    case 1: b.nSelMarkers += step; break;
    case 3: case 5: case 7: b.nSelFills += step; break;
    case 4: b.nSelLines += step; break;
    case 6: case 9: b.nSelTexts += step; break;
    default: mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0); break;
  }
}

// Ensures room for `more` further entries, with ten to spare: 4 entries in a list of 5 and 3 more
// give a capacity of 5 + 3 + 10 = 18. The block may move, so pointers and references into pSel
// must be taken again after a call.
void GrowList(INT4 more) {
  GEBOOK& b = Book();
  if (b.nSelCt + more <= b.nSelCapacity) return;
  const INT4 capacity = b.nSelCapacity + more + 10;
  if (b.hSel) mUnlock(b.hSel);
  MHANDLE grown = b.hSel ? mReAlloc(0, sizeof(SELENTRY) * static_cast<size_t>(capacity), MEM_MAY_FAIL, b.hSel)
                         : mAlloc(0, sizeof(SELENTRY) * static_cast<size_t>(capacity), MEM_MAY_FAIL);
  if (!grown) {
    mAssert("hNew", QVX_MODULE, __LINE__, MFALSE, 0);
    // The old block is still valid after a failed reallocation, so it is locked again and the list
    // keeps its entries and capacity.
    b.pSel = b.hSel ? static_cast<SELENTRY*>(mLock(b.hSel)) : nullptr;
    return;
  }
  b.hSel = grown;
  b.pSel = static_cast<SELENTRY*>(mLock(grown));
  b.nSelCapacity = capacity;
}

INT4 FindEntry(INT4 key) {
  for (INT4 i = 0; i < Book().nSelCt; ++i)
    if (Book().pSel[i].kGeom == key) return i;
  return -1;
}

// The rubber band of an area selection from `a` to `b`, dashed in the ghost segment.
void DrawBand(const GEPOINT& a, const GEPOINT& b) {
  // The last band is removed first, so a single one is visible. The five points close the
  // rectangle, all at the depth of `a`, in the drag segment that mBeginDrag left open.
  mDLFlushContents(".", "geometry");
  const float band[] = {a.x, a.y, a.z, b.x, a.y, a.z, b.x, b.y, a.z, a.x, b.y, a.z, a.x, a.y, a.z};
  mDLInsertPolyline(5, band);
  mDLUpdateDisplay();
}

// Follows a rubber band and selects what it encloses. With Shift the hits are toggled in the
// present selection; without it they replace it. Escape leaves the selection as it was.
void AreaSelect(INT4 keyState, POINT at) {
  mGEHideHandles();
  // mBeginDrag opens whatever kDragSeg names, so the ghost segment has to be put there first.
  Book().kDragSeg = Book().kGhostSeg;
  INT4 extend = 0;
  GEPOINT start{}, now{};
  mBeginDrag(0, at, &extend, &start);
  // Shift counts if it was down in the press message, even when it has been let go since.
  extend = (keyState & MK_SHIFT) ? 1 : extend;
  now = start;
  INT4 escape = 0, shift = 0, twice = 0, held = 0;
  while (mGetDragAction(0, &escape, &shift, &twice, &held, &now)) DrawBand(start, now);
  mGEEndDrag();
  // No movement makes the gesture a click on an empty place, which clears the selection unless
  // Shift is held.
  const bool moved = now.x != start.x || now.y != start.y;
  if (!escape) {
    if (moved) {
      // The corners as outer window coordinates of the graph.
      float a[3] = {start.x, start.y, 0}, b[3] = {now.x, now.y, 0}, wa[3] = {}, wb[3] = {};
      // mGEEndDrag has closed the ghost segment, but the two corners are in its object
      // coordinates, so it is opened again for the conversion.
      mDLOpenSegmentByKey(Book().kGhostSeg);
      mDLComputeCoordinates(".", "object", a, "outer window", wa);
      mDLComputeCoordinates(".", "object", b, "outer window", wb);
      mDLCloseSegment();
      // The band may be drawn in any direction. From (0.5, -0.2) to (-0.1, 0.4) the corners become
      // (-0.1, -0.2) and (0.5, 0.4).
      const float lower[3] = {std::min(wa[0], wb[0]), std::min(wa[1], wb[1]), 0};
      const float upper[3] = {std::max(wa[0], wb[0]), std::max(wa[1], wb[1]), 0};
      const INT4 hits = mGenerateSelectionByArea(lower, upper);
      if (!extend) {
        mUnselectAll();
        mStartNewSelection(hits);
      } else if (hits) {
        // Toggling may remove the last object of a group, so all groups are grayed here and
        // mEndNewSelection enables those that still have objects.
        mGEGrayAttributeGroups();
      }
      while (mAnyQueuedSelection()) {
        if (extend) {
          mGEToggleSelection();
        } else {
          INT4 key = 0;
          INT2 kind = 0;
          mGetPickedObject(&key, &kind);
          if (FindEntry(key) < 0) mAddToSelection(key, kind);
        }
      }
      if (hits) mEndNewSelection();
    } else if (!extend) {
      mUnselectAll();
    }
  }
  mGERestoreHandles();
  if (moved) mDLUpdateDisplay();
}

// Uses the first object the point search queued. A plain press on an object already selected keeps
// the whole selection, so that several objects can be dragged together; on another object it
// replaces the selection.
void ClickSelect(INT4 keyState, POINT at) {
  // A drag follows a press that selected the object or found it selected; a
  // shift-press that took the object out of the selection drags nothing.
  bool drag = true;
  if (keyState & MK_SHIFT) {
    mGEGrayAttributeGroups();
    drag = mGEToggleSelection() == 1;
    mEndNewSelection();
  } else {
    INT4 key = 0;
    INT2 kind = 0;
    mGetPickedObject(&key, &kind);
    if (FindEntry(key) < 0) {
      mUnselectAll();
      mStartNewSelection(1);
      mAddToSelection(key, kind);
      mEndNewSelection();
    }
  }
  // Other hits at the same point were queued too and are not wanted.
  EmptyQueue();
  mDLUpdateDisplay();
  // A drag that ends with a double click edits the selected texts.
  if (drag && mGEMoveSelection(at)) mGEEditSelectedTexts();
}

}  // namespace

// Queues the objects under a pixel and returns their number. A null or empty `segment` searches
// the whole list of patterns; otherwise the named segment alone is searched. What an earlier
// search left in the queue is dropped.
INT4 mGenerateSelectionByPoint(INT4 x, INT4 y, const char* segment) {
  EmptyQueue();
  INT4 total = 0;
  std::vector<std::string> searched;
  if (segment && *segment) {
    searched.emplace_back(segment);
  } else {
    for (const auto& [pattern, ownWindow] : kPointSearch)
      for (std::string& s : Segments(pattern, ownWindow)) searched.push_back(std::move(s));
  }
  for (const std::string& s : searched) {
    const float pixel[3] = {static_cast<float>(x), static_cast<float>(y), 0};
    float local[3] = {};
    if (!mDLComputeCoordinates(s.c_str(), "outer pixels", pixel, "local window", local)) continue;
    // Inside a segment's window both local coordinates run from -1 to 1, so a point beyond that
    // misses the segment and needs no search.
    if (local[0] < -1 || local[0] > 1 || local[1] < -1 || local[1] > 1) continue;
    total += QueueHits(mDLComputeSelection("?Current", s.c_str(), "v", local[0], local[1]));
  }
  return total;
}

// Expects ordered corners in outer window coordinates, as AreaSelect and mGESelectAll supply them.
INT4 mGenerateSelectionByArea(const float* lowerLeft, const float* upperRight) {
  EmptyQueue();
  INT4 total = 0;
  for (const auto& [pattern, ownWindow] : kAreaSearch) {
    for (const std::string& s : Segments(pattern, ownWindow)) {
      float a[3] = {}, b[3] = {};
      if (!mDLComputeCoordinates(s.c_str(), "outer window", lowerLeft, "local window", a) ||
          !mDLComputeCoordinates(s.c_str(), "outer window", upperRight, "local window", b))
        continue;
      // The rectangle is clipped to the segment's window: local x from -1.4 to 0.3 is searched
      // from -1 to 0.3. One that starts at 1.2 gives left 1.2 and right 1 at most, and the segment
      // is skipped.
      const float left = std::max(-1.0F, a[0]), right = std::min(1.0F, b[0]);
      const float bottom = std::max(-1.0F, a[1]), top = std::min(1.0F, b[1]);
      if (!(left < right && bottom < top)) continue;
      total += QueueHits(mDLComputeSelectionByArea("?Current", s.c_str(), "v", left, right, bottom, top));
    }
  }
  return total;
}

INT4 mAnyQueuedSelection() { return E().queueRead < E().selectionQueue.size() ? 1 : 0; }

// Takes the next object off the queue and classifies it by the library's type name. The kind stays
// 0 when the queue is empty or the type is not one listed here. Once the last object is read, the
// queue is reset.
void mGetPickedObject(INT4* key, INT2* kind) {
  *key = 0;
  *kind = 0;
  if (!mAnyQueuedSelection()) {
    mAssert("i4SelectionQueueCt", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  *key = E().selectionQueue[E().queueRead++];
  if (!mAnyQueuedSelection()) EmptyQueue();
  char type[16] = {};
  mDLShowKeyType(*key, type, sizeof type);
  const std::string t = type;
  if (t == "marker") *kind = 1;
  else if (t == "text") *kind = 2;
  else if (t == "polyline") *kind = 4;
  else if (t == "line") *kind = 8;
  else if (t == "ellipse") *kind = 5;
  else if (t == "mesh") *kind = 7;
  else if (t == "polygon") {
    *kind = 3;
    const INT4 owner = mDLShowOwnerByKey(*key);
    mDLOpenSegmentByKey(owner);
    // The owner's "Polygon" option refines the kind: 3 makes it kind 6. With 0 the shape is not
    // yet classified, so its points are tested once and 2 for a rectangle or 1 for another polygon
    // is stored, which mDrawSelection later reads.
    const INT2 polygon = mShowUserInteger("Polygon");
    if (polygon == 3) {
      *kind = 6;
    } else if (polygon == 0) {
      const std::vector<GEPOINT> points = mGetObjectPoints(*key, 3);
      mSetUserInteger("Polygon", mGEIsRectangle(points) ? 2 : 1);
      mDLControlUpdate("?Current", "unset redraw");
    }
    mDLCloseSegment();
  } else {
    mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
  }
}

// Gives the points that define an object: one for a marker or a text, the vertices of a polygon or
// polyline, the centre and two axis ends of an ellipse, the four corners of a mesh. Kinds 2 and 8
// are not handled and give an empty list after the assertion.
std::vector<GEPOINT> mGetObjectPoints(INT4 key, INT2 kind) {
  std::vector<GEPOINT> points;
  INT4 count = 0;
  switch (kind) {
    case 1:
    case 9: {
      GEPOINT p{};
      if (kind == 1) mDLShowMarker(key, &p.x, &p.y, &p.z);
      else mDLShowTextPosition(key, &p.x, &p.y, &p.z);
      points.push_back(p);
      break;
    }
    case 3:
    case 6:
      // The first call just asks for the count, the second fills the points. Writing through
      // `&points[0].x` relies on GEPOINT being three floats in a row.
      mDLShowPolygon(key, &count, nullptr);
      points.resize(static_cast<size_t>(count));
      if (count > 0) mDLShowPolygon(key, &count, &points[0].x);
      break;
    case 4:
      mDLShowPolyline(key, &count, nullptr);
      points.resize(static_cast<size_t>(count));
      if (count > 0) mDLShowPolyline(key, &count, &points[0].x);
      break;
    case 5:
      points.resize(3);
      mDLShowEllipse(key, &points[0].x, &points[1].x, &points[2].x);
      break;
    case 7: {
      INT4 rows = 0, columns = 0;
      mDLShowMeshSize(key, &rows, &columns);
      if (rows < 1 || columns < 1) break;
      // For 5 rows and 8 columns these are (0,0), (0,7), (4,0) and (4,7). An empty mesh has
      // already left with no points.
      const INT4 corner[4][2] = {{0, 0}, {0, columns - 1}, {rows - 1, 0}, {rows - 1, columns - 1}};
      for (const auto& c : corner) {
        GEPOINT p{};
        mDLShowPartialMesh(key, c[0], c[1], 1, 1, &p.x);
        points.push_back(p);
      }
      break;
    }
    default:
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      break;
  }
  return points;
}

// Makes room for the coming entries in one step and counts the existing ones afresh, so the
// counters agree with the list before mAddToSelection adds to them.
void mStartNewSelection(INT4 more) {
  if (!E().pgeb) return;
  GrowList(more);
  GEBOOK& b = Book();
  b.nSelMarkers = b.nSelTexts = b.nSelLines = b.nSelFills = b.nSelData = b.nSel3D = b.nSelTopLayer = 0;
  for (INT4 i = 0; i < b.nSelCt; ++i) Count(b.pSel[i], 1);
}

// Appends an object with its handles. The key stored may differ from the one passed in, since a
// line and possibly a text are replaced by new geometry on the way.
void mAddToSelection(INT4 key, INT2 kind) {
  if (!E().pgeb) return;
  GEBOOK& b = Book();
  const INT4 owner = mDLShowOwnerByKey(key);
  mDLOpenSegmentByKey(owner);
  // An object whose owner has "OptiLine" set to 1 is selected only when the list is empty;
  // otherwise it is silently left out.
  if (b.nSelCt > 0 && mShowUserInteger("OptiLine") == 1) {
    mDLCloseSegment();
    return;
  }
  // Called with the owner's segment open, which is where the handle segment belongs.
  // mGERemoveHandles repeats this when it brings the handles back.
  b.kHandleSeg = mInitializeHandleSegment();
  if (kind == 8) {
    // A line becomes a polyline of its two points, which the editor can stretch.
    float ends[6] = {};
    mDLShowLine(key, ends);
    mDLDeleteByKey(key);
    key = mDLInsertPolylineKey(2, ends);
    mDLControlUpdate("?Current", "unset redraw");
    kind = 4;
  } else if (kind == 2) {
    // A text of a 3-D graph stays a text; another becomes a text box when it is
    // alone in its segment, and is otherwise selected as it is (its handles
    // cannot be grabbed).
    if (mShowUserInteger("3D") != 0 || !mGEMakeTextBox(&key, &kind)) kind = 9;
  }
  // Must come before the reference below is taken, because growing the list can move it.
  GrowList(1);
  SELENTRY& entry = b.pSel[b.nSelCt++];
  entry = SELENTRY{key, owner, b.kHandleSeg, kind};
  mDLCloseSegment();
  mGEDrawEntryHandles(b.nSelCt - 1);
  Count(entry, 1);
  // Opened again because mGEShowHandles reads the owner's angle and opens "handle" relative to the
  // open segment.
  mDLOpenSegmentByKey(owner);
  mGEShowHandles(kind, mShowUserInteger("IsData") != 0, mShowUserInteger("3D") != 0);
  mDLCloseSegment();
}

// Enables attribute groups and grays none, so the groups must have been grayed before, by
// mUnselectAll or directly. Filled objects have an edge too, hence the two groups for them.
void mEndNewSelection() {
  if (!E().pgeb) return;
  const GEBOOK& b = Book();
  if (b.nSelMarkers > 0) mGEEnableAttributeGroup(kGroupMarker);
  if (b.nSelTexts > 0) mGEEnableAttributeGroup(kGroupText);
  if (b.nSelLines > 0) mGEEnableAttributeGroup(kGroupLine);
  if (b.nSelFills > 0) {
    mGEEnableAttributeGroup(kGroupFill);
    mGEEnableAttributeGroup(kGroupEdge);
  }
}

// Empties the list and its counters together. mGERemoveEntry leaves nSelCt alone, so the count is
// set to 0 here after the loop.
void mUnselectAll() {
  if (!E().pgeb) return;
  GEBOOK& b = Book();
  for (INT4 i = b.nSelCt - 1; i >= 0; --i) mGERemoveEntry(i);
  b.nSelCt = 0;
  b.nSelMarkers = b.nSelTexts = b.nSelLines = b.nSelFills = b.nSelData = b.nSel3D = b.nSelTopLayer = 0;
  b.bPasted = 0;
  mDLUpdateDisplay();
  mGEGrayAttributeGroups();
}

// Handles just the drawing side of a removal. Closing the gap in the list and lowering nSelCt and
// the counters remain with the caller, as in mGEToggleSelection.
void mGERemoveEntry(INT4 index) {
  GEBOOK& b = Book();
  if (index < 0 || index >= b.nSelCt) return;
  const INT4 handle = b.pSel[index].kHandle;
  // Entries of one owner share its handle segment: it goes with the last of them.
  bool shared = false;
  for (INT4 i = 0; i < b.nSelCt; ++i) shared = shared || (i != index && b.pSel[i].kHandle == handle);
  // The default handle segment is kept even when no entry uses it.
  if (!shared && handle && handle != b.kHandleDefault) mDLDeleteByKey(handle);
  // A layout rectangle that leaves the selection gives its figure its window at
  // once, so the graph shows where the figure went.
  if (b.nMode == 3 && b.pSel[index].kOwner) {
    mDLOpenSegmentByKey(b.pSel[index].kOwner);
    mGEApplyLayoutBox();
    mDLCloseSegment();
  }
}

// Toggles the next queued object. It returns 1 when the object was not in the list, and 0 when it
// was removed or nothing was queued; ClickSelect uses this to decide whether a drag may follow.
INT4 mGEToggleSelection() {
  if (!E().pgeb || !mAnyQueuedSelection()) return 0;
  GEBOOK& b = Book();
  b.bPasted = 0;
  INT4 key = 0;
  INT2 kind = 0;
  mGetPickedObject(&key, &kind);
  const INT4 at = FindEntry(key);
  if (at < 0) {
    mAddToSelection(key, kind);
    return 1;
  }
  // A copy, because the shift below overwrites the slot while Count still needs the entry's owner
  // and kind. Removing index 1 of 4 moves entries 2 and 3 to 1 and 2.
  const SELENTRY entry = b.pSel[at];
  mGERemoveEntry(at);
  std::copy(b.pSel + at + 1, b.pSel + b.nSelCt, b.pSel + at);
  --b.nSelCt;
  Count(entry, -1);
  // Remaining entries of the same owner share its handle segment, which still shows the removed
  // object's handles, so the handles are drawn anew.
  if (b.nSelCt > 0) mIndicateSelection();
  return 0;
}

// Inserts the handles as markers into the segment that is open, normally the entry's handle
// segment. Nothing is cleared first; that is left to the caller.
void mDrawSelection(INT2 kind, INT4 key) {
  std::vector<GEPOINT> handles;
  const std::vector<GEPOINT> p = mGetObjectPoints(key, kind);
  const INT4 owner = mDLShowOwnerByKey(key);
  switch (kind) {
    case 1:
      handles = {{p[0].x + kMarkerHandleOffset, p[0].y, p[0].z}, {p[0].x - kMarkerHandleOffset, p[0].y, p[0].z}};
      break;
    case 3:
    case 6: {
      const INT2 polygon = OwnerInteger(owner, "Polygon");
      if ((polygon == 2 || polygon == 3) && IsRightAngle(owner)) {
        // Corners and edge midpoints alternate. The corners (0,0), (4,0), (4,2), (0,2) give (0,0),
        // (2,0), (4,0), (4,1), (4,2), (2,2), (0,2), (0,1). The cap at 4 drops a repeated closing
        // point; three points are treated as two for the same reason.
        size_t n = std::min<size_t>(p.size(), 4);
        if (n == 3) n = 2;
        if (n < 2) {
          mAssert("nCount >= 2", QVX_MODULE, __LINE__, MFALSE, 0);
          return;
        }
        for (size_t i = 0; i < n; ++i) {
          const GEPOINT& a = p[i];
          const GEPOINT& b = p[(i + 1) % n];
          handles.push_back(a);
          handles.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
        }
      } else {
        handles = p;
        // A polygon that repeats its first point at the end would otherwise get two handles in one
        // place.
        if (handles.size() > 1 && handles.back().x == handles.front().x && handles.back().y == handles.front().y &&
            handles.back().z == handles.front().z)
          handles.pop_back();
      }
      break;
    }
    case 4:
    case 7:
    case 9:
      handles = p;
      break;
    case 5: {
      const GEPOINT &c = p[0], &m1 = p[1], &m2 = p[2];
      if (IsRightAngle(owner)) {
        // Either axis may be the horizontal one, so the larger distance is taken. Centre (5,5)
        // with axis ends (8,5) and (5,7) gives a = 3 and b = 2, and the eight handles run
        // clockwise from the upper left at (2,7).
        const float a = std::max(std::fabs(m1.x - c.x), std::fabs(m2.x - c.x));
        const float b = std::max(std::fabs(m1.y - c.y), std::fabs(m2.y - c.y));
        handles = {{c.x - a, c.y + b, 0}, {c.x, c.y + b, 0}, {c.x + a, c.y + b, 0}, {c.x + a, c.y, 0},
                   {c.x + a, c.y - b, 0}, {c.x, c.y - b, 0}, {c.x - a, c.y - b, 0}, {c.x - a, c.y, 0}};
      } else {
        // A turned ellipse gets handles at the axis ends and at their mirror points through the
        // centre: centre x 5 and end x 8 give 2 * 5 - 8 = 2.
        handles = {{m1.x, m1.y, 0}, {2 * c.x - m1.x, 2 * c.y - m1.y, 0}, {m2.x, m2.y, 0},
                   {2 * c.x - m2.x, 2 * c.y - m2.y, 0}};
      }
      break;
    }
    default:
      mAssert("MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
  }
  for (const GEPOINT& h : handles) mDLInsertMarker(h.x, h.y, h.z);
}

void mGEDrawEntryHandles(INT4 index) {
  const SELENTRY& entry = Book().pSel[index];
  mDLOpenSegmentByKey(entry.kHandle);
  mDrawSelection(entry.nKind, entry.kGeom);
  mDLCloseSegment();
}

void mIndicateSelection() {
  GEBOOK& b = Book();
  for (INT4 i = 0; i < b.nSelCt; ++i) {
    // Clearing happens at the start of a run of entries with one owner; doing it for the next
    // entry of the run would wipe the handles just drawn into the shared segment.
    if (i == 0 || b.pSel[i].kOwner != b.pSel[i - 1].kOwner) {
      mDLOpenSegmentByKey(b.pSel[i].kHandle);
      mDLFlushContents(".", "geometry");
      mDLCloseSegment();
    }
    mGEDrawEntryHandles(i);
  }
}

void mGEShowHandles(INT2 kind, bool isData, bool is3D) {
  // Handles can be grabbed on objects that are not 3-D, and on data only while the book's data is
  // unlocked. Markers and plain texts cannot be stretched, nor can an ellipse or kind 6 that is
  // turned to an angle other than a right one.
  bool grab = isData ? (Book().bDataUnlocked && !is3D) : !is3D;
  if (kind == 1 || kind == 9) grab = false;
  if ((kind == 5 || kind == 6) && !mGEIsRightAngle(mShowUserFloat("Angle"))) grab = false;
  mDLOpenSegment("handle");
  mDLSetSelectability(grab ? "geometry=on" : "geometry=off");
  mDLCloseSegment();
}

// Works through the handle style, so the handles themselves stay untouched. While off, they can be
// neither seen nor hit. A call of mGERestoreHandles must follow.
void mGEHideHandles() {
  mDLOpenSegment("?Style Library/quorvex/handle");
  mDLSetVisibility("off");
  mDLSetSelectability("everything=off");
  mDLCloseSegment();
}

void mGERestoreHandles() {
  mDLOpenSegment("?Style Library/quorvex/handle");
  mDLSetVisibility("on");
  // Unset and not switched on, so the choice mGEShowHandles made on the handle segment itself can
  // apply again.
  mDLUnsetSelectability();
  mDLCloseSegment();
}

// Looks for a selected entry whose handle lies under `at`. `index` may be null and is written only
// when the result is 1.
INT4 mGEHitHandle(POINT at, INT4 checkMovement, INT4* index) {
  if (!E().pgeb) return 0;
  GEBOOK& b = Book();
  for (INT4 i = 0; i < b.nSelCt; ++i) {
    if (checkMovement) {
      // With `checkMovement` the present pointer position is compared before each entry is
      // searched; more than 5 pixels away in x or y means the user is already dragging, and the
      // search gives up.
      POINT now{};
      GetCursorPos(&now);
      ScreenToClient(static_cast<HWND>(b.hWnd), &now);
      if (std::abs(now.x - at.x) > 5 || std::abs(now.y - at.y) > 5) return 0;
    }
    char path[1024] = {};
    if (!mDLShowSegment(b.pSel[i].kHandle, path, sizeof path)) continue;
    const float pixel[3] = {static_cast<float>(at.x), static_cast<float>(at.y), 0};
    float local[3] = {};
    mDLComputeCoordinates(path, "outer pixels", pixel, "local window", local);
    if (local[0] < -1 || local[0] > 1 || local[1] < -1 || local[1] > 1) continue;
    if (!mDLComputeSelection("?Current", path, "v", local[0], local[1])) continue;
    char hit[1024] = {};
    mDLShowSelectionSegment(hit, sizeof hit);
    const std::string name = hit;
    // The search covers what lies below the path, so a hit counts only if its segment name ends in
    // the six letters "handle".
    if (name.size() >= 6 && name.compare(name.size() - 6, 6, "handle") == 0) {
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}

// Sends a left press where the mode and tool direct it: mode 2 to the host's brush, a chosen tool
// to drawing in mode 1, and the arrow to stretching, clicking or area selection. In mode 3 a press
// with a tool chosen does nothing.
void mGEClick(INT4 keyState, POINT at) {
  if (!E().pgeb) return;
  GEBOOK& b = Book();
  if (b.nMode == 2) {
    if (auto* brush = reinterpret_cast<void (*)(const POINT*)>(mFindHostExport("mBrush"))) brush(&at);
    return;
  }
  if (b.nMode != 1 && b.nMode != 3) return;
  if (b.nTool != 0) {
    if (b.nMode == 1) mGEDrawWithTool(static_cast<INT2>(b.nTool), at);
    return;
  }
  const MHANDLE cursors = mGraphLibraryState().host.hCursorStack;
  if (cursors) mCursorPush(cursors, kWaitCursor);
  INT4 handle = 0;
  // Handles are tried before objects, because they lie on the object and a press on one would
  // otherwise select or move it. The point search fills the queue that ClickSelect then reads.
  if (mGEHitHandle(at, 0, &handle)) {
    HCURSOR stretch = LoadCursorA(static_cast<HINSTANCE>(mGraphLibraryState().host.hResources), MAKEINTRESOURCEA(202));
    if (stretch) SetCursor(stretch);
    mGEStretchEntry(at, handle);
  } else if (mGenerateSelectionByPoint(at.x, at.y, "")) {
    ClickSelect(keyState, at);
  } else {
    AreaSelect(keyState, at);
  }
  if (cursors) mCursorPop(cursors);
}

void mGESelectAll(void) {
  if (!E().pgeb) return;
  mUnselectAll();
  // These corners span the entire outer window, so the area search covers the whole graph.
  const float lower[3] = {-1, -1, 0}, upper[3] = {1, 1, 0};
  const INT4 hits = mGenerateSelectionByArea(lower, upper);
  if (hits) {
    mStartNewSelection(hits);
    while (mAnyQueuedSelection()) {
      INT4 key = 0;
      INT2 kind = 0;
      mGetPickedObject(&key, &kind);
      if (FindEntry(key) < 0) mAddToSelection(key, kind);
    }
  }
  // Harmless without hits: the counters are then all zero and no group is enabled.
  mEndNewSelection();
  mDLUpdateDisplay();
}

// A nonzero `flag` deletes the handle segments, zero creates them again, and the calls must
// alternate. In between, the entries hold keys of deleted segments, so nothing may draw or search
// handles until they are restored.
void mGERemoveHandles(INT4 flag) {
  if (!E().pgeb) return;
  GEBOOK& b = Book();
  if (flag) {
    if (E().bHandlesRemoved) {
      mAssert("!bHandlesRemoved", QVX_MODULE, __LINE__, MFALSE, 0);
      return;
    }
    E().bHandlesRemoved = true;
    for (INT4 i = 0; i < b.nSelCt; ++i) {
      bool gone = false;  // entries of one owner share one handle segment
      for (INT4 j = 0; j < i; ++j) gone = gone || b.pSel[j].kHandle == b.pSel[i].kHandle;
      if (!gone && b.pSel[i].kHandle != b.kHandleDefault) mDLDeleteByKey(b.pSel[i].kHandle);
    }
    return;
  }
  if (!E().bHandlesRemoved) {
    mAssert("bHandlesRemoved", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  E().bHandlesRemoved = false;
  for (INT4 i = 0; i < b.nSelCt; ++i) {
    mDLOpenSegmentByKey(b.pSel[i].kOwner);
    // The stale key is replaced by the new segment's. The handles themselves are drawn after the
    // loop, when all entries have valid keys.
    b.pSel[i].kHandle = mInitializeHandleSegment();
    mDLCloseSegment();
  }
  if (b.nSelCt > 0) mIndicateSelection();
}
