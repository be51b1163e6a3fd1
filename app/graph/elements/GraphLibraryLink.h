// What the graphics bridge asks of the graph window library qvxgraf: moving the
// current picture's lights segment aside before a graph file is written (flag 1)
// and back afterwards (flag 0).
//
// The program does not bind qvxgraf.dll yet; until it does, the default finds
// qvxgraf's export mTempRenameLightSegment in a loaded qvxgraf.dll and answers 0,
// moving nothing, when the library is not loaded. Tests install their own link.
#pragma once
#include "qvxtypes.h"

class GraphLibraryLink {
 public:
  virtual ~GraphLibraryLink() = default;
  virtual INT4 tempRenameLightSegment(INT4 flag);
};
GraphLibraryLink& mGraphLibrary();
void mSetGraphLibrary(GraphLibraryLink* link);  // nullptr restores the default
