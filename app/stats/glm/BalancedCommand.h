// The balanced analysis of variance ANOV and the analysis of covariance ANCO: one
// reader of the model line and the subcommands (kind 0 ANOV, 1 ANCO) into
// AnovOptions, and the drivers that check the data, compute the sums of squares
// (BalancedFit.h), the expected mean squares and tests (BalancedEms.h), print the
// tables (BalancedTables.h), store fits and residuals, hand the multivariate
// requests to MANOVA and draw the residual graphs.
#pragma once
#include <memory>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "stats/glm/ModelReader.h"

struct AnovOptions : CommandOptions {
  INT4 kind = 0;          // 0 ANOV, 1 ANCO
  ModelTerms model;
  RandomTerms random;
  std::vector<INT4> residuals, fits;  // one storage column per response
  INT4 residualOrder = 0, fitsOrder = 0;  // which list is prepared first (1) or second (2)
  bool ems = false, restricted = false;
  std::vector<INT4> means;  // MEAN terms (written positions)
  ModelRequests requests;   // TEST and MANO
  bool sscp = false, partial = false, eigen = false, noUnivariate = false;
  bool histogram = false, normal = false, versusFits = false, versusOrder = false, versusVariables = false;
  std::vector<INT4> versusColumns;  // GVAR
  bool temporaryResiduals = false, temporaryFits = false;
};

std::unique_ptr<CommandOptions> ANOVPARSE(WorkArea& WORK);
void ANOVEXEC(WorkArea& WORK, CommandOptions& options);
std::unique_ptr<CommandOptions> ANCOPARSE(WorkArea& WORK);
void ANCOEXEC(WorkArea& WORK, CommandOptions& options);
