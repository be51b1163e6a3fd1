// The command routines of the external data links that the dispatcher runs (the
// ODBC command is links/odbc/OdbcCommand.h).
//
// The DDE session commands are not built yet. Until then, each command's parse
// routine (or its only routine) records message 49 ("Command not implemented in
// this version.") with severity 4 and its execution routine does nothing; their
// rows in commands/CommandTable.cpp are marked not built. Tests watch the routines
// through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

void DDECMD(WorkArea& WORK);  // XDGE, XDAD, XDRE, XDDE, XDAC, XDPO (table 7): the DDE session commands
void DDEEXECUTECMD(WorkArea& WORK);  // XDEX (table 7)
