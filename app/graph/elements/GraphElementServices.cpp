// The graph elements' services, as far as they exist (see GraphElementServices.h).
#include "graph/elements/GraphElementServices.h"

#include "compute/WindowSideState.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphBrushing> g_brushing;
}  // namespace

GraphBrushing& mGraphBrushing() { return g_brushing.get(); }
void mSetGraphBrushing(GraphBrushing* brushing) { g_brushing.install(brushing); }

void mBrushIndicatorOff() { mGraphBrushing().brushIndicatorOff(); }

void mGBGetBrushedRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet) {
  mGraphBrushing().brushedRows(first, last, flags, worksheet);
}

void GraphBrushing::brushIndicatorOff() { mDESetBrushIndicator(MFALSE); }

// No graph exists, so no row is brushed.
void GraphBrushing::brushedRows(INT4 first, INT4 last, INT4* flags, MHWND) {
  if (!flags) return;
  for (INT4 row = first; row <= last; ++row) flags[row - first] = 0;
}
