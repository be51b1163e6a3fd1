// The command routines of the multivariate analysis that the dispatcher runs: PCA
// (PcaCommand.cpp, PcaExec.cpp), FACT (FactorCommand.cpp, with its run in
// stats/multivar/steps), DISC (Disc*.cpp), CA and MCA (Ca*.cpp, Mca*.cpp), CLUO and
// CLUV (Cluster*.cpp, Dendrogram.cpp) and KMEA (KmeansCommand.cpp).
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> DISCPARSE(WorkArea& WORK);  // DISC
void DISCEXEC(WorkArea& WORK, CommandOptions& options);  // DISC
std::unique_ptr<CommandOptions> FACTPARSE(WorkArea& WORK);  // FACT
void FACTEXEC(WorkArea& WORK, CommandOptions& options);  // FACT
std::unique_ptr<CommandOptions> PCAPARSE(WorkArea& WORK);  // PCA
void PCAEXEC(WorkArea& WORK, CommandOptions& options);  // PCA
std::unique_ptr<CommandOptions> CLUOPARSE(WorkArea& WORK);  // CLUO (table 7)
void CLUOEXEC(WorkArea& WORK, CommandOptions& options);  // CLUO
std::unique_ptr<CommandOptions> CLUVPARSE(WorkArea& WORK);  // CLUV (table 7)
void CLUVEXEC(WorkArea& WORK, CommandOptions& options);  // CLUV
std::unique_ptr<CommandOptions> KMEAPARSE(WorkArea& WORK);  // KMEA (table 7)
void KMEAEXEC(WorkArea& WORK, CommandOptions& options);  // KMEA
std::unique_ptr<CommandOptions> CAPARSE(WorkArea& WORK);  // CA (table 7)
void CAEXEC(WorkArea& WORK, CommandOptions& options);  // CA
std::unique_ptr<CommandOptions> MCAPARSE(WorkArea& WORK);  // MCA (table 7)
void MCAEXEC(WorkArea& WORK, CommandOptions& options);  // MCA
