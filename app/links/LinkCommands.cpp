// Seams for the command routines (see LinkCommands.h).
#include "links/LinkCommands.h"

#include "interp/CommandsNotBuilt.h"

void DDECMD(WorkArea&) { mCommandNotBuilt("DDECMD"); }
void DDEEXECUTECMD(WorkArea&) { mCommandNotBuilt("DDEEXECUTECMD"); }
void ODBCPARSE(WorkArea&) { mCommandNotBuilt("ODBCPARSE"); }
void ODBCEXEC(WorkArea&) { mCommandExecutionNotBuilt("ODBCEXEC"); }
