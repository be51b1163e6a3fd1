// Seams for the command routines (see GraphEngineCommands.h).
#include "graph/engine/GraphEngineCommands.h"

#include "interp/CommandsNotBuilt.h"

void RSCONTOURCMD(WorkArea&) { mCommandNotBuilt("RSCONTOURCMD"); }
void RSSURFACECMD(WorkArea&) { mCommandNotBuilt("RSSURFACECMD"); }
