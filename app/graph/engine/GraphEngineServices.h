// What the interpreter asks of the graph layout engine besides its commands.
//
// The graph layout engine is not built yet, so no graph can be under construction
// and the cancel has nothing to do. Tests observe it through
// GraphEngineServiceHooks.
#pragma once

// When a graph build is open, cancels it in the graph library and resets the
// engine's graph state. Called after a user cancel and by ZERR.
void mCancelGraphUnderConstruction();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct GraphEngineServiceHooks {
  void (*cancelGraph)() = nullptr;
};
GraphEngineServiceHooks& mGraphEngineServiceHooks();
