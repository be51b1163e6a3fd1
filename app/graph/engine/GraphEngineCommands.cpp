// Seams for the command routines (see GraphEngineCommands.h).
#include "graph/engine/GraphEngineCommands.h"

#include "interp/CommandsNotBuilt.h"

void PLOTXCMD(WorkArea&) { mCommandNotBuilt("PLOTXCMD"); }
void RSCONTOURCMD(WorkArea&) { mCommandNotBuilt("RSCONTOURCMD"); }
void SURFACECMD(WorkArea&) { mCommandNotBuilt("SURFACECMD"); }
void RSSURFACECMD(WorkArea&) { mCommandNotBuilt("RSSURFACECMD"); }
