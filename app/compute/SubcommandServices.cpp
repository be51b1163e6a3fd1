// The computation support's services to the subcommand reader (see
// SubcommandServices.h).
#include "compute/SubcommandServices.h"

#include "compute/ArrayTextRoutines.h"

namespace {
SubcommandServiceHooks g_hooks;
}  // namespace

SubcommandServiceHooks& mSubcommandServiceHooks() { return g_hooks; }

// The same service as ERRFLS of the array and text routines.
void PRTERRS() { ERRFLS(); }
