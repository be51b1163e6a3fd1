// The engine's drawing interface and the attribute caches (see GraphDrawing.h).
#include "graph/engine/tools/GraphDrawing.h"

#include "qvxservice.h"

namespace {
// Holds the one drawing object and the one set of attribute caches the tools share. Caches must be
// unset whenever the open segment changes, since they describe what was last sent to it.
constinit ServiceSlot<GraphDrawing> g_drawing;
}  // namespace

GraphDrawing& mGraphDrawing() { return g_drawing.get(); }
void mSetGraphDrawing(GraphDrawing* drawing) { g_drawing.install(drawing); }

AttributeCaches& mAttributeCaches() {
  static AttributeCaches caches;
  return caches;
}

void mMarkAttributeCachesUnset() { mAttributeCaches() = AttributeCaches{}; }

void mMarkTextCacheUnset() {
  AttributeCaches& c = mAttributeCaches();
  // A default-constructed object supplies the unset values, keeping them defined only in the
  // struct.
  const AttributeCaches unset;
  c.textFont = unset.textFont, c.textColour = unset.textColour, c.textSize = unset.textSize;
  c.alignmentSent[0] = unset.alignmentSent[0], c.alignmentSent[1] = unset.alignmentSent[1];
  c.alignmentPending = unset.alignmentPending;
}
