// What the interpreter asks of the graph engine: after a user cancel and when ZERR
// forgets the errors of a failed command, a graph still being built must be
// cancelled.
//
// The interpreter does not know the graph engine; the engine installs its own
// GraphUnderConstruction at start-up. A program without a graph engine has no graph
// under construction, so by default the cancel does nothing (see qvxservice.h for
// replacing it).
#pragma once

class GraphUnderConstruction {
 public:
  virtual ~GraphUnderConstruction() = default;
  // When a graph build is open, cancels it and resets the graph state.
  virtual void cancel() {}
};
GraphUnderConstruction& mGraphUnderConstruction();
void mSetGraphUnderConstruction(GraphUnderConstruction* graph);  // nullptr restores the default
