// Session interaction services of the statistical side: the error-report side
// effects and bringing the Session window forward (the shell's windows answer).
#include "compute/SessionInteraction.h"

#include "compute/WindowSideState.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<SessionAttention> g_attention;
}  // namespace

SessionAttention& mSessionAttention() { return g_attention.get(); }
void mSetSessionAttention(SessionAttention* attention) { g_attention.install(attention); }

void mFErrorHook1() { mSessionAttention().errorHook1(); }
void mFErrorHook2() { mSessionAttention().errorHook2(); }
void mFActivateMainWindow() { mSessionAttention().activateMainWindow(); }

INT4 mFDataEditorBusy() { return mDEIsBusy() ? 1 : 0; }
