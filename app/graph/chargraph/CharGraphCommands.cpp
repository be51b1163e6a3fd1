// Seams for the command routines not built yet (see CharGraphCommands.h).
#include "graph/chargraph/CharGraphCommands.h"

#include "interp/CommandsNotBuilt.h"

void GRIDCMD(WorkArea&) { mCommandNotBuilt("GRIDCMD"); }
void CONTOURCMD(WorkArea&) { mCommandNotBuilt("CONTOURCMD"); }
