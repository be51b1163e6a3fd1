// The integer view of the work area as an array.
//
// Routines that hand a run of the work area's 4-byte integers to code that works on
// plain integer arrays (the index sorts, the group codes of the level lists) take
// its address here. The work area's memory is raw committed memory, so reading and
// writing it as INT4 is as valid as through WorkArea::Int and SetInt; the address
// stays valid until the next compaction.
#pragma once
#include "compute/WorkArea.h"

// Address of integer j of the integer view (integer j lies in word (j + 1) / 2).
inline INT4* mWorkInts(WorkArea& WORK, INT4 j) { return reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(j)); }
