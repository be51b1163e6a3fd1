// What the statistical side asks of the Session window (see SessionWindowServices.h).
#include "session/SessionWindowServices.h"

namespace {
SessionWindowHooks g_hooks;
MHWND g_sessionWindow = nullptr;
}  // namespace

SessionWindowHooks& mSessionWindowHooks() { return g_hooks; }

MHWND mGetSessionWindow() { return g_sessionWindow; }
void mSetSessionWindow(MHWND window) { g_sessionWindow = window; }

void mSessionClearPending() {
  if (g_hooks.clearPending) g_hooks.clearPending();
}

INT4 mSessionMarkLine(INT4 mode) { return g_hooks.markLine ? g_hooks.markLine(mode) : 0; }

void mSessionClearText(INT4 all) {
  if (g_hooks.clearText) g_hooks.clearText(all);
}

void mSessionResetLines() {
  if (g_hooks.resetLines) g_hooks.resetLines();
}
