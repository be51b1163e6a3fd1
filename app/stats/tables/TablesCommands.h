// The command routines of the tables, nonparametrics and exploratory analysis that
// the dispatcher runs.
//
// FRIE, KRUS, MANN, SINT, STES, TABL, WINT, WTES, WSLO and the exploratory commands are built (their own headers). Until the others
// are, each command's parse routine (or its only routine) records message 49 ("Command
// not implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests
// watch the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/tables/Eda.h"               // the exploratory commands
#include "stats/tables/Friedman.h"          // FRIE
#include "stats/tables/KruskalWallis.h"     // KRUS
#include "stats/tables/MannWhitney.h"       // MANN
#include "stats/tables/SignCommands.h"      // SINT, STES
#include "stats/tables/TableSpec.h"         // TABL
#include "stats/tables/WilcoxonCommands.h"  // WINT, WTES

void MOODPARSE(WorkArea& WORK);  // MOOD
void MOODEXEC(WorkArea& WORK);  // MOOD
void WSLOPECMD(WorkArea& WORK);  // WSLO (WalshSlopes.cpp)
