// The editor services the host's brushing looks up by name (qvxgrafedit.h): thin
// entries with plain C types over the editor's own routines, exported under the
// routines' names by qvxgraf.def.
#define QVX_MODULE "GEBrush"
#include <windows.h>

#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "editor/EditorFigures.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTools.h"
#include "editor/EditorTracking.h"
#include "qvxbase.h"
#include "qvxgrafedit.h"

extern "C" {

// A null start goes on as an empty string, so the routine behind gets a readable C string either
// way.
INT4 mGEXGenerateSelectionByPoint(INT4 x, INT4 y, const char* start) {
  return mGenerateSelectionByPoint(x, y, start ? start : "");
}
INT4 mGEXGenerateSelectionByArea(const float* lowerLeft, const float* upperRight) {
  return mGenerateSelectionByArea(lowerLeft, upperRight);
}
INT4 mGEXAnyQueuedSelection() { return mAnyQueuedSelection(); }
void mGEXGetPickedObject(INT4* key, INT2* kind) { mGetPickedObject(key, kind); }
void mGEXUnselectAll() { mUnselectAll(); }
void mGEXEndNewSelection() { mEndNewSelection(); }
void mGEXIndicateSelection() { mIndicateSelection(); }
void mGEXEndModalAction() { mEndModalAction(); }
void mGEXStartNewSelection(INT4 count) { mStartNewSelection(count); }
void mGEXAddToSelection(INT4 key, INT2 kind) { mAddToSelection(key, kind); }
// The arguments run kind first, then key, the reverse of mGEXAddToSelection. Both are integers
// that convert silently, so a swapped pair would still compile.
void mGEXDrawSelection(INT2 kind, INT4 key) { mDrawSelection(kind, key); }
void mGEXSetTool(INT2 tool) { mSetTool(tool); }

// The host passes x and y as plain integers; they are packed into a POINT here because the
// editor's routine takes one.
INT4 mGEXBeginDrag(INT4 snap, INT4 x, INT4 y, INT4* shift, GEPOINT* point) {
  return mBeginDrag(snap, POINT{x, y}, shift, point);
}
INT4 mGEXGetDragAction(INT4 snap, INT4* escape, INT4* shift, INT4* doubleClick, INT4* held, GEPOINT* point) {
  return mGetDragAction(snap, escape, shift, doubleClick, held, point);
}
void mGEXComputeStretching(float* sx, float* sy) { mComputeStretching(sx, sy); }
// The integer flags count as true for any nonzero value. Both corner pointers are dereferenced
// here, so neither may be null.
INT4 mGEXDrawRectangle(INT4 square, float sx, float sy, GEPOINT* p1, GEPOINT* p2, INT4 update) {
  return mDrawRectangle(square != 0, sx, sy, *p1, *p2, update != 0);
}

// Both outputs are cleared first, so each early return leaves a count of 0 and a null pointer. On
// success the caller gets the handle of a new block together with a pointer into it, and the two
// belong together: the points live in that block.
MHANDLE mGEXGetObjectDesc(INT4 key, INT2 kind, INT4* count, GEPOINT** points) {
  *count = 0;
  *points = nullptr;
  // This vector dies when the function returns, so its points have to be copied into a block that
  // outlives the call.
  const std::vector<GEPOINT> found = mGetObjectPoints(key, kind);
  // An object without points gives null with no assertion. A failed allocation also gives null,
  // but asserts first.
  if (found.empty()) return nullptr;
  MHANDLE block = mAlloc(3, found.size() * sizeof(GEPOINT), 0);
  if (!block) {
    mAssert("hDesc", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  // The block is returned still locked, because *points is this address and the caller reads the
  // points through it.
  auto* locked = static_cast<GEPOINT*>(mLock(block));
  std::memcpy(locked, found.data(), found.size() * sizeof(GEPOINT));
  *count = static_cast<INT4>(found.size());
  *points = locked;
  return block;
}

// A count of zero or less becomes an empty span; cast directly, -1 would turn into an enormous
// size_t. Both reference points are dereferenced before the call and must not be null, and any
// nonzero reinsert counts as true.
INT4 mGEXOffsetObject(const GEPOINT* newRef, GEPOINT* oldRef, INT2 kind, INT4 reinsert, GEPOINT* points, INT4 count) {
  return mOffsetObject(*newRef, *oldRef, kind, reinsert != 0,
                       std::span<GEPOINT>(points, static_cast<size_t>(count > 0 ? count : 0)));
}
// The count is clamped as in mGEXOffsetObject. The four results are handed over as dereferenced
// pointers, so the caller must supply all of them, even for an empty list.
void mGEXGetRectangleCorners(const GEPOINT* points, INT4 count, float* left, float* top, float* right, float* bottom) {
  mGetRectangleCorners(std::span<const GEPOINT>(points, static_cast<size_t>(count > 0 ? count : 0)), *left, *top,
                       *right, *bottom);
}

}  // extern "C"

// Each entry has exactly the type the host looks it up with.
static_assert(std::is_same_v<decltype(&mGEXGenerateSelectionByPoint), qvxgraf::GenerateSelectionByPoint> &&
              std::is_same_v<decltype(&mGEXGenerateSelectionByArea), qvxgraf::GenerateSelectionByArea> &&
              std::is_same_v<decltype(&mGEXAnyQueuedSelection), qvxgraf::AnyQueuedSelection> &&
              std::is_same_v<decltype(&mGEXGetPickedObject), qvxgraf::GetPickedObject> &&
              std::is_same_v<decltype(&mGEXUnselectAll), qvxgraf::EditorAction> &&
              std::is_same_v<decltype(&mGEXStartNewSelection), qvxgraf::StartNewSelection> &&
              std::is_same_v<decltype(&mGEXAddToSelection), qvxgraf::AddToSelection> &&
              std::is_same_v<decltype(&mGEXDrawSelection), qvxgraf::DrawSelection> &&
              std::is_same_v<decltype(&mGEXSetTool), qvxgraf::SetTool> &&
              std::is_same_v<decltype(&mGEXBeginDrag), qvxgraf::BeginDrag> &&
              std::is_same_v<decltype(&mGEXGetDragAction), qvxgraf::GetDragAction> &&
              std::is_same_v<decltype(&mGEXComputeStretching), qvxgraf::ComputeStretching> &&
              std::is_same_v<decltype(&mGEXDrawRectangle), qvxgraf::DrawRectangle> &&
              std::is_same_v<decltype(&mGEXGetObjectDesc), qvxgraf::GetObjectDesc> &&
              std::is_same_v<decltype(&mGEXOffsetObject), qvxgraf::OffsetObject> &&
              std::is_same_v<decltype(&mGEXGetRectangleCorners), qvxgraf::GetRectangleCorners>);
