// Seams for the command routines not built yet (see RegressionCommands.h).
#include "stats/regress/RegressionCommands.h"

#include "interp/CommandsNotBuilt.h"

void BREGPARSE(WorkArea&) { mCommandNotBuilt("BREGPARSE"); }
void BREGEXEC(WorkArea&) { mCommandExecutionNotBuilt("BREGEXEC"); }
void RREGPARSE(WorkArea&) { mCommandNotBuilt("RREGPARSE"); }
void RREGEXEC(WorkArea&) { mCommandExecutionNotBuilt("RREGEXEC"); }
void STEPPARSE(WorkArea&) { mCommandNotBuilt("STEPPARSE"); }
void STEPEXEC(WorkArea&) { mCommandExecutionNotBuilt("STEPEXEC"); }
void MIXRPARSE(WorkArea&) { mCommandNotBuilt("MIXRPARSE"); }
void MIXREXEC(WorkArea&) { mCommandExecutionNotBuilt("MIXREXEC"); }
void BLOGPARSE(WorkArea&) { mCommandNotBuilt("BLOGPARSE"); }
void OLOGPARSE(WorkArea&) { mCommandNotBuilt("OLOGPARSE"); }
void NLOGPARSE(WorkArea&) { mCommandNotBuilt("NLOGPARSE"); }
void LOGIEXEC(WorkArea&) { mCommandExecutionNotBuilt("LOGIEXEC"); }
void XDTYSTUB(WorkArea&) { mCommandNotBuilt("XDTYSTUB"); }
