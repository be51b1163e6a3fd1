// The command routines of the multivariate analysis that the dispatcher runs.
//
// Multivariate analysis is not built yet. Until then, each command's parse routine
// (or its only routine) records message 49 ("Command not implemented in this
// version.") with severity 4 and its execution routine does nothing; their rows in
// commands/CommandTable.cpp are marked not built. Tests watch the routines through
// the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void DISCPARSE(WorkArea& WORK);  // DISC
void DISCEXEC(WorkArea& WORK);  // DISC
void FACTPARSE(WorkArea& WORK);  // FACT
void FACTEXEC(WorkArea& WORK);  // FACT
void PCAPARSE(WorkArea& WORK);  // PCA
void PCAEXEC(WorkArea& WORK);  // PCA
void CLUOPARSE(WorkArea& WORK);  // CLUO (table 7)
void CLUOEXEC(WorkArea& WORK);  // CLUO
void CLUVPARSE(WorkArea& WORK);  // CLUV (table 7)
void CLUVEXEC(WorkArea& WORK);  // CLUV
void KMEAPARSE(WorkArea& WORK);  // KMEA (table 7)
void KMEAEXEC(WorkArea& WORK);  // KMEA
void CAPARSE(WorkArea& WORK);  // CA (table 7)
void CAEXEC(WorkArea& WORK);  // CA
void MCAPARSE(WorkArea& WORK);  // MCA (table 7)
void MCAEXEC(WorkArea& WORK);  // MCA
