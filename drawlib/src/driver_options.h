// What a driver segment's own driver options say about where it draws.
// Free of window code: handles are kept as the numbers the options carry.
#pragma once

#include <cstdint>

#include "core.h"

namespace qd {

struct DriverTarget {
  uint64_t window = 0;  // "use window ID": the window drawn into, or whose size counts
  uint64_t dc = 0;      // "use window ID 2": a device context to draw into
  bool subscreen = false;
  float area[4] = {-1, 1, -1, 1};  // "subscreen = (l, r, b, t)" of the device
  bool bandOutput = false;
};

// The options the segment sets itself (an included driver's are not read).
DriverTarget TargetOf(const Segment* driver);

// The device pixels of a subscreen of a width x height device.
void SubscreenPixels(const DriverTarget& t, int width, int height, double* left, double* top,
                     double* right, double* bottom);

}  // namespace qd
