// One point of a plot as the symbol drawer makes it through qvxdraw: an unnamed
// segment below the open one with the marker's colour, size and symbol, the
// worksheet row as user value, and the marker.
#pragma once

#include "qvxdraw.h"

namespace bench {

inline void AddPointSegment(int row, double x, double y) {
  qd_open_segment(" ");
  qd_set_color_by_index("markers", 1);
  qd_set_marker_size(0.421875);
  qd_set_marker_symbol("(*)");
  qd_set_user_value(row);
  qd_insert_marker(x, y, 0);
  qd_close_segment();
}

}  // namespace bench
