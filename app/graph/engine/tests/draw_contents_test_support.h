// Reading a picture back in the drawing-library tests: the items under a segment.
#pragma once
#include <vector>

#include "qvxdraw.h"

namespace drawtest {

// The keys of the items of the given types (as the library's contents search names
// them, e.g. "polylines" or "segments") under `segment`, in the library's order.
inline std::vector<qd_key> ContentKeys(const char* segment, const char* types) {
  std::vector<qd_key> keys;
  qd_begin_contents_search(segment, types);
  char kind[64];
  qd_key key = 0;
  while (qd_find_contents(kind, sizeof kind, &key)) keys.push_back(key);
  qd_end_contents_search();
  return keys;
}

}  // namespace drawtest
