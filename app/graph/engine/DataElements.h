// The data elements that the graph elements draw for the engine's commands: the
// connect (item 52), project (55), area (57) and lowess (39) lines and the bars (70). The elements
// build on the engine, so the engine's commands reach their readers and drawers
// through this interface, which the elements install at start-up. Until they do,
// the default refuses each subcommand with message 49 and draws nothing (see
// qvxservice.h for replacing it).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

class GraphDataElements {
 public:
  virtual ~GraphDataElements() = default;
  // Reads the element's subcommand line and its sub-subcommands into a request
  // item of the code; orderAllowed 1 admits ORDER.
  virtual void read(INT4 code, INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK);
  // Draws the item of the code that the item loader loaded, for the current panel.
  virtual void draw(INT4 code, WorkArea& WORK) { (void)code, (void)WORK; }
};
GraphDataElements& mGraphDataElements();
void mSetGraphDataElements(GraphDataElements* elements);  // nullptr restores the default
