// Seams for the command routines (see TablesCommands.h).
#include "stats/tables/TablesCommands.h"

#include "interp/CommandsNotBuilt.h"

void FRIEDPARSE(WorkArea&) { mCommandNotBuilt("FRIEDPARSE"); }
void FRIEDEXEC(WorkArea&) { mCommandExecutionNotBuilt("FRIEDEXEC"); }
void MOODPARSE(WorkArea&) { mCommandNotBuilt("MOODPARSE"); }
void MOODEXEC(WorkArea&) { mCommandExecutionNotBuilt("MOODEXEC"); }
