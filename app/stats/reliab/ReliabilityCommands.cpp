// Seams for the command routines (see ReliabilityCommands.h).
#include "stats/reliab/ReliabilityCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> LREGPARSE(WorkArea&) { return mParseNotBuilt("LREGPARSE"); }
void LREGEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("LREGEXEC"); }
std::unique_ptr<CommandOptions> LTESTPARSE(WorkArea&) { return mParseNotBuilt("LTESTPARSE"); }
void LTESTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("LTESTEXEC"); }
std::unique_ptr<CommandOptions> LTABPARSE(WorkArea&) { return mParseNotBuilt("LTABPARSE"); }
std::unique_ptr<CommandOptions> PROBITPARSE(WorkArea&) { return mParseNotBuilt("PROBITPARSE"); }
