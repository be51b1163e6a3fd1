// Seams for the command routines (see QualityCommands.h).
#include "stats/quality/QualityCommands.h"

#include "interp/CommandsNotBuilt.h"

std::unique_ptr<CommandOptions> CCHARTPARSE(WorkArea&) { return mParseNotBuilt("CCHARTPARSE"); }
void CCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("CCHARTEXEC"); }
std::unique_ptr<CommandOptions> EWMAPARSE(WorkArea&) { return mParseNotBuilt("EWMAPARSE"); }
void EWMAEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("EWMAEXEC"); }
std::unique_ptr<CommandOptions> ICHARTPARSE(WorkArea&) { return mParseNotBuilt("ICHARTPARSE"); }
void ICHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("ICHARTEXEC"); }
std::unique_ptr<CommandOptions> MACHARTPARSE(WorkArea&) { return mParseNotBuilt("MACHARTPARSE"); }
void MACHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("MACHARTEXEC"); }
std::unique_ptr<CommandOptions> MRCHARTPARSE(WorkArea&) { return mParseNotBuilt("MRCHARTPARSE"); }
void MRCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("MRCHARTEXEC"); }
std::unique_ptr<CommandOptions> NPCHARTPARSE(WorkArea&) { return mParseNotBuilt("NPCHARTPARSE"); }
void NPCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("NPCHARTEXEC"); }
std::unique_ptr<CommandOptions> PCHARTPARSE(WorkArea&) { return mParseNotBuilt("PCHARTPARSE"); }
void PCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("PCHARTEXEC"); }
std::unique_ptr<CommandOptions> RCHARTPARSE(WorkArea&) { return mParseNotBuilt("RCHARTPARSE"); }
void RCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("RCHARTEXEC"); }
std::unique_ptr<CommandOptions> SCHARTPARSE(WorkArea&) { return mParseNotBuilt("SCHARTPARSE"); }
void SCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("SCHARTEXEC"); }
std::unique_ptr<CommandOptions> UCHARTPARSE(WorkArea&) { return mParseNotBuilt("UCHARTPARSE"); }
void UCHARTEXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("UCHARTEXEC"); }
std::unique_ptr<CommandOptions> XBARPARSE(WorkArea&) { return mParseNotBuilt("XBARPARSE"); }
void XBAREXEC(WorkArea&, CommandOptions&) { mCommandExecutionNotBuilt("XBAREXEC"); }
void DEFTCMD(WorkArea&) { mCommandNotBuilt("DEFTCMD"); }
