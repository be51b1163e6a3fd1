// What the rest of the program asks of the graph elements and the graphics bridge.
//
// Switching the brushing indicator off sets the data editor's brushing-indicator
// setting to 0. The brushed rows are those of the worksheet's hit list
// (BrushedRows.h). Tests observe the switch and brush rows by installing a
// GraphBrushing of their own.
#pragma once
#include "qvxtypes.h"

// Switches the data editor's brushing indicator off.
void mBrushIndicatorOff();
// Sets flags[0 .. last - first] to 1 for each row from first to last that is
// brushed in a graph of the worksheet (its handle), else 0.
void mGBGetBrushedRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet);

// The brushing behind mBrushIndicatorOff and mGBGetBrushedRows (see qvxservice.h
// for replacing it).
class GraphBrushing {
 public:
  virtual ~GraphBrushing() = default;
  virtual void brushIndicatorOff();
  virtual void brushedRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet);
};
GraphBrushing& mGraphBrushing();
void mSetGraphBrushing(GraphBrushing* brushing);  // nullptr restores the default
