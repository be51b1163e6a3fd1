// The general linear model command GLM: its parse routine reads the model line
// and the subcommands, its execution routine fits the model to every response and
// prints the factor and analysis-of-variance tables.
#pragma once
#include <memory>

#include "interp/CommandProtocol.h"
#include "stats/glm/GlmCompare.h"
#include "stats/glm/GlmRun.h"

struct GlmOptions : CommandOptions {
  ModelTerms model;
  bool suppress = false;  // the command does not run (ABORT, an error, lines bypassed)
  INT4 outputLevel = 2;  // BRIEF: 0 to 3 or 7
  INT4 ssType = 3;       // SSQUARES: 1 sequential, 3 adjusted
  INT4 weightColumn = 0;  // WEIGHTS: 0 none
  // Storage lists, one column per response (empty: not asked for).
  std::vector<INT4> fits, residuals, standardized, deleted, cook, dfits, coefficients;
  std::vector<INT4> smeans, sstdev;  // SMEANS, SSTDEV with the factors of INTERACT
  INT4 leverageColumn = 0;  // HI: 0 none
  INT4 xmatrix = 0;         // XMATRIX: the matrix of the design rows, 0 none
  GlmTolerances tolerances;

  // Term lists (model term numbers) and the requests of the analyses that use them.
  std::vector<INT4> means, interact;
  RandomTerms random;
  ModelRequests requests;  // TEST and MANOVA
  bool ems = false;
  bool sscp = false, eigen = false, partial = false, noUnivariate = false;
  GlmCompareOptions compare;

  // Residual graphs: the kind of residuals they show (RTYPE: 1 regular, 2
  // standardized, 3 deleted), the graphs, and the scratch columns taken for them.
  INT4 residualType = 1;
  bool histogram = false, normal = false, versusFits = false, versusOrder = false, versusVariables = false;
  INT4 orderColumn = 0;  // GORDER: 0 the row order
  std::vector<INT4> versusColumns;
  std::vector<INT4> scratchResiduals, scratchFits;  // one per response when taken
  bool scratchStorage = false;  // the scratch residuals became the list RTYPE shows
};

std::unique_ptr<CommandOptions> GLMPARSE(WorkArea& WORK);
void GLMEXEC(WorkArea& WORK, CommandOptions& options);
