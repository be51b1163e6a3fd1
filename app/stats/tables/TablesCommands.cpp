// Seams for the command routines (see TablesCommands.h).
#include "stats/tables/TablesCommands.h"

#include "interp/CommandsNotBuilt.h"

void CPLOTPARSE(WorkArea&) { mCommandNotBuilt("CPLOTPARSE"); }
void CPLOTEXEC(WorkArea&) { mCommandExecutionNotBuilt("CPLOTEXEC"); }
void CTABPARSE(WorkArea&) { mCommandNotBuilt("CTABPARSE"); }
void CTABEXEC(WorkArea&) { mCommandExecutionNotBuilt("CTABEXEC"); }
void FRIEDPARSE(WorkArea&) { mCommandNotBuilt("FRIEDPARSE"); }
void FRIEDEXEC(WorkArea&) { mCommandExecutionNotBuilt("FRIEDEXEC"); }
void KRUSCMD(WorkArea&) { mCommandNotBuilt("KRUSCMD"); }
void MOODPARSE(WorkArea&) { mCommandNotBuilt("MOODPARSE"); }
void MOODEXEC(WorkArea&) { mCommandExecutionNotBuilt("MOODEXEC"); }
void ROOTPARSE(WorkArea&) { mCommandNotBuilt("ROOTPARSE"); }
void ROOTEXEC(WorkArea&) { mCommandExecutionNotBuilt("ROOTEXEC"); }
void TABLEPARSE(WorkArea&) { mCommandNotBuilt("TABLEPARSE"); }
void TABLEEXEC(WorkArea&) { mCommandExecutionNotBuilt("TABLEEXEC"); }
