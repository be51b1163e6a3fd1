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

void GraphBrushing::brushIndicatorOff() { mDESetBrushIndicator(MFALSE); }
