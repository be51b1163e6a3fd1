// The command routines of the reliability analysis that the dispatcher runs.
//
// LTES and LTAB (the distribution analysis of life data) are built: their parse
// routines read the line and subcommands into LifeTestOptions and LTESTEXEC runs
// both. LREG (regression with life data) is built: LREGPARSE fills
// LifeRegOptions and LREGEXEC runs it. PROB (probit analysis): PROBITPARSE fills
// ProbitOptions and the logistic regressions' LOGIEXEC runs it, handing the
// collapsed rows to ProbitOptions::PROBITFIT.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> LREGPARSE(WorkArea& WORK);  // LREG (table 7)
void LREGEXEC(WorkArea& WORK, CommandOptions& options);  // LREG
std::unique_ptr<CommandOptions> LTESTPARSE(WorkArea& WORK);  // LTES (table 7)
void LTESTEXEC(WorkArea& WORK, CommandOptions& options);  // LTES, LTAB
std::unique_ptr<CommandOptions> LTABPARSE(WorkArea& WORK);  // LTAB (table 7)
std::unique_ptr<CommandOptions> PROBITPARSE(WorkArea& WORK);  // PROB (table 7; executed by LOGIEXEC of regression)
