// Seams for the command routines not built yet (see CharGraphCommands.h).
#include "graph/chargraph/CharGraphCommands.h"

#include "interp/CommandsNotBuilt.h"

void GRIDCMD(WorkArea&) { mCommandNotBuilt("GRIDCMD"); }
void MTSPLOTCMD(WorkArea&) { mCommandNotBuilt("MTSPLOTCMD"); }
void TSPLOTCMD(WorkArea&) { mCommandNotBuilt("TSPLOTCMD"); }
void CONTOURCMD(WorkArea&) { mCommandNotBuilt("CONTOURCMD"); }
