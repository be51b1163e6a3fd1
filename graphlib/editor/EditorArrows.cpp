// Arrowheads of the editor's lines (see EditorArrows.h).
#include "editor/EditorArrows.h"

#include <cmath>

#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorTracking.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
constexpr float kLength = 0.075F;
constexpr float kHalfAngle = 0.34906557F;  // 20 degrees
}  // namespace

std::vector<GEPOINT> mGEArrowHead(const GEPOINT& tip, const GEPOINT& from, INT2 style, float sx, float sy, float z) {
  // In stretched units the head keeps its shape on screen; the direction points
  // from the tip back along the line.
  const float tx = tip.x * sx, ty = tip.y * sy;
  const float theta = std::atan2(from.y * sy - ty, from.x * sx - tx);
  auto at = [&](float length, float angle) {
    return GEPOINT{(tx + length * std::cos(angle)) / sx, (ty + length * std::sin(angle)) / sy, z};
  };
  std::vector<GEPOINT> head{{tip.x, tip.y, z}, at(kLength, theta - kHalfAngle)};
  if (style == 0 || style == 1) head.push_back(at((style == 1 ? 0.7F : 0.35F) * kLength, theta));
  head.push_back(at(kLength, theta + kHalfAngle));
  return head;
}

void mGEBuildArrows(INT4 polyline, const LINEATTR& line) {
  const INT2 direction = line.nArrowDir, style = line.nArrowStyle;
  mDLFlushContents(".", "polygons");
  INT4 forward = 0, backward = 0;
  const std::vector<GEPOINT> p = mGetObjectPoints(polyline, 4);
  if (p.size() >= 2) {
    float sx = 1, sy = 1;
    mComputeStretching(&sx, &sy);
    const float z = mEditorState().pgeb ? mEditorState().pgeb->fZ : 0.0F;
    auto insert = [](const std::vector<GEPOINT>& head) {
      return mDLInsertPolygonKey(static_cast<INT4>(head.size()), &head[0].x);
    };
    // A line of two points has both heads on its one segment; a longer one has the
    // backward head on its first segment and the forward head on its last.
    const size_t n = p.size();
    if (direction == 1 || direction == 3) forward = insert(mGEArrowHead(p[n - 1], p[n - 2], style, sx, sy, z));
    if (direction == 2 || direction == 3) backward = insert(mGEArrowHead(p[0], p[1], style, sx, sy, z));
  }
  mSetUserLong("forward arrow", forward);
  mSetUserLong("backward arrow", backward);
}
