// The engine's drawing interface and the attribute caches (see GraphDrawing.h).
#include "graph/engine/tools/GraphDrawing.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphDrawing> g_drawing;
}  // namespace

GraphDrawing& mGraphDrawing() { return g_drawing.get(); }
void mSetGraphDrawing(GraphDrawing* drawing) { g_drawing.install(drawing); }

AttributeCaches& mAttributeCaches() {
  static AttributeCaches caches;
  return caches;
}

void mMarkAttributeCachesUnset() { mAttributeCaches() = AttributeCaches{}; }
