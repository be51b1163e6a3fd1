// Seams for the command routines (see DoeCommands.h).
#include "doe/compute/DoeCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> RSREPARSE(WorkArea&) { return mParseNotBuilt("RSREPARSE"); }
void RSREEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("RSREEXEC"); }
