// The Session window's services, as far as the Session window exists.
#include "session/SessionServices.h"

namespace {
SessionServiceHooks g_hooks;
}  // namespace

SessionServiceHooks& mSessionServiceHooks() { return g_hooks; }

void mSessionNoteError() {
  if (g_hooks.noteError) {
    g_hooks.noteError();
    return;
  }
  // No dialog can submit commands yet, so there is no error mark to set.
}
