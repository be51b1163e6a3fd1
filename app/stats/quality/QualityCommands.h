// The command routines of the time series that the dispatcher runs (the control
// charts' are in ControlChartCommands.h).
//
// The time series are not built yet. Until then, each command's
// parse routine (or its only routine) records message 49 ("Command not implemented
// in this version.") with severity 4 and its execution routine does nothing; their
// rows in commands/CommandTable.cpp are marked not built. Tests watch the routines
// through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void ACFCMD(WorkArea& WORK);  // ACF, PACF
std::unique_ptr<CommandOptions> ARIMAPARSE(WorkArea& WORK);  // ARIM
void ARIMAEXEC(WorkArea& WORK, CommandOptions& options);  // ARIM
void CCFCMD(WorkArea& WORK);  // CCF
void DIFFCMD(WorkArea& WORK);  // DIFF
void LAGCMD(WorkArea& WORK);  // LAG
