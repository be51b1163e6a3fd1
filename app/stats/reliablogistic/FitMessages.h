// The lines that the iterative maximum-likelihood fits of the reliability analysis
// and of the logistic regressions add to their failure messages and notes.
#pragma once
#include "qvxtypes.h"

// MLFITCTX: kind 1 "For fitted line in probability plot for standardized
// residuals", kind 2 "For fitted line in exponential probability plot for Cox-Snell
// residuals" as a forced line; kind 0 nothing.
void MLFITCTX(const INT4& kind);
// MLSTOREHINT: indent blanks and "       * Try storing the values and use
// parametric distribution analysis.".
void MLSTOREHINT(const INT4& indent);
// MLSTARTHINT: "        * Try specifying starting values." (no user values) or
// "        * Try specifying different starting values.".
void MLSTARTHINT(const INT4& nUserStart);
// MLITERHINT: for N >= 1, "        * Set the maximum number of iterations less
// than " and N, then "        * to see the last defined solution.".
void MLITERHINT(const INT4& iteration);
