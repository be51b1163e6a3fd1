// Record layouts of the containers that the library's own tests look into.
#pragma once
#include "baseint.h"

namespace qvxbase {

// The record behind a queue handle. Both counts run from 0 to kQueueCountLimit and
// then wrap to 0; the entry written at write count n is the list item named
// "QENTRY_<n>". The record's 32-bit layout keeps the list handle in a 32-bit word;
// here it is pointer-sized.
struct QueueRecord {
  INT2 i2EntrySize;
  UINT4 u4WriteCount;
  UINT4 u4ReadCount;
  MHANDLE hList;
};

constexpr UINT4 kQueueCountLimit = 2147483647u;

}  // namespace qvxbase
