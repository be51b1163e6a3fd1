// Seams for the command routines (see AnovaCommands.h).
#include "stats/anova/AnovaCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> ANCOPARSE(WorkArea&) { return mParseNotBuilt("ANCOPARSE"); }
void ANCOEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("ANCOEXEC"); }
std::unique_ptr<CommandOptions> ANOVPARSE(WorkArea&) { return mParseNotBuilt("ANOVPARSE"); }
void ANOVEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("ANOVEXEC"); }
void NESTEXEC(WorkArea&) { mCommandNotBuilt("NESTEXEC"); }
