// Seams for the command routines (see MacroCommands.h).
#include "macro/MacroCommands.h"

#include "interp/CommandsNotBuilt.h"

void MRSWITCH(const INT4&) { mCommandNotBuilt("MRSWITCH"); }
