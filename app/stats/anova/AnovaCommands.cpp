// Seams for the command routines (see AnovaCommands.h).
#include "stats/anova/AnovaCommands.h"

#include "interp/CommandsNotBuilt.h"

void ANCOPARSE(WorkArea&) { mCommandNotBuilt("ANCOPARSE"); }
void ANCOEXEC(WorkArea&) { mCommandExecutionNotBuilt("ANCOEXEC"); }
void ANOVPARSE(WorkArea&) { mCommandNotBuilt("ANOVPARSE"); }
void ANOVEXEC(WorkArea&) { mCommandExecutionNotBuilt("ANOVEXEC"); }
void GLMPARSE(WorkArea&) { mCommandNotBuilt("GLMPARSE"); }
void GLMEXEC(WorkArea&) { mCommandExecutionNotBuilt("GLMEXEC"); }
void NESTEXEC(WorkArea&) { mCommandNotBuilt("NESTEXEC"); }
