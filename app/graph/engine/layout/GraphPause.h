// The pause after a graph is shown. Both waits pump window messages so that the
// program stays responsive; they go through one replaceable object, which the
// windowless Session host replaces by one that returns at once.
#pragma once
#include "qvxtypes.h"

class GraphPauseWait {
 public:
  virtual ~GraphPauseWait() = default;
  // Until a key other than Shift and Ctrl is pressed or the left button clicked,
  // with the mouse captured; Ctrl+C raises the user's cancel request and ends the
  // wait, and so do a cancel request and the loss of the capture.
  virtual void waitForKey();
  // For the milliseconds, or until the user cancels.
  virtual void waitFor(INT4 milliseconds);
};
GraphPauseWait& mGraphPauseWait();
void mSetGraphPauseWait(GraphPauseWait* wait);  // nullptr restores the default

// The pause after a graph: only when no error is recorded and commands are read
// interactively; GPAUSEKEY for a negative pause setting, else GPAUSE with it.
void GPAUSEDO();
// Waits for a key or a click, then tells the graph window library of the pause.
void GPAUSEKEY();
// n > 0: waits n seconds, then tells the library; 0: when the library asks for it,
// the graphics pause-mode note and the user's answer line.
void GPAUSE(INT4 n);
