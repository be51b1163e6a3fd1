// Seams for the command routines (see PatternedDataCommand.h).
#include "compute/PatternedDataCommand.h"

#include "interp/CommandsNotBuilt.h"

void TSETPARSE(WorkArea&) { mCommandNotBuilt("TSETPARSE"); }
void TSETEXEC(WorkArea&) { mCommandExecutionNotBuilt("TSETEXEC"); }
