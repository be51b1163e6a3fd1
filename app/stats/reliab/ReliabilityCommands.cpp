// Seams for the command routines (see ReliabilityCommands.h).
#include "stats/reliab/ReliabilityCommands.h"

#include "interp/CommandsNotBuilt.h"

void LREGPARSE(WorkArea&) { mCommandNotBuilt("LREGPARSE"); }
void LREGEXEC(WorkArea&) { mCommandExecutionNotBuilt("LREGEXEC"); }
void LTESTPARSE(WorkArea&) { mCommandNotBuilt("LTESTPARSE"); }
void LTESTEXEC(WorkArea&) { mCommandExecutionNotBuilt("LTESTEXEC"); }
void LTABPARSE(WorkArea&) { mCommandNotBuilt("LTABPARSE"); }
void PROBITPARSE(WorkArea&) { mCommandNotBuilt("PROBITPARSE"); }
