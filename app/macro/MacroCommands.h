// The command routines of the macro language that the dispatcher runs.
//
// The macro language is not built yet. Until then, each command's parse routine (or
// its only routine) records message 49 ("Command not implemented in this version.")
// with severity 4 and its execution routine does nothing; their rows in
// commands/CommandTable.cpp are marked not built. Tests watch the routines through
// the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "qvxtypes.h"

void MRSWITCH(const INT4& code);  // SWAP, PLUG, DEBU, NOSW, NOPL, NODE (table 7): the macro switches, code 5, 6, 7, 9, 10, 11
