// The command routines of the tables, nonparametrics and exploratory analysis that
// the dispatcher runs.
//
// Each command has its own header, included here for the command table.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/tables/Eda.h"               // the exploratory commands
#include "stats/tables/Friedman.h"          // FRIE
#include "stats/tables/KruskalWallis.h"     // KRUS
#include "stats/tables/MannWhitney.h"       // MANN
#include "stats/tables/Mood.h"              // MOOD
#include "stats/tables/SignCommands.h"      // SINT, STES
#include "stats/tables/TableSpec.h"         // TABL
#include "stats/tables/WilcoxonCommands.h"  // WINT, WTES

void WSLOPECMD(WorkArea& WORK);  // WSLO (WalshSlopes.cpp)
