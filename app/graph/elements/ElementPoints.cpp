// A group's points (see ElementPoints.h).
#include "graph/elements/ElementPoints.h"

#include <algorithm>

#include "qvxconsts.h"

// Copies a group's points out of the work area into parallel vectors, from which missing ones can
// then be dropped. An empty rows means all rows, not an empty group.
ElementPoints mElementPoints(INT4 xData, INT4 yData, INT4 count, std::span<const INT4> rows, WorkArea& WORK) {
  ElementPoints p;
  const size_t n = rows.empty() ? static_cast<size_t>(std::max(count, INT4{0})) : rows.size();
  p.x.reserve(n), p.y.reserve(n), p.rows.reserve(n);
  auto add = [&](INT4 r) {
    p.x.push_back(WORK.Word(xData + r));
    p.y.push_back(WORK.Word(yData + r));
    p.rows.push_back(r);
  };
  if (rows.empty()) {
    for (INT4 r = 1; r <= count; ++r) add(r);
  } else {
    for (INT4 r : rows) add(r);
  }
  return p;
}

void mDropMissingPoints(ElementPoints& p) {
  size_t kept = 0;
  for (size_t i = 0; i < p.x.size(); ++i) {
    if (p.x[i] == kMissingValue || p.y[i] == kMissingValue) continue;
    // Compacts in place: kept never passes i, so no unread point is overwritten, and the three
    // vectors stay aligned.
    p.x[kept] = p.x[i], p.y[kept] = p.y[i], p.rows[kept] = p.rows[i];
    ++kept;
  }
  p.x.resize(kept), p.y.resize(kept), p.rows.resize(kept);
}
