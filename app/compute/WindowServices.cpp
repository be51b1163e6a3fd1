// Window and worksheet services for the statistical side (see WindowServices.h).
#include "compute/WindowServices.h"

namespace {
WindowServiceHooks g_hooks;
}  // namespace

WindowServiceHooks& mWindowServiceHooks() { return g_hooks; }

void mFMarkColumnsInUse() {
  if (g_hooks.markColumnsInUse) g_hooks.markColumnsInUse();
}
