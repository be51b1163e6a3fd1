// The graph layout engine's services, as far as the engine exists.
#include "graph/engine/GraphEngineServices.h"

namespace {
GraphEngineServiceHooks g_hooks;
}  // namespace

GraphEngineServiceHooks& mGraphEngineServiceHooks() { return g_hooks; }

void mCancelGraphUnderConstruction() {
  if (g_hooks.cancelGraph) {
    g_hooks.cancelGraph();
    return;
  }
  // No graph can be under construction yet.
}
