// The computation support's services to the subcommand reader (see
// SubcommandServices.h).
#include "compute/SubcommandServices.h"

#include "compute/ArrayTextRoutines.h"

// The same service as ERRFLS of the array and text routines.
void PRTERRS() { ERRFLS(); }
