// The general linear model command GLM: its parse routine reads the model line
// and the subcommands, its execution routine fits the model to every response and
// prints the factor and analysis-of-variance tables.
#pragma once
#include <memory>

#include "interp/CommandProtocol.h"
#include "stats/glm/GlmRun.h"

struct GlmOptions : CommandOptions {
  ModelTerms model;
  INT4 outputLevel = 2;  // BRIEF: 0 to 3 or 7
  INT4 ssType = 3;       // SSQUARES: 1 sequential, 3 adjusted
  INT4 weightColumn = 0;  // WEIGHTS: 0 none
  // Storage lists, one column per response (empty: not asked for).
  std::vector<INT4> fits, residuals, standardized, deleted, cook, dfits, coefficients;
  INT4 leverageColumn = 0;  // HI: 0 none
  bool notBuilt = false;    // a subcommand was given whose analysis is not built yet
  GlmTolerances tolerances;
};

std::unique_ptr<CommandOptions> GLMPARSE(WorkArea& WORK);
void GLMEXEC(WorkArea& WORK, CommandOptions& options);
