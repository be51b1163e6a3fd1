// The sign test of a median (STES) and the sign confidence interval of a median
// (SINT). Both commands share the parse routine SIGNPARSE and the execution routine
// SIGNEXEC; nothing is stored in the worksheet.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> SIGNPARSE(WorkArea& WORK);
void SIGNEXEC(WorkArea& WORK, CommandOptions& options);

// The P-value of the sign test with `above` values above the hypothesised median
// among nPrime values not equal to it, for the alternative -1 (median below), 0
// (not equal) or 1 (above): exact binomial(nPrime, 1/2) tails up to 50 values, the
// normal approximation with a continuity correction above.
double mSignTestP(INT4 above, INT4 nPrime, INT4 alternative);

// The sign test of the n non-missing values of x(1..rows), visited in ascending
// order through permutation(1..n) (1-based rows): counts = (above, equal, below)
// median0, and the P-value p. Values equal median0 only when exactly equal.
void SIGNPVAL(const double* x, const INT4& n, const INT4& rows, const double& median0, const INT4& alternative,
              INT4* counts, double& p, const INT4* permutation);
