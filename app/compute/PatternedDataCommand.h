// The command routines of the computation support that the dispatcher runs.
//
// The patterned data entry is not built yet. Until then, each command's parse
// routine (or its only routine) records message 49 ("Command not implemented in
// this version.") with severity 4 and its execution routine does nothing; the words
// are listed in interp/CommandsNotBuilt.cpp. Tests watch the routines through the
// seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void TSETPARSE(WorkArea& WORK);  // TSET (table 7)
void TSETEXEC(WorkArea& WORK);  // TSET
