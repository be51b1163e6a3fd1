// The command routines of the regression that the dispatcher runs.
//
// REGRESS is built (RegressCommand.cpp, RegressExec.cpp and the routines of
// RegressRoutines.h). The other regression commands are not built yet: each
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does nothing; their rows in
// commands/CommandTable.cpp are marked not built. Tests watch the routines through
// the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void BREGPARSE(WorkArea& WORK);  // BREG
void BREGEXEC(WorkArea& WORK);  // BREG
void REGRPARSE(WorkArea& WORK);  // REGR
void REGREXEC(WorkArea& WORK);  // REGR
void RREGPARSE(WorkArea& WORK);  // RREG
void RREGEXEC(WorkArea& WORK);  // RREG
void STEPPARSE(WorkArea& WORK);  // STEP (run in turn with STEPEXEC)
void STEPEXEC(WorkArea& WORK);  // STEP
void MIXRPARSE(WorkArea& WORK);  // MIXR (table 7)
void MIXREXEC(WorkArea& WORK);  // MIXR
void BLOGPARSE(WorkArea& WORK);  // BLOG (table 7)
void OLOGPARSE(WorkArea& WORK);  // OLOG (table 7)
void NLOGPARSE(WorkArea& WORK);  // NLOG (table 7)
void LOGIEXEC(WorkArea& WORK);  // BLOG, OLOG, NLOG and PROB
void XDTYSTUB(WorkArea& WORK);  // XDTY (table 7)
