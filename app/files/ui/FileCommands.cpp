// Seams for the command routines (see FileCommands.h).
#include "files/ui/FileCommands.h"

#include "interp/CommandsNotBuilt.h"

void OUTFILE(WorkArea&) { mCommandNotBuilt("OUTFILE"); }
void NOOUTFILE(WorkArea&) { mCommandNotBuilt("NOOUTFILE"); }
