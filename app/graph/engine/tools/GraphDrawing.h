// The drawing-library calls of the engine's tools, through the graphics bridge.
// The bridge lives with the graph elements, which build on the engine, so the
// engine reaches it through this interface, which the elements install at
// start-up. Until they do, the default object draws nothing and reads every user
// option as 0 (see qvxservice.h for replacing it; tests install their own).
#pragma once
#include <string_view>

#include "qvxtypes.h"

class GraphDrawing {
 public:
  virtual ~GraphDrawing() = default;
  // The integer user option of the open segment ("name = " and nine columns).
  virtual INT4 userOption(std::string_view name) {
    (void)name;
    return 0;
  }
  virtual void unsetWindow() {}
  virtual void setWindow(double left, double right, double bottom, double top) {
    (void)left, (void)right, (void)bottom, (void)top;
  }
  virtual void setWindowPattern(std::string_view pattern) { (void)pattern; }
  virtual void closeSegment() {}
  // Attributes of the open segment.
  virtual void setColorByIndex(std::string_view kinds, INT4 index) { (void)kinds, (void)index; }
  virtual void setVisibility(std::string_view visibility) { (void)visibility; }
  virtual void setLinePattern(std::string_view pattern) { (void)pattern; }
  virtual void setEdgePattern(std::string_view pattern) { (void)pattern; }
  virtual void setLineWeight(double weight) { (void)weight; }
  virtual void setEdgeWeight(double weight) { (void)weight; }
  virtual void setMarkerSize(double size) { (void)size; }
  virtual void setMarkerSymbol(std::string_view symbol) { (void)symbol; }
  virtual void setFacePattern(std::string_view pattern) { (void)pattern; }
  // A user option text ("name = value") on the open segment.
  virtual void setUserOption(std::string_view option) { (void)option; }
};
GraphDrawing& mGraphDrawing();
void mSetGraphDrawing(GraphDrawing* drawing);  // nullptr restores the default

// The tools' attribute caches: the values last sent to the drawing library; the
// unset values (-1) make the next request reach it whatever its value.
struct AttributeCaches {
  INT4 lineColour = -1, lineType = -1;
  double lineWidth = -1.0;
  INT4 markerColour = -1, markerType = -1;
  double markerSize = -1.0;
  INT4 fill[3] = {-1, -1, -1};  // fill type, pattern, colour
  INT4 textFont = -1, textColour = -1;
  double textSize = -1.0;
};
AttributeCaches& mAttributeCaches();
void mMarkAttributeCachesUnset();
