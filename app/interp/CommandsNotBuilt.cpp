// The seam routines of the commands not built yet (see CommandsNotBuilt.h).
#include "interp/CommandsNotBuilt.h"

#include "compute/ErrorRecorder.h"

namespace {

CommandSeamHooks g_hooks;

constexpr INT4 kMessageNotImplemented = 49;

}  // namespace

CommandSeamHooks& mCommandSeamHooks() { return g_hooks; }

void mCommandNotBuilt(const char* routine) {
  if (g_hooks.reached) {
    g_hooks.reached(routine);
    return;
  }
  REPERR(kMessageNotImplemented, 4);
}

void mCommandExecutionNotBuilt(const char* routine) {
  if (g_hooks.reached) g_hooks.reached(routine);
}
