// The command routines of the output-file commands that the dispatcher runs
// (SAVE, RETRIEVE and NEW: SaveRetrieveCommands.h).
//
// The output-file commands are not built yet. Until then, each command's parse routine (or
// its only routine) records message 49 ("Command not implemented in this version.")
// with severity 4 and its execution routine does nothing; their rows in
// commands/CommandTable.cpp are marked not built. Tests watch the routines through
// the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void OUTFILE(WorkArea& WORK);  // OUTF, PAPE: the output-file command
void NOOUTFILE(WorkArea& WORK);  // NOOU, NOPA
