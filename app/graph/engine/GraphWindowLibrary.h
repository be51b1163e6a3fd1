// What the layout engine asks of the graph window library qvxgraf while it builds
// a graph. The program does not bind qvxgraf.dll yet; until it does, the default
// object answers as a library without a graph page would: a square page. The
// binding installs an object that calls the library's exports (see qvxservice.h
// for replacing it; tests install their own).
#pragma once
#include "qvxtypes.h"

class GraphWindowLibrary {
 public:
  virtual ~GraphWindowLibrary() = default;
  // The graph page's width and height (_HM_GET_ASPECT_RATIO@8).
  virtual void aspectRatio(INT4& width, INT4& height) {
    width = 1;
    height = 1;
  }
};
GraphWindowLibrary& mGraphWindowLibrary();
void mSetGraphWindowLibrary(GraphWindowLibrary* library);  // nullptr restores the default

// The graph page's aspect as two integers, from the graph window library.
void GASPECTQ(INT4& width, INT4& height);
