// The session reset (see SessionReset.h).
#include "interp/SessionReset.h"

#include "qvxstate.h"

void mResetSessionState() { mStateRegistry().restartAll(); }
