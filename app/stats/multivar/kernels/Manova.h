// The multivariate analysis of variance to which the linear-model commands hand
// their multivariate requests (MANOVA, SSCP, EIGEN, PARTIAL): the tests of the
// requested terms for all responses together.
//
// The driver is not built yet: MANOVA records the note that says so (message 49,
// "Command not implemented in this version.", printed after the command) and
// computes nothing. The tests of one term (the criteria table, the eigen analysis
// and their headings) are built: ManovaTests.h.
#pragma once
#include <vector>

#include "qvxtypes.h"

// The fit of a general linear model as the tests read it.
struct ManovaInput {
  INT4 responses = 0;
  INT4 designColumns = 0;                 // p, at least the number of responses
  std::vector<double> packedFactor;       // packed upper-triangular factor of the design
  std::vector<double> rotatedResponses;   // p x responses, column by column
  std::vector<double> residualFactor;     // packed factor of the residual cross products
  std::vector<INT4> termDf;               // per term, then the error and the total
  bool sscp = false, eigen = false, partial = false;
  // The balanced analysis of variance hands its cross-product blocks instead of a
  // fit: one per term, then the error and the total, each the upper triangle of
  // the responses' matrix row by row; and its requests: per request the tested
  // terms (0-based, empty for every term) and the error term (0-based, -1 for the
  // model's error). The general linear model leaves them empty.
  std::vector<std::vector<double>> balancedBlocks;
  std::vector<std::vector<INT4>> requestTerms;
  std::vector<INT4> requestErrors;
};

void MANOVA(const ManovaInput& input);
