// Seams for the command routines (see LinkCommands.h).
#include "links/LinkCommands.h"

#include "interp/CommandsNotBuilt.h"

void DDECMD(WorkArea&) { mCommandNotBuilt("DDECMD"); }
void DDEEXECUTECMD(WorkArea&) { mCommandNotBuilt("DDEEXECUTECMD"); }
std::unique_ptr<CommandOptions> ODBCPARSE(WorkArea&) { return mParseNotBuilt("ODBCPARSE"); }
void ODBCEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("ODBCEXEC"); }
