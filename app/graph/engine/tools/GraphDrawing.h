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
};
GraphDrawing& mGraphDrawing();
void mSetGraphDrawing(GraphDrawing* drawing);  // nullptr restores the default

// The tools' attribute caches: false when the next request must reach the
// drawing library whatever its value.
struct AttributeCaches {
  bool fill = false, line = false, marker = false, text = false;
};
AttributeCaches& mAttributeCaches();
void mMarkAttributeCachesUnset();
