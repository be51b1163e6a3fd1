// The DLL's count of live objects and server locks, which decides whether it
// may be unloaded.
#pragma once

// Adds delta (+1 or -1) to the count and returns the new count.
long mGraphDataObjectLive(long delta);
