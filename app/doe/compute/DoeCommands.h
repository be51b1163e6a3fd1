// The command routines of the design of experiments that the dispatcher runs:
// FDES (GeneralFactorial.cpp), FFDE (Factorial*.cpp), FFAC (FactorialAnalysis*.cpp),
// PBDE (PlackettBurman.cpp), BBDE (BoxBehnken.cpp), CCDE (CentralComposite.cpp),
// SCDE and SLDE (MixtureDesign.cpp), and the response-surface commands below.
#pragma once
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// SCDE and SLDE (table 7): the simplex centroid and simplex lattice designs.
std::unique_ptr<CommandOptions> SCDEPARSE(WorkArea& WORK);
void SCDEEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> SLDEPARSE(WorkArea& WORK);
void SLDEEXEC(WorkArea& WORK, CommandOptions& options);
// FDES (table 7): the general full factorial design.
std::unique_ptr<CommandOptions> FDESPARSE(WorkArea& WORK);
void FDESEXEC(WorkArea& WORK, CommandOptions& options);
// FFDE (table 8): the two-level factorial design.
std::unique_ptr<CommandOptions> FFDEPARSE(WorkArea& WORK);
void FFDEEXEC(WorkArea& WORK, CommandOptions& options);
// PBDE (table 8): the Plackett-Burman design.
std::unique_ptr<CommandOptions> PBDEPARSE(WorkArea& WORK);
void PBDEEXEC(WorkArea& WORK, CommandOptions& options);
// FFAC (table 8): the analysis of a two-level factorial design; FFACPARSE reads
// the command (FactorialAnalysis.h), FFACEXEC runs it (FactorialAnalysisExec.cpp).
std::unique_ptr<CommandOptions> FFACPARSE(WorkArea& WORK);
void FFACEXEC(WorkArea& WORK, CommandOptions& options);
// BBDE (table 8): the Box-Behnken design.
std::unique_ptr<CommandOptions> BBDEPARSE(WorkArea& WORK);
void BBDEEXEC(WorkArea& WORK, CommandOptions& options);
// CCDE (table 8): the central composite design.
std::unique_ptr<CommandOptions> CCDEPARSE(WorkArea& WORK);
void CCDEEXEC(WorkArea& WORK, CommandOptions& options);
// RSCO and RSSU (table 7): contour and surface plots of a fitted response surface
// (SurfacePlotCommand.cpp), drawn through the graph engine.
void RSCONTOURCMD(WorkArea& WORK);
void RSSURFACECMD(WorkArea& WORK);
std::unique_ptr<CommandOptions> RSREPARSE(WorkArea& WORK);  // RSRE (table 8)
void RSREEXEC(WorkArea& WORK, CommandOptions& options);  // RSRE
