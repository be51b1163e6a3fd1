// Seams for the command routines (see TablesCommands.h).
#include "stats/tables/TablesCommands.h"

#include "interp/CommandsNotBuilt.h"

void MOODPARSE(WorkArea&) { mCommandNotBuilt("MOODPARSE"); }
void MOODEXEC(WorkArea&) { mCommandExecutionNotBuilt("MOODEXEC"); }
