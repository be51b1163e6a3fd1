// Seams for the command routines (see MultivariateCommands.h).
#include "stats/multivar/MultivariateCommands.h"

#include "interp/CommandsNotBuilt.h"

void DISCPARSE(WorkArea&) { mCommandNotBuilt("DISCPARSE"); }
void DISCEXEC(WorkArea&) { mCommandExecutionNotBuilt("DISCEXEC"); }
void FACTPARSE(WorkArea&) { mCommandNotBuilt("FACTPARSE"); }
void FACTEXEC(WorkArea&) { mCommandExecutionNotBuilt("FACTEXEC"); }
void PCAPARSE(WorkArea&) { mCommandNotBuilt("PCAPARSE"); }
void PCAEXEC(WorkArea&) { mCommandExecutionNotBuilt("PCAEXEC"); }
void CLUOPARSE(WorkArea&) { mCommandNotBuilt("CLUOPARSE"); }
void CLUOEXEC(WorkArea&) { mCommandExecutionNotBuilt("CLUOEXEC"); }
void CLUVPARSE(WorkArea&) { mCommandNotBuilt("CLUVPARSE"); }
void CLUVEXEC(WorkArea&) { mCommandExecutionNotBuilt("CLUVEXEC"); }
void KMEAPARSE(WorkArea&) { mCommandNotBuilt("KMEAPARSE"); }
void KMEAEXEC(WorkArea&) { mCommandExecutionNotBuilt("KMEAEXEC"); }
void CAPARSE(WorkArea&) { mCommandNotBuilt("CAPARSE"); }
void CAEXEC(WorkArea&) { mCommandExecutionNotBuilt("CAEXEC"); }
void MCAPARSE(WorkArea&) { mCommandNotBuilt("MCAPARSE"); }
void MCAEXEC(WorkArea&) { mCommandExecutionNotBuilt("MCAEXEC"); }
