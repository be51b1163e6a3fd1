// Seams for the command routines (see QualityCommands.h).
#include "stats/quality/QualityCommands.h"

#include "interp/CommandsNotBuilt.h"

// Each routine passes its own command name to a helper from interp/CommandsNotBuilt.h and leaves
// its work area untouched; ARIMAPARSE also returns what its helper gives.
void ACFCMD(WorkArea&) { mCommandNotBuilt("ACFCMD"); }
std::unique_ptr<CommandOptions> ARIMAPARSE(WorkArea&) { return mParseNotBuilt("ARIMAPARSE"); }
void ARIMAEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("ARIMAEXEC"); }
void CCFCMD(WorkArea&) { mCommandNotBuilt("CCFCMD"); }
void DIFFCMD(WorkArea&) { mCommandNotBuilt("DIFFCMD"); }
void LAGCMD(WorkArea&) { mCommandNotBuilt("LAGCMD"); }
