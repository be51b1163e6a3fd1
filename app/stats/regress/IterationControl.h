// The iteration control that the iterative maximum-likelihood fits share (the
// life-data fits and the logistic regressions): the two-criterion convergence
// test, the divergence and iteration-limit watch with its messages, and the lines
// of the iteration trace. All arguments by reference.
#pragma once
#include "qvxtypes.h"

// NRCONV: llOk = 1 when |logLik - logLikPrev| (divided by |logLikPrev| when that is
// at least 0.01) is below tolLogLik; parOk = 1 when every |step_j| (divided by
// |thetaPrev_j| when that is at least 0.01), j = 1..p, is below tolParam;
// converged = 1 when both hold.
// PARCONV: parOk = 1 when every |step_j|, j = 1..p, is below tolParam: mode 0
// compares the absolute steps, mode 1 divides a step by |thetaPrev_j| when that is
// at least 0.01 (the test NRCONV uses).
void PARCONV(const INT4& mode, const INT4& p, const double* thetaPrev, const double* step, const double& tolParam,
             INT4& parOk);
void NRCONV(const double& tolLogLik, const double& logLik, const double& logLikPrev, const double* thetaPrev,
            const double* step, const INT4& p, const double& tolParam, INT4& converged, INT4& llOk, INT4& parOk);

// NRCHECK, after an iteration that did not converge: divergence at once when
// max(|logLik0|, 1) < 1e-6 |logLik|, max(|logLikPrev|, 1) < 1e-4 |logLik| or logLik
// is not below the missing value (the floors of 1 keep a log-likelihood that passes
// near 0 from looking like divergence); a decrease beyond 0.5 (|logLikPrev| < 0.01)
// or 10 percent of |logLikPrev| counts in `decreases`; at 4 decreases or the
// iteration limit: divergence when decreases >= 4 and logLik <= logLik0, else the
// "has not converged" note and stop = 1. Divergence prints its lines with the fit's
// hints (kind and nUserStart as for MLFITCTX and MLSTARTHINT) and records message 0
// with severity 4. newtonRaphson = 1 gives the "Newton-Raphson algorithm" wording.
void NRCHECK(const INT4& newtonRaphson, const INT4& kind, const double& logLikPrev, const double& logLik,
             const double& logLik0, const INT4& nUserStart, const INT4& iteration, const INT4& maxIter,
             INT4& decreases, INT4& stop, const INT4& llOk, const INT4& parOk);

// ITERLINE: for step 0 ends the current line and prints "Step  Log-Likelihood";
// then the step in 4 columns, 2 blanks and the log-likelihood in 14 columns with 3
// decimals.
void ITERLINE(const INT4& step, const double& logLik);
