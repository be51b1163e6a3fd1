// Seams for the command routines (see DoeCommands.h).
#include "doe/compute/DoeCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> SCDEPARSE(WorkArea&) { return mParseNotBuilt("SCDEPARSE"); }
void SCDEEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("SCDEEXEC"); }
std::unique_ptr<CommandOptions> SLDEPARSE(WorkArea&) { return mParseNotBuilt("SLDEPARSE"); }
void SLDEEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("SLDEEXEC"); }
std::unique_ptr<CommandOptions> RSREPARSE(WorkArea&) { return mParseNotBuilt("RSREPARSE"); }
void RSREEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("RSREEXEC"); }
