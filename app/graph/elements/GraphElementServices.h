// What the rest of the program asks of the graph elements and the graphics bridge.
//
// The graph elements are not built yet. Switching the brushing indicator off is
// real: it sets the data editor's brushing-indicator setting to 0. Tests observe it
// through GraphElementServiceHooks.
#pragma once

// Switches the data editor's brushing indicator off.
void mBrushIndicatorOff();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct GraphElementServiceHooks {
  void (*brushIndicatorOff)() = nullptr;
};
GraphElementServiceHooks& mGraphElementServiceHooks();
