// The running flag and the yield switch (see DispatchSwitches.h).
#include "interp/DispatchSwitches.h"

DispatchSwitches& mDispatchSwitches() {
  static DispatchSwitches switches;
  return switches;
}

MBOOL mIsCommandRunning() { return mDispatchSwitches().running; }
void mSetCommandRunning(MBOOL running) { mDispatchSwitches().running = running; }

MBOOL mIsYieldOn() { return mDispatchSwitches().yieldOn; }
void mSetYieldOn(MBOOL on) { mDispatchSwitches().yieldOn = on; }
