// The command routines of the design of experiments that the dispatcher runs.
//
// The design-of-experiments computation is not built yet. Until then, each
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests
// watch the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void SCDEPARSE(WorkArea& WORK);  // SCDE (table 7)
void SCDEEXEC(WorkArea& WORK);  // SCDE
void SLDEPARSE(WorkArea& WORK);  // SLDE (table 7)
void SLDEEXEC(WorkArea& WORK);  // SLDE
void FDESPARSE(WorkArea& WORK);  // FDES (table 7)
void FDESEXEC(WorkArea& WORK);  // FDES
void FFDEPARSE(WorkArea& WORK);  // FFDE (table 8)
void FFDEEXEC(WorkArea& WORK);  // FFDE
void PBDEPARSE(WorkArea& WORK);  // PBDE (table 8)
void PBDEEXEC(WorkArea& WORK);  // PBDE
void FFACPARSE(WorkArea& WORK);  // FFAC (table 8)
void FFACEXEC(WorkArea& WORK);  // FFAC
void BBDEPARSE(WorkArea& WORK);  // BBDE (table 8)
void BBDEEXEC(WorkArea& WORK);  // BBDE
void CCDEPARSE(WorkArea& WORK);  // CCDE (table 8)
void CCDEEXEC(WorkArea& WORK);  // CCDE
void RSREPARSE(WorkArea& WORK);  // RSRE (table 8)
void RSREEXEC(WorkArea& WORK);  // RSRE
