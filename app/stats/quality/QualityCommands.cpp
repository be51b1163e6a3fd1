// Seams for the command routines (see QualityCommands.h).
#include "stats/quality/QualityCommands.h"

#include "interp/CommandsNotBuilt.h"

void ACFCMD(WorkArea&) { mCommandNotBuilt("ACFCMD"); }
void ARIMAPARSE(WorkArea&) { mCommandNotBuilt("ARIMAPARSE"); }
void ARIMAEXEC(WorkArea&) { mCommandExecutionNotBuilt("ARIMAEXEC"); }
void CCFCMD(WorkArea&) { mCommandNotBuilt("CCFCMD"); }
void DIFFCMD(WorkArea&) { mCommandNotBuilt("DIFFCMD"); }
void LAGCMD(WorkArea&) { mCommandNotBuilt("LAGCMD"); }
void CCHARTPARSE(WorkArea&) { mCommandNotBuilt("CCHARTPARSE"); }
void CCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("CCHARTEXEC"); }
void EWMAPARSE(WorkArea&) { mCommandNotBuilt("EWMAPARSE"); }
void EWMAEXEC(WorkArea&) { mCommandExecutionNotBuilt("EWMAEXEC"); }
void ICHARTPARSE(WorkArea&) { mCommandNotBuilt("ICHARTPARSE"); }
void ICHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("ICHARTEXEC"); }
void MACHARTPARSE(WorkArea&) { mCommandNotBuilt("MACHARTPARSE"); }
void MACHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("MACHARTEXEC"); }
void MRCHARTPARSE(WorkArea&) { mCommandNotBuilt("MRCHARTPARSE"); }
void MRCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("MRCHARTEXEC"); }
void NPCHARTPARSE(WorkArea&) { mCommandNotBuilt("NPCHARTPARSE"); }
void NPCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("NPCHARTEXEC"); }
void PCHARTPARSE(WorkArea&) { mCommandNotBuilt("PCHARTPARSE"); }
void PCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("PCHARTEXEC"); }
void RCHARTPARSE(WorkArea&) { mCommandNotBuilt("RCHARTPARSE"); }
void RCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("RCHARTEXEC"); }
void SCHARTPARSE(WorkArea&) { mCommandNotBuilt("SCHARTPARSE"); }
void SCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("SCHARTEXEC"); }
void UCHARTPARSE(WorkArea&) { mCommandNotBuilt("UCHARTPARSE"); }
void UCHARTEXEC(WorkArea&) { mCommandExecutionNotBuilt("UCHARTEXEC"); }
void XBARPARSE(WorkArea&) { mCommandNotBuilt("XBARPARSE"); }
void XBAREXEC(WorkArea&) { mCommandExecutionNotBuilt("XBAREXEC"); }
void DEFTCMD(WorkArea&) { mCommandNotBuilt("DEFTCMD"); }
