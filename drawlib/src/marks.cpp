// Change marks of the driver segments (see core.h): which pictures a change
// makes stale. Free of window code; the drivers read and clear the marks.
#include "core.h"

namespace qd {
namespace {

constexpr int kMaxRefDepth = 8;  // includes of includes; also ends loops

void MarkUp(Segment* s, int depth) {
  for (Segment* p = s; p; p = p->parent) {
    if (IsDriverSegment(p)) p->redraw = true;
    const Refs* refs = RefsIf(p);
    if (refs && depth < kMaxRefDepth) {
      for (Segment* r : refs->includedBy) MarkUp(r, depth + 1);
      for (Segment* r : refs->styledBy) MarkUp(r, depth + 1);
    }
  }
}

const Segment* g_lastTouched = nullptr;  // its marks are all set

}  // namespace

void MarksChanged() { g_lastTouched = nullptr; }

bool IsDriverSegment(const Segment* s) {
  const Segment* kind = s->parent;
  const Segment* driver = kind ? kind->parent : nullptr;
  return driver && driver->parent == &T().root && NameOf(driver) == "driver";
}

Segment* DriverContaining(Segment* s) {
  for (Segment* p = s; p; p = p->parent)
    if (IsDriverSegment(p)) return p;
  return nullptr;
}

void Touch(Segment* s) {
  if (!s || s == g_lastTouched) return;
  MarkUp(s, 0);
  g_lastTouched = s;
}

void ClearRedraw(Segment* driver) {
  MarksChanged();
  driver->redraw = false;
}

void UnsetRedraw(Segment* s) {
  MarksChanged();
  for (Segment* p = s; p; p = p->parent)
    if (IsDriverSegment(p)) p->redraw = false;
}

}  // namespace qd
