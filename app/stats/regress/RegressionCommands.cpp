// Seams for the command routines not built yet (see RegressionCommands.h).
#include "stats/regress/RegressionCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> BLOGPARSE(WorkArea&) { return mParseNotBuilt("BLOGPARSE"); }
std::unique_ptr<CommandOptions> OLOGPARSE(WorkArea&) { return mParseNotBuilt("OLOGPARSE"); }
std::unique_ptr<CommandOptions> NLOGPARSE(WorkArea&) { return mParseNotBuilt("NLOGPARSE"); }
void LOGIEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("LOGIEXEC"); }
