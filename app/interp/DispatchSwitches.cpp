// The running flag and the yield switch (see DispatchSwitches.h).
#include "interp/DispatchSwitches.h"

namespace {
MBOOL g_running = MFALSE;
MBOOL g_yieldOn = MTRUE;
}  // namespace

MBOOL mIsCommandRunning() { return g_running; }
void mSetCommandRunning(MBOOL running) { g_running = running; }

MBOOL mIsYieldOn() { return g_yieldOn; }
void mSetYieldOn(MBOOL on) { g_yieldOn = on; }
