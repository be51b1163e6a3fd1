// The command routines of the control charts and time series that the dispatcher
// runs.
//
// Control charts and time series are not built yet. Until then, each command's
// parse routine (or its only routine) records message 49 ("Command not implemented
// in this version.") with severity 4 and its execution routine does nothing; their
// rows in commands/CommandTable.cpp are marked not built. Tests watch the routines
// through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void ACFCMD(WorkArea& WORK);  // ACF, PACF
void ARIMAPARSE(WorkArea& WORK);  // ARIM
void ARIMAEXEC(WorkArea& WORK);  // ARIM
void CCFCMD(WorkArea& WORK);  // CCF
void DIFFCMD(WorkArea& WORK);  // DIFF
void LAGCMD(WorkArea& WORK);  // LAG
void CCHARTPARSE(WorkArea& WORK);  // CCHA (tables 4 and 5)
void CCHARTEXEC(WorkArea& WORK);  // CCHA
void EWMAPARSE(WorkArea& WORK);  // EWMA (tables 4 and 5)
void EWMAEXEC(WorkArea& WORK);  // EWMA
void ICHARTPARSE(WorkArea& WORK);  // ICHA (tables 4 and 5)
void ICHARTEXEC(WorkArea& WORK);  // ICHA
void MACHARTPARSE(WorkArea& WORK);  // MACH (tables 4 and 5)
void MACHARTEXEC(WorkArea& WORK);  // MACH
void MRCHARTPARSE(WorkArea& WORK);  // MRCH (tables 4 and 5)
void MRCHARTEXEC(WorkArea& WORK);  // MRCH
void NPCHARTPARSE(WorkArea& WORK);  // NPCH (tables 4 and 5)
void NPCHARTEXEC(WorkArea& WORK);  // NPCH
void PCHARTPARSE(WorkArea& WORK);  // PCHA (tables 4 and 5)
void PCHARTEXEC(WorkArea& WORK);  // PCHA
void RCHARTPARSE(WorkArea& WORK);  // RCHA (tables 4 and 5)
void RCHARTEXEC(WorkArea& WORK);  // RCHA
void SCHARTPARSE(WorkArea& WORK);  // SCHA (tables 4 and 5)
void SCHARTEXEC(WorkArea& WORK);  // SCHA
void UCHARTPARSE(WorkArea& WORK);  // UCHA (tables 4 and 5)
void UCHARTEXEC(WorkArea& WORK);  // UCHA
void XBARPARSE(WorkArea& WORK);  // XBAR (tables 4 and 5)
void XBAREXEC(WorkArea& WORK);  // XBAR
void DEFTCMD(WorkArea& WORK);  // DEFT (table 7)
