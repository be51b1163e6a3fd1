// Session interaction services of the statistical side: the error-report side effects.
#include "compute/SessionInteraction.h"

namespace {
SessionInteractionHooks g_hooks;
}  // namespace

SessionInteractionHooks& mSessionInteractionHooks() { return g_hooks; }

void mFErrorHook1() {
  if (g_hooks.errorHook1) g_hooks.errorHook1();
}

void mFErrorHook2() {
  if (g_hooks.errorHook2) g_hooks.errorHook2();
}

void mFActivateMainWindow() {
  if (g_hooks.activateMainWindow) {
    g_hooks.activateMainWindow();
    return;
  }
  // No main window to bring forward until the Session window exists.
}
