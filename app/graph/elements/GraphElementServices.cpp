// The graph elements' services, as far as they exist (see GraphElementServices.h).
#include "graph/elements/GraphElementServices.h"

#include "graph/elements/BrushedRows.h"
#include "graph/elements/BrushingHost.h"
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

// The data editor's switch; the rest of the indicator settings stay.
void GraphBrushing::brushIndicatorOff() {
  BrushIndicatorSettings settings = mBrushingHost().indicatorSettings();
  settings.on = MFALSE;
  mBrushingHost().setIndicatorSettings(settings);
}

// The rows of the worksheet's hit list.
void GraphBrushing::brushedRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet) {
  mBrushFlagRows(first, last, flags, worksheet);
}
