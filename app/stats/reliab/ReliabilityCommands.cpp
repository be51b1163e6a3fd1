// Seams for the command routines not built yet (see ReliabilityCommands.h).
#include "stats/reliab/ReliabilityCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> PROBITPARSE(WorkArea&) { return mParseNotBuilt("PROBITPARSE"); }
