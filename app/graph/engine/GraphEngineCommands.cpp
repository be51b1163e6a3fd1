// Seams for the command routines (see GraphEngineCommands.h).
#include "graph/engine/GraphEngineCommands.h"

#include "interp/CommandsNotBuilt.h"

void PLOTXCMD(WorkArea&) { mCommandNotBuilt("PLOTXCMD"); }
void SURFACECMD(WorkArea&) { mCommandNotBuilt("SURFACECMD"); }
