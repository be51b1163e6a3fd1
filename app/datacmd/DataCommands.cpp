// Seams for the command routines (see DataCommands.h).
#include "datacmd/DataCommands.h"

#include "interp/CommandsNotBuilt.h"

void DSETPARSE(WorkArea&) { mCommandNotBuilt("DSETPARSE"); }
void DSETEXEC(WorkArea&) { mCommandExecutionNotBuilt("DSETEXEC"); }
