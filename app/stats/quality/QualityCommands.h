// The command routines of the control charts that the dispatcher runs (the time
// series are in TimeSeries.h and ArimaCommand.h).
//
// Control charts are not built yet. Until then, each command's
// parse routine (or its only routine) records message 49 ("Command not implemented
// in this version.") with severity 4 and its execution routine does nothing; their
// rows in commands/CommandTable.cpp are marked not built. Tests watch the routines
// through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> CCHARTPARSE(WorkArea& WORK);  // CCHA (tables 4 and 5)
void CCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // CCHA
std::unique_ptr<CommandOptions> EWMAPARSE(WorkArea& WORK);  // EWMA (tables 4 and 5)
void EWMAEXEC(WorkArea& WORK, CommandOptions& options);  // EWMA
std::unique_ptr<CommandOptions> ICHARTPARSE(WorkArea& WORK);  // ICHA (tables 4 and 5)
void ICHARTEXEC(WorkArea& WORK, CommandOptions& options);  // ICHA
std::unique_ptr<CommandOptions> MACHARTPARSE(WorkArea& WORK);  // MACH (tables 4 and 5)
void MACHARTEXEC(WorkArea& WORK, CommandOptions& options);  // MACH
std::unique_ptr<CommandOptions> MRCHARTPARSE(WorkArea& WORK);  // MRCH (tables 4 and 5)
void MRCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // MRCH
std::unique_ptr<CommandOptions> NPCHARTPARSE(WorkArea& WORK);  // NPCH (tables 4 and 5)
void NPCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // NPCH
std::unique_ptr<CommandOptions> PCHARTPARSE(WorkArea& WORK);  // PCHA (tables 4 and 5)
void PCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // PCHA
std::unique_ptr<CommandOptions> RCHARTPARSE(WorkArea& WORK);  // RCHA (tables 4 and 5)
void RCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // RCHA
std::unique_ptr<CommandOptions> SCHARTPARSE(WorkArea& WORK);  // SCHA (tables 4 and 5)
void SCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // SCHA
std::unique_ptr<CommandOptions> UCHARTPARSE(WorkArea& WORK);  // UCHA (tables 4 and 5)
void UCHARTEXEC(WorkArea& WORK, CommandOptions& options);  // UCHA
std::unique_ptr<CommandOptions> XBARPARSE(WorkArea& WORK);  // XBAR (tables 4 and 5)
void XBAREXEC(WorkArea& WORK, CommandOptions& options);  // XBAR
void DEFTCMD(WorkArea& WORK);  // DEFT (table 7)
