// Seams for the command routines (see MultivariateCommands.h).
#include "stats/multivar/MultivariateCommands.h"

#include "interp/CommandsNotBuilt.h"

// Answers for DISC, CA and MCA without any analysis: each parse routine returns the result of
// mParseNotBuilt for its name, and each execution routine only passes its name to
// mCommandExecutionNotBuilt, ignoring its arguments.
std::unique_ptr<CommandOptions> DISCPARSE(WorkArea&) { return mParseNotBuilt("DISCPARSE"); }
void DISCEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("DISCEXEC"); }
std::unique_ptr<CommandOptions> CAPARSE(WorkArea&) { return mParseNotBuilt("CAPARSE"); }
void CAEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("CAEXEC"); }
std::unique_ptr<CommandOptions> MCAPARSE(WorkArea&) { return mParseNotBuilt("MCAPARSE"); }
void MCAEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("MCAEXEC"); }
