// What the graphics bridge asks of the graph window library qvxgraf: moving the
// current picture's lights segment aside before a graph file is written (flag 1)
// and back afterwards (flag 0).
//
// The default finds qvxgraf's export mTempRenameLightSegment in qvxgraf.dll, which
// the program loads at start-up (GraphLibraryInit.h), and answers 0, moving
// nothing, where the library is not loaded. Tests install their own link.
#pragma once
#include "qvxtypes.h"

class GraphLibraryLink {
 public:
  virtual ~GraphLibraryLink() = default;
  virtual INT4 tempRenameLightSegment(INT4 flag);
};
GraphLibraryLink& mGraphLibrary();
void mSetGraphLibrary(GraphLibraryLink* link);  // nullptr restores the default
