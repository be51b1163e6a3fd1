// HELP, the running flag and the yield switch (see DispatchSwitches.h).
#include "interp/DispatchSwitches.h"

#include "interp/CommandsNotBuilt.h"

namespace {
MBOOL g_running = MFALSE;
MBOOL g_yieldOn = MTRUE;
}  // namespace

void CMDHELP(const INT4&) { mCommandNotBuilt("CMDHELP"); }

MBOOL mIsCommandRunning() { return g_running; }
void mSetCommandRunning(MBOOL running) { g_running = running; }

MBOOL mIsYieldOn() { return g_yieldOn; }
void mSetYieldOn(MBOOL on) { g_yieldOn = on; }
