// What the layout engine asks of the graph window library qvxgraf while it builds
// a graph. The default object finds each export in qvxgraf.dll, which the program
// and the Session host load at start-up (graph/elements/GraphLibraryInit.h); where
// the library is not loaded it answers a square page and opens nothing (see
// qvxservice.h for replacing it; tests install their own).
#pragma once
#include <string_view>

#include "qvxtypes.h"

class GraphWindowLibrary {
 public:
  virtual ~GraphWindowLibrary() = default;
  // The graph page's width and height (_HM_GET_ASPECT_RATIO@8).
  virtual void aspectRatio(INT4& width, INT4& height);
  // Opens the nearest enclosing segment that has a window
  // (_HM_OPEN_WINDOWED_PARENT@0); 0 when none was opened.
  virtual INT4 openWindowedParent();
  // Opens the next numbered child of the parent segment whose name starts with the
  // prefix (_HM_NEXT_NUMBERED_SEGMENT@24).
  virtual void nextNumberedSegment(std::string_view parent, std::string_view prefix);
  // Applies the library's solid-fill rule to the open segment
  // (_HM_SOLID_FILL_KLUDGE@0).
  virtual void solidFillKludge();
};
GraphWindowLibrary& mGraphWindowLibrary();
void mSetGraphWindowLibrary(GraphWindowLibrary* library);  // nullptr restores the default

// The graph page's aspect as two integers, from the graph window library.
void GASPECTQ(INT4& width, INT4& height);
