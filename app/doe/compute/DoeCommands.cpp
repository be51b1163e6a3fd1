// Seams for the command routines (see DoeCommands.h).
#include "doe/compute/DoeCommands.h"

#include "interp/CommandsNotBuilt.h"

void SCDEPARSE(WorkArea&) { mCommandNotBuilt("SCDEPARSE"); }
void SCDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("SCDEEXEC"); }
void SLDEPARSE(WorkArea&) { mCommandNotBuilt("SLDEPARSE"); }
void SLDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("SLDEEXEC"); }
void FDESPARSE(WorkArea&) { mCommandNotBuilt("FDESPARSE"); }
void FDESEXEC(WorkArea&) { mCommandExecutionNotBuilt("FDESEXEC"); }
void FFDEPARSE(WorkArea&) { mCommandNotBuilt("FFDEPARSE"); }
void FFDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("FFDEEXEC"); }
void PBDEPARSE(WorkArea&) { mCommandNotBuilt("PBDEPARSE"); }
void PBDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("PBDEEXEC"); }
void FFACPARSE(WorkArea&) { mCommandNotBuilt("FFACPARSE"); }
void FFACEXEC(WorkArea&) { mCommandExecutionNotBuilt("FFACEXEC"); }
void BBDEPARSE(WorkArea&) { mCommandNotBuilt("BBDEPARSE"); }
void BBDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("BBDEEXEC"); }
void CCDEPARSE(WorkArea&) { mCommandNotBuilt("CCDEPARSE"); }
void CCDEEXEC(WorkArea&) { mCommandExecutionNotBuilt("CCDEEXEC"); }
void RSREPARSE(WorkArea&) { mCommandNotBuilt("RSREPARSE"); }
void RSREEXEC(WorkArea&) { mCommandExecutionNotBuilt("RSREEXEC"); }
