// Seams for the command routines (see AnovaCommands.h).
#include "stats/anova/AnovaCommands.h"

#include "interp/CommandsNotBuilt.h"

void NESTEXEC(WorkArea&) { mCommandNotBuilt("NESTEXEC"); }
