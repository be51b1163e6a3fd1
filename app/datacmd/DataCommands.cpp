// Seams for the command routines (see DataCommands.h).
#include "datacmd/DataCommands.h"

#include "interp/CommandsNotBuilt.h"

void ATONPARSE(WorkArea&) { mCommandNotBuilt("ATONPARSE"); }
void ATONEXEC(WorkArea&) { mCommandExecutionNotBuilt("ATONEXEC"); }
void NTOAPARSE(WorkArea&) { mCommandNotBuilt("NTOAPARSE"); }
void NTOAEXEC(WorkArea&) { mCommandExecutionNotBuilt("NTOAEXEC"); }
void DSETPARSE(WorkArea&) { mCommandNotBuilt("DSETPARSE"); }
void DSETEXEC(WorkArea&) { mCommandExecutionNotBuilt("DSETEXEC"); }
void TEXTPARSE(WorkArea&) { mCommandNotBuilt("TEXTPARSE"); }
void TEXTEXEC(WorkArea&) { mCommandExecutionNotBuilt("TEXTEXEC"); }
void DATEPARSE(WorkArea&) { mCommandNotBuilt("DATEPARSE"); }
void DATEEXEC(WorkArea&) { mCommandExecutionNotBuilt("DATEEXEC"); }
void NUMEPARSE(WorkArea&) { mCommandNotBuilt("NUMEPARSE"); }
void NUMEEXEC(WorkArea&) { mCommandExecutionNotBuilt("NUMEEXEC"); }
