// The library's counts of live objects and server locks, which decide whether it
// may be unloaded.
#pragma once

struct QvxObjCounts {
  long g_cObjects = 0;  // data objects alive
  long g_cLocks = 0;    // server locks held
};
QvxObjCounts& mQvxObjCounts();
