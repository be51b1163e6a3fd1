// The command routines of the analysis of variance that the dispatcher runs.
//
// ONEW, AOVO and TWOW are built (OneWayCommand.cpp, ColumnsOneWay.cpp,
// TwoWayCommand.cpp). Until the others are, each
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests
// watch the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void ANCOPARSE(WorkArea& WORK);  // ANCO
void ANCOEXEC(WorkArea& WORK);  // ANCO
void ANOVPARSE(WorkArea& WORK);  // ANOV
void ANOVEXEC(WorkArea& WORK);  // ANOV
void AOVOEXEC(WorkArea& WORK);  // AOVO
void GLMPARSE(WorkArea& WORK);  // GLM
void GLMEXEC(WorkArea& WORK);  // GLM
void NESTEXEC(WorkArea& WORK);  // NEST
void ONEWPARSE(WorkArea& WORK);  // ONEW
void ONEWEXEC(WorkArea& WORK);  // ONEW
void TWOWPARSE(WorkArea& WORK);  // TWOW
void TWOWEXEC(WorkArea& WORK);  // TWOW
