// Layout mode of the graph editor (see EditorLayout.h).
#define QVX_MODULE "GELayout"  // the source name the base library's assertions show
#include "editor/EditorLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "qvxbase.h"
#include "shared/graph/DrawWrappers.h"

namespace {
constexpr const char* kLayout = "?Current/Layout";

// Refuses a NaN or infinite end as well as an empty or reversed range, so the divisions in
// mGELayoutWindow get a positive divisor.
bool Usable(float lo, float hi) { return std::isfinite(lo) && std::isfinite(hi) && hi > lo; }

// Takes a point with z 0 from one coordinate system of the layout segment to another. The result
// is written through &out.x as three consecutive floats.
GEPOINT Convert(const char* from, float x, float y, const char* to) {
  const float in[3] = {x, y, 0};
  GEPOINT out{};
  mDLComputeCoordinates(kLayout, from, in, to, &out.x);
  return out;
}

// The one polygon of the open segment; its key, or 0 (after the assertion) when
// the segment holds another number of polygons.
INT4 OnlyPolygon() {
  INT4 found = 0, count = 0, key = 0;
  char kind[32];
  // The search is closed before the count is judged, so neither return leaves it open.
  mDLBeginContentsSearch(".", "polygons");
  while (mDLFindContents(kind, &key, sizeof kind)) {
    found = key;
    ++count;
  }
  mDLEndContentsSearch();
  if (count != 1) {
    mAssert("nPolygonCt == 1", QVX_MODULE, __LINE__, MFALSE, 0);
    return 0;
  }
  return found;
}
}  // namespace

bool mGELayoutWindow(const float rect[4], const float box[4], float out[4]) {
  const float BL = rect[0], BR = rect[1], BB = rect[2], BT = rect[3];
  const float WL = box[0], WR = box[1], WB = box[2], WT = box[3];
  if (!Usable(BL, BR) || !Usable(BB, BT) || !Usable(WL, WR) || !Usable(WB, WT)) return false;
  // A figure window maps -1..1 onto itself, so it must be wide enough for the box's share of that
  // range to cover the rectangle. With BL..BR = 0..0.5 and WL..WR = -0.5..0.5, width is 1 and left
  // is -0.25; box edge -0.5 lies a quarter of the way along, at 0, and edge 0.5 at 0.5.
  const float width = 2 * (BR - BL) / (WR - WL);
  const float left = BL - (BR - BL) * (WL + 1) / (WR - WL);
  const float height = 2 * (BT - BB) / (WT - WB);
  const float bottom = BB - (BT - BB) * (WB + 1) / (WT - WB);
  const float window[4] = {left, left + width, bottom, bottom + height};
  // Finite inputs can still overflow when the box is tiny or the rectangle huge; out is written
  // only after this check.
  for (float v : window)
    if (!std::isfinite(v)) return false;
  for (int i = 0; i < 4; ++i) out[i] = window[i];
  return true;
}

void mGEEnterLayoutMode() {
  mDLOpenSegment("?Current");
  mDLSetSelectability("geometry=off");
  // The lock makes this setting win over those of the segments below; the layout segment lifts it
  // for itself, so only its rectangles can be picked.
  mDLSetRenderingOptions("attribute lock=(selectability)");
  mDLCloseSegment();
  mDLOpenSegment(kLayout);
  mDLSetRenderingOptions("no attribute lock");
  mDLSetSelectability("edges=on, faces=on!");
  mDLSetEdgeWeight(5.0F);
  mDLSetColor("edges=green");
  mDLSetVisibility("edges=on, faces=off");
  mDLCloseSegment();
  for (const std::string& figure : mDLMatchingSegments("?Current/Figure*")) {
    const INT4 key = mDLOpenSegmentKey(figure.c_str());
    mDLCloseSegment();
    float w[4] = {-1, 1, -1, 1};
    mDLOpenSegment((figure + "/region/figure box").c_str());
    mDLShowWindow(&w[0], &w[1], &w[2], &w[3]);
    mDLCloseSegment();
    mDLOpenSegment(kLayout);
    mDLOpenSegmentKey("");
    // The figure's key travels with the rectangle as its user value, which is how
    // mGEApplyLayoutBox finds the figure again.
    mDLSetUserValue(key);
    GEPOINT topLeft = Convert("outer window", w[0], w[3], "object");
    GEPOINT bottomRight = Convert("outer window", w[1], w[2], "object");
    mDrawRectangle(false, 1, 1, topLeft, bottomRight, false);
    mDLCloseSegment();
    mDLCloseSegment();
  }
  mDLUpdateDisplay();
}

INT4 mGEApplyLayoutBox() {
  INT4 figure = 0;
  mDLShowUserValue(&figure);
  char path[1024] = {};
  if (!figure || !mDLShowSegment(figure, path, sizeof path)) return 0;
  const INT4 polygon = OnlyPolygon();
  if (!polygon) return 0;
  INT4 count = 0;
  // The count is asked for first, because the second call fills an array of exactly four points.
  mDLShowPolygon(polygon, &count, nullptr);
  if (count != 4) {
    mAssert("nPointCt == 4", QVX_MODULE, __LINE__, MFALSE, 0);
    return 0;
  }
  GEPOINT corners[4] = {};
  mDLShowPolygon(polygon, &count, &corners[0].x);
  float left = 0, top = 0, right = 0, bottom = 0;
  mGetRectangleCorners(corners, left, top, right, bottom);
  const GEPOINT topLeft = Convert("object", left, top, "outer window");
  const GEPOINT bottomRight = Convert("object", right, bottom, "outer window");
  // Reordered to left, right, bottom, top, as mGELayoutWindow expects.
  const float rect[4] = {topLeft.x, bottomRight.x, bottomRight.y, topLeft.y};

  float box[4] = {-1, 1, -1, 1};
  mDLOpenSegment((std::string(path) + "/region/figure box").c_str());
  mDLShowWindow(&box[0], &box[1], &box[2], &box[3]);
  mDLCloseSegment();
  float window[4] = {};
  if (!mGELayoutWindow(rect, box, window)) return 0;

  mDLOpenSegmentByKey(figure);
  mDLUnsetWindow();
  // The full window needs no setting. A rectangle still on its box gives it: -0.5..0.5 on
  // -0.5..0.5 has width 2 and left -1.
  if (!(window[0] == -1 && window[1] == 1 && window[2] == -1 && window[3] == 1)) {
    mDLSetWindow(window[0], window[1], window[2], window[3]);
    mDLSetWindowPattern("clear");
  }
  mDLCloseSegment();
  return 1;
}

void mGELeaveLayoutMode() {
  mDLOpenSegment("?Current");
  mDLSetSelectability("everything=off,geometry=on");
  mDLUnsetOneRenderingOption("attribute lock");
  mDLCloseSegment();
  mUnselectAll();
  for (const std::string& rect : mDLMatchingSegments("?Current/Layout/*")) {
    mDLOpenSegment(rect.c_str());
    // A refused rectangle leaves its figure alone and the loop goes on; the rectangles must exist
    // until here, so the layout segment is deleted afterwards.
    mGEApplyLayoutBox();
    mDLCloseSegment();
  }
  mDLDeleteSegment(kLayout);
  mDLUpdateDisplay();
}
