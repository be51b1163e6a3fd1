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
void LVALSCMD(WorkArea&) { mCommandNotBuilt("LVALSCMD"); }
void MOODPARSE(WorkArea&) { mCommandNotBuilt("MOODPARSE"); }
void MOODEXEC(WorkArea&) { mCommandExecutionNotBuilt("MOODEXEC"); }
void MPOLPARSE(WorkArea&) { mCommandNotBuilt("MPOLPARSE"); }
void MPOLEXEC(WorkArea&) { mCommandExecutionNotBuilt("MPOLEXEC"); }
void RLINEPARSE(WorkArea&) { mCommandNotBuilt("RLINEPARSE"); }
void RLINEEXEC(WorkArea&) { mCommandExecutionNotBuilt("RLINEEXEC"); }
void ROOTPARSE(WorkArea&) { mCommandNotBuilt("ROOTPARSE"); }
void ROOTEXEC(WorkArea&) { mCommandExecutionNotBuilt("ROOTEXEC"); }
void RSMOPARSE(WorkArea&) { mCommandNotBuilt("RSMOPARSE"); }
void RSMOEXEC(WorkArea&) { mCommandExecutionNotBuilt("RSMOEXEC"); }
