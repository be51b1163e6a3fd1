// Seams for the command routines (see BasicStatCommands.h).
#include "stats/basic/BasicStatCommands.h"

#include "interp/CommandsNotBuilt.h"

void ARITHCMD(WorkArea&) { mCommandNotBuilt("ARITHCMD"); }
void COLSTATCMD(WorkArea&) { mCommandNotBuilt("COLSTATCMD"); }
void COLFUNCCMD(WorkArea&) { mCommandNotBuilt("COLFUNCCMD"); }
void ROWSTATCMD(WorkArea&) { mCommandNotBuilt("ROWSTATCMD"); }
void CENTPARSE(WorkArea&) { mCommandNotBuilt("CENTPARSE"); }
void CENTEXEC(WorkArea&) { mCommandExecutionNotBuilt("CENTEXEC"); }
void CHISPARSE(WorkArea&) { mCommandNotBuilt("CHISPARSE"); }
void CHISEXEC(WorkArea&) { mCommandExecutionNotBuilt("CHISEXEC"); }
void COVACMD(WorkArea&) { mCommandNotBuilt("COVACMD"); }
void DESCPARSE(WorkArea&) { mCommandNotBuilt("DESCPARSE"); }
void DESCEXEC(WorkArea&) { mCommandExecutionNotBuilt("DESCEXEC"); }
void INDICMD(WorkArea&) { mCommandNotBuilt("INDICMD"); }
void INFOCMD(WorkArea&) { mCommandNotBuilt("INFOCMD"); }
void MEDIANCMD(WorkArea&) { mCommandNotBuilt("MEDIANCMD"); }
void MSSDCMD(WorkArea&) { mCommandNotBuilt("MSSDCMD"); }
void NAMECMD(WorkArea&) { mCommandNotBuilt("NAMECMD"); }
void NOPCMD(WorkArea&) { mCommandNotBuilt("NOPCMD"); }
void PARTSUMCMD(WorkArea&) { mCommandNotBuilt("PARTSUMCMD"); }
void RANKCMD(WorkArea&) { mCommandNotBuilt("RANKCMD"); }
void SIMPTESTPARSE(WorkArea&) { mCommandNotBuilt("SIMPTESTPARSE"); }
void SIMPTESTEXEC(WorkArea&) { mCommandExecutionNotBuilt("SIMPTESTEXEC"); }
void SUBLCMD(WorkArea&) { mCommandNotBuilt("SUBLCMD"); }
void TZINTCMD(WorkArea&) { mCommandNotBuilt("TZINTCMD"); }
void WALSHCMD(WorkArea&) { mCommandNotBuilt("WALSHCMD"); }
void WDIFFCMD(WorkArea&) { mCommandNotBuilt("WDIFFCMD"); }
void YESNOCMD(WorkArea&) { mCommandNotBuilt("YESNOCMD"); }
void STATSPARSE(WorkArea&) { mCommandNotBuilt("STATSPARSE"); }
void STATSEXEC(WorkArea&) { mCommandExecutionNotBuilt("STATSEXEC"); }
void KSTWOPARSE(WorkArea&) { mCommandNotBuilt("KSTWOPARSE"); }
void KSTWOEXEC(WorkArea&) { mCommandExecutionNotBuilt("KSTWOEXEC"); }
void CATEPARSE(WorkArea&) { mCommandNotBuilt("CATEPARSE"); }
void CATEEXEC(WorkArea&) { mCommandExecutionNotBuilt("CATEEXEC"); }
