// The command routines of the regression that the dispatcher runs.
//
// REGRESS is built (RegressCommand.cpp, RegressExec.cpp and the routines of
// RegressRoutines.h), and so is BREG (BestSubsetsCommand.cpp and the routines of
// BestSubsets.h) and STEPWISE (StepwiseCommand.cpp and the routines of
// Stepwise.h), RREG (RankRegressCommand.cpp and the routines of RankRegress.h),
// MixRegress and XDTY (MixRegressCommand.cpp and the routines of MixRegress.h),
// BLOGISTIC, OLOGISTIC and NLOGISTIC (LogisticCommand.cpp and the routines of
// LogisticState.h and LogisticDriver.h). LOGIEXEC is also the execution routine of
// the probit command, whose options carry its own fit.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> BREGPARSE(WorkArea& WORK);  // BREG
void BREGEXEC(WorkArea& WORK, CommandOptions& options);  // BREG
std::unique_ptr<CommandOptions> REGRPARSE(WorkArea& WORK);  // REGR
void REGREXEC(WorkArea& WORK, CommandOptions& options);  // REGR
std::unique_ptr<CommandOptions> RREGPARSE(WorkArea& WORK);  // RREG
void RREGEXEC(WorkArea& WORK, CommandOptions& options);  // RREG
std::unique_ptr<CommandOptions> STEPPARSE(WorkArea& WORK);  // STEP (run in turn with STEPEXEC)
void STEPEXEC(WorkArea& WORK, CommandOptions& options);  // STEP
std::unique_ptr<CommandOptions> MIXRPARSE(WorkArea& WORK);  // MIXR (table 7)
void MIXREXEC(WorkArea& WORK, CommandOptions& options);  // MIXR
std::unique_ptr<CommandOptions> BLOGPARSE(WorkArea& WORK);  // BLOG (table 7)
std::unique_ptr<CommandOptions> OLOGPARSE(WorkArea& WORK);  // OLOG (table 7)
std::unique_ptr<CommandOptions> NLOGPARSE(WorkArea& WORK);  // NLOG (table 7)
void LOGIEXEC(WorkArea& WORK, CommandOptions& options);  // BLOG, OLOG, NLOG and PROB
void XDTYSTUB(WorkArea& WORK);  // XDTY (table 7)
