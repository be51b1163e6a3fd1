// Seams for the command routines (see MultivariateCommands.h).
#include "stats/multivar/MultivariateCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> CLUOPARSE(WorkArea&) { return mParseNotBuilt("CLUOPARSE"); }
void CLUOEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("CLUOEXEC"); }
std::unique_ptr<CommandOptions> CLUVPARSE(WorkArea&) { return mParseNotBuilt("CLUVPARSE"); }
void CLUVEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("CLUVEXEC"); }
std::unique_ptr<CommandOptions> KMEAPARSE(WorkArea&) { return mParseNotBuilt("KMEAPARSE"); }
void KMEAEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("KMEAEXEC"); }
