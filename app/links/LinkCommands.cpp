// Seams for the command routines (see LinkCommands.h).
#include "links/LinkCommands.h"

#include "interp/CommandsNotBuilt.h"

void DDECMD(WorkArea&) { mCommandNotBuilt("DDECMD"); }
void DDEEXECUTECMD(WorkArea&) { mCommandNotBuilt("DDEEXECUTECMD"); }
