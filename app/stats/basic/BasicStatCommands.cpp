// Seams for the command routines (see BasicStatCommands.h).
#include "stats/basic/BasicStatCommands.h"

#include "interp/CommandsNotBuilt.h"

// Each routine ignores its work area and passes its own name on: those ending in EXEC to
// mCommandExecutionNotBuilt, the others to mCommandNotBuilt.
void CENTPARSE(WorkArea&) { mCommandNotBuilt("CENTPARSE"); }
void CENTEXEC(WorkArea&) { mCommandExecutionNotBuilt("CENTEXEC"); }
void MSSDCMD(WorkArea&) { mCommandNotBuilt("MSSDCMD"); }
void SIMPTESTPARSE(WorkArea&) { mCommandNotBuilt("SIMPTESTPARSE"); }
void SIMPTESTEXEC(WorkArea&) { mCommandExecutionNotBuilt("SIMPTESTEXEC"); }
void TZINTCMD(WorkArea&) { mCommandNotBuilt("TZINTCMD"); }
