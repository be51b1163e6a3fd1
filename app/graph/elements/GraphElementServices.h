// What the rest of the program asks of the graph elements and the graphics bridge.
//
// The graph elements are not built yet. Switching the brushing indicator off is
// real: it sets the data editor's brushing-indicator setting to 0. Tests observe it
// by installing a GraphBrushing of their own.
#pragma once

// Switches the data editor's brushing indicator off.
void mBrushIndicatorOff();

// The switch behind mBrushIndicatorOff (see qvxservice.h for replacing it).
class GraphBrushing {
 public:
  virtual ~GraphBrushing() = default;
  virtual void brushIndicatorOff();
};
GraphBrushing& mGraphBrushing();
void mSetGraphBrushing(GraphBrushing* brushing);  // nullptr restores the default
