// The graph elements' services, as far as they exist (see GraphElementServices.h).
#include "graph/elements/GraphElementServices.h"

#include "dataedit/DataEditorServices.h"

namespace {
GraphElementServiceHooks g_hooks;
}  // namespace

GraphElementServiceHooks& mGraphElementServiceHooks() { return g_hooks; }

void mBrushIndicatorOff() {
  if (g_hooks.brushIndicatorOff) {
    g_hooks.brushIndicatorOff();
    return;
  }
  mDESetBrushIndicator(MFALSE);
}
